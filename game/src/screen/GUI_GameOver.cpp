// The game-over window.
#include "GUI_GameOver.h"

#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_Flag.h"
#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "SIM_Attack.h"
#include "SIM_Gameplay.h"
#include "app_game.h"

// Carries the end of a game from the attack to the main menu. The constructor copies what it shows
// from the attack, the first Draw starts the sound and the music, and the button's Close takes
// down the window, then changes the mode, then releases the gameplay. PTheWindow is the shared
// state: the constructor sets it, the destructor clears it, and Create, Discard and Close delete
// through it.
GUI_GameOver* GUI_GameOver::PTheWindow = nullptr;

GUI_GameOver::GUI_GameOver(SIM_Attack* attack) : GUI_AttackReport(kWidth - kTextWidth)
{
    PTheWindow = this; // without an attack (a test's) it shows no texts
    if (attack)
    {
        AttackName = attack->Name;
        Title = attack->GUIName;
        Text = attack->SuccessText;
        SoundName = attack->Sound;
    }
    OpenPanel();

    PButton = new GUI_ButtonText("KILLED_OK", &GUI_GameOver::Close, 0);
    PButton->SetTooltip("KILLED_OK_TT", 60);
    AddButton(PButton);
    PlaceFrameAndPicture(attack ? attack->ProtagonistTexture : std::string());
}

GUI_GameOver::~GUI_GameOver()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_GameOver::Create(SIM_Attack* attack)
{
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    delete PTheWindow;
    // The result is not kept because the constructor has already stored the window in PTheWindow.
    new GUI_GameOver(attack);
    engine->UnlockRenderer();
}

void GUI_GameOver::Discard()
{
    delete PTheWindow;
}

void GUI_GameOver::Close(unsigned long)
{
    GUI_GetTransition()->InitiateTransition();
    delete PTheWindow; // the button's own window: nothing of it is touched below
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    SIM_GetGameplay()->Release();
}

void GUI_GameOver::Draw()
{
    // Runs once per window. An attack without a sound name stays silent, but the music still
    // changes.
    if (BFirstFrame)
    {
        if (!SoundName.empty()) GUI_GetSounds()->Play2DSound(SoundName, 1.0f, false, false);
        BFirstFrame = false;
        GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_FAILURE);
    }
    GUI_GetFlag()->Draw();
    DrawReport(PButton);
}
