// The in-game options: three volume sliders, save the game and quit to the main menu. The game
// screen opens it with Escape and from its control panel.
#include "GUI_InGameOptions.h"

#include "GUI_ButtonText.h"
#include "GUI_OptionsSlider.h"
#include "GUI_VolumeSliders.h"
#include "GUI_SaveGame.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "app_game.h"
#include "app_options.h"

namespace
{
constexpr int kTooltipDelay = 60; // still frames
} // namespace

GUI_InGameOptions* GUI_InGameOptions::PTheWindow = nullptr;

void GUI_InGameOptions::Create()
{
    delete PTheWindow;
    new GUI_InGameOptions();
}

void GUI_InGameOptions::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_InGameOptions::GUI_InGameOptions() : GUI_Dialog(true)
{
    PTheWindow = this;
    SetSize(kWidth, kHeight);
    PlaceCentral();
    UpdateClientArea();
    SetTitle("GUI_INGAMEOPTIONS_TITLE");

    const float cx = static_cast<float>(Rect.left + Rect.right) / 2;
    const float bottom = static_cast<float>(ClientArea.bottom);
    PQuitButton = new GUI_ButtonText("OPTIONS_QUIT", &GUI_InGameOptions::MainMenu, 0);
    PQuitButton->SetTooltip("OPTIONS_QUIT_TT", kTooltipDelay);
    AddButton(PQuitButton);
    PQuitButton->SetPosition(cx - 150, bottom - 40, cx + 150, bottom - 10);
    PSaveButton = new GUI_ButtonText("OPTIONS_SAVE", &GUI_InGameOptions::SaveGame, 0);
    PSaveButton->SetTooltip("OPTIONS_SAVE_TT", kTooltipDelay);
    AddButton(PSaveButton);
    PSaveButton->SetPosition(cx - 150, bottom - 80, cx + 150, bottom - 50);

    GUI_AddVolumeSliders(this, static_cast<float>(Rect.left) + 20, static_cast<float>(Rect.top) + 80,
                         static_cast<float>(Rect.right) - 20);
}

GUI_InGameOptions::~GUI_InGameOptions()
{
    if (PTheWindow == this) PTheWindow = nullptr;
    // Volume changes made here last beyond this game, as those of the options screen do.
    APP_GetOptions()->Save();
}

void GUI_InGameOptions::Draw()
{
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return; // a button's callback closed it
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_InGameOptions::MainMenu(unsigned long)
{
    Close();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU); // the game screen leaves first
    SIM_GetGameplay()->Release();
}

void GUI_InGameOptions::SaveGame(unsigned long)
{
    Close();
    GUI_SaveGame::Create();
}

void GUI_InGameOptions::SFXChanged(unsigned long)
{
    if (PTheWindow) GUI_StoreVolume("OPTIONS_SFX", PTheWindow->PSFXSlider);
}

void GUI_InGameOptions::MusicChanged(unsigned long)
{
    if (PTheWindow) GUI_StoreVolume("OPTIONS_MUSIC", PTheWindow->PMusicSlider);
}

void GUI_InGameOptions::MasterVolumeChanged(unsigned long)
{
    if (PTheWindow) GUI_StoreVolume("OPTIONS_MASTERVOLUME", PTheWindow->PMasterSlider);
}
