// Game mode 9: the compass window over the shared backdrop, entered from the main menu.
#pragma once

/*
 * Each activation builds a new compass window (origin MODE); deactivation deletes it.
 * Escape closes the top dialog (the clear confirmation), else returns to the main menu. Its
 * own button list stays empty. One instance through GUI_GetCompass(), not to be confused
 * with SIM_GetCompass(), the history it shows. Main thread only.
 */

#include "GUI_BackdropMode.h"

class GUI_Compass : public GUI_BackdropMode
{
public:
    GUI_Compass();

protected:
    void OpenWindow() override;
    void CloseWindow() override;
};

GUI_Compass* GUI_GetCompass();
