// The game-over window.
#include "GUI_GameOver.h"

#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_Flag.h"
#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_Attack.h"
#include "SIM_Gameplay.h"
#include "app_game.h"

GUI_GameOver* GUI_GameOver::PTheWindow = nullptr;

GUI_GameOver::GUI_GameOver(SIM_Attack* attack)
{
    PTheWindow = this; // without an attack (a test's) it shows no texts
    if (attack)
    {
        AttackName = attack->Name;
        Title = attack->GUIName;
        Text = attack->SuccessText;
        SoundName = attack->Sound;
    }
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float textHeight = GetTextEngine()->GetWrappedHeight(Text.c_str(), kTextWidth);
    SetSize(kWidth, textHeight + 120);
    PlaceCentral();
    BFullScreen = true;
    SetModal(true);
    AddToGUI();

    PButton = new GUI_ButtonText("KILLED_OK", &GUI_GameOver::Close, 0);
    PButton->SetTooltip("KILLED_OK_TT", 60);
    AddButton(PButton);

    Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
    Frame.SetPosition(Rect, 32, true);

    Picture.Width = 256;
    Picture.Height = 512;
    Picture.PlaceLocal(static_cast<float>(Rect.left), (Rect.top + Rect.bottom) / 2.0f);
    if (attack && !attack->ProtagonistTexture.empty()) Picture.SetTexture(attack->ProtagonistTexture);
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
    if (BFirstFrame)
    {
        if (!SoundName.empty()) GUI_GetSounds()->Play2DSound(SoundName, 1.0f, false, false);
        BFirstFrame = false;
        GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_FAILURE);
    }
    GUI_GetFlag()->Draw();
    Frame.Draw();
    PButton->SetPosition(Rect.left + 150.0f, Rect.bottom - 50.0f, Rect.right - 150.0f, Rect.bottom - 20.0f);
    const uint64_t self = Token.Serial();
    GUI_WindowBase::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    if (!Picture.Texture.GetTextureName().empty()) Picture.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(Rect.left), Rect.top + 20.0f, game->ColourBlack,
                         static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddWrappedString(Text, Rect.left + 84.0f, Rect.top + 60.0f, Rect.right - Rect.left - 104.0f,
                           game->ColourBlack, -1);
    text->ProcessTextQueue(-1);
}
