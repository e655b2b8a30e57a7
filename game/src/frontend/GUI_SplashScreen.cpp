// The splash screen (game mode 0): the maker's logo fading in from black above a line of text.
#include "GUI_SplashScreen.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_MusicManager.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <SDL.h>

#include <algorithm>

GUI_SplashScreen::GUI_SplashScreen() : Text(GTranslation::GetString("SPLASH_TEXT"))
{
    Logo.Width = kLogoWidth;
    Logo.Height = kLogoHeight;
}

void GUI_SplashScreen::Activate()
{
    const GEngine::VideoMode& mode = GEngine::GetEngine()->CurrentMode;
    Logo.PlaceLocal(static_cast<float>(mode.Width / 2), static_cast<float>(mode.Height / 2));
    // The theme plays from the first screen; the main menu forces the same mode, so it plays on unbroken.
    GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_THEME);
    Timer.StartTimer();
}

void GUI_SplashScreen::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    const int width = engine->CurrentMode.Width;
    const int height = engine->CurrentMode.Height;
    engine->ClearScreen(0xFF000000u);
    // Asked again when the device was released since (its record then holds no texture).
    if (!Logo.Texture.GetTexture()) Logo.SetTexture("Veltrisk-Logo2013_1024.jpg");
    Logo.Draw();

    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float logoBottom = Logo.Verts[3].sy;
    GetTextEngine()->AddQueueString(Text, 0.0f, logoBottom - 20.0f, kTextColour, static_cast<float>(width),
                                    LibTextEngine::CENTRE);
    GetTextEngine()->ProcessTextQueue(-1);

    Timer.Update();
    const double t = std::max(0.0, Timer.Total / kFadeMs);
    if (t <= 1.0)
    {
        const unsigned int alpha = static_cast<unsigned int>((1.0 - t) * 255.0);
        RECT all{0, 0, width, height};
        engine->FillRect(&all, alpha << 24);
    }
}

void GUI_SplashScreen::ProcessInput()
{
    if (Timer.Total > kShowMs) Exit();
}

void GUI_SplashScreen::HandleKey(unsigned int scancode)
{
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode == SDL_SCANCODE_ESCAPE) Exit();
}

void GUI_SplashScreen::CheckClick()
{
    Exit();
}

void GUI_SplashScreen::Exit()
{
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
}

GUI_SplashScreen* GUI_GetSplashScreen()
{
    static GUI_SplashScreen screen;
    return &screen;
}
