// A game mode for loop tests of windows that no real screen hosts yet: the window manager's
// windows get the input and the wheel and are drawn, and Escape closes the top dialog, as the
// game screen does.
#pragma once

#include "GUI_GameModeBase.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "app_game.h"

#include <SDL.h>

namespace qvtest
{
class WindowsMode : public GUI_GameModeBase
{
public:
    void Draw() override { GUI_GetWindowManager()->Draw(); }
    void ProcessInput() override { GUI_GetWindowManager()->ProcessInput(); }
    void CheckClick() override { GUI_GetWindowManager()->CheckClick(); }
    void MouseWheelUp() override { GUI_GetWindowManager()->MouseWheelUp(); }
    void MouseWheelDown() override { GUI_GetWindowManager()->MouseWheelDown(); }
    void HandleKey(unsigned int scancode) override
    {
        GUI_GameModeBase::HandleKey(scancode);
        if (scancode == SDL_SCANCODE_ESCAPE) GUI_GetWindowManager()->CloseTopDialog();
    }
};

// A loop test whose game mode (1) is the windows-only mode above.
class WindowsModeLoopTest : public AppLoopTest
{
public:
    void RegisterScreens() override
    {
        AppLoopTest::RegisterScreens();
        GetGame()->RegisterMode(APP_Game::GAMEMODE_GAME,
                                [] { return static_cast<GUI_GameModeBase*>(&Mode()); });
    }

private:
    static WindowsMode& Mode()
    {
        static WindowsMode mode;
        return mode;
    }
};
} // namespace qvtest
