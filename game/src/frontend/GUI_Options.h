// Game mode 3, the options screen: the options dialog over the shared backdrop, reached from
// the main menu and, after a display-mode change, straight from the silent start.
#pragma once

/*
 * Each activation builds a new options dialog; deactivation deletes it, which saves the
 * options. Escape first goes to the window that holds the keyboard, then closes the top
 * dialog, else returns to the main menu with a transition. The wheel goes to the windows
 * (the display-mode list scrolls). Its own button list stays empty. Main thread only.
 */

#include "GUI_BackdropMode.h"

class GUI_Options : public GUI_BackdropMode
{
public:
    GUI_Options();
    void Deactivate() override;

protected:
    void OpenWindow() override;
    void CloseWindow() override;
};

GUI_Options* GUI_GetOptions();
