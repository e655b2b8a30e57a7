// Game mode 3, the options screen: the options dialog over the shared backdrop, reached from
// the main menu and, after a display-mode change, straight from the silent start.
#pragma once

/*
 * Each activation builds a new options dialog; deactivation deletes it, which saves the
 * options. Escape first goes to the window that holds the keyboard, then closes the top
 * dialog, else returns to the main menu with a transition. The wheel goes to the windows
 * (the display-mode list scrolls). Its own button list stays empty. Main thread only.
 */

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"

class GUI_Options : public GUI_GameModeBase, public GUIButtonList
{
public:
    virtual ~GUI_Options() = default;
    void Draw() override;
    void HandleKey(unsigned int scancode) override;
    void ProcessInput() override;
    void CheckClick() override;
    void Activate() override;
    void Deactivate() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
};

GUI_Options* GUI_GetOptions();
