// The splash screen (game mode 0): the maker's logo fading in from black above a line of text.
#pragma once

/*
 * The first screen of an ordinary start. The logo and "Click to begin" fade in from black
 * over the first second while the theme music starts; a click, Escape or five seconds lead
 * on to the main menu (with a screen transition). Built on the first switch to mode 0; the logo's texture
 * loads at the first drawn frame. Singleton through GUI_GetSplashScreen(). Main thread only.
 */

#include "CTexturedSprite.h"
#include "GTimer.h"
#include "GUI_GameModeBase.h"

#include <string>

class GUI_SplashScreen : public GUI_GameModeBase
{
public:
    static constexpr float kLogoWidth = 600.0f;
    static constexpr float kLogoHeight = 300.0f;
    static constexpr double kFadeMs = 1000.0;            // the fade-in from black
    static constexpr double kShowMs = 5000.0;            // then the main menu follows on its own
    static constexpr uint32_t kTextColour = 0xFF787878u; // grey (120, 120, 120)

    GUI_SplashScreen();
    virtual ~GUI_SplashScreen() = default;

    void Draw() override;
    void HandleKey(unsigned int scancode) override;
    void ProcessInput() override;
    void CheckClick() override;
    void Activate() override;
    void Deactivate() override {}
    // Leaves for the main menu.
    void Exit();

    CTexturedSprite Logo;
    GTimer Timer; // since the screen was activated, as of the last Draw
    std::string Text;
};

GUI_SplashScreen* GUI_GetSplashScreen();
