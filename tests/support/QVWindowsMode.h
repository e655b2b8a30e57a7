// A game mode for loop tests of windows that no real screen hosts yet: the window manager's
// windows get the input and the wheel and are drawn, and Escape closes the top dialog, as the
// game screen does.
#pragma once

#include "GUI_GameModeBase.h"
#include "GUI_WindowManager.h"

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
} // namespace qvtest
