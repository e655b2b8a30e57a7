// Game mode 5: the customise dialog of a new game over the shared backdrop.
#pragma once

/*
 * Each activation builds a new, empty customise dialog (the mission details' play button
 * then hands it the mission); deactivation deletes it. Keys go first to the window that
 * holds the keyboard (a party list's edit box while the player types); Escape then closes
 * the top dialog (an open party column) or returns to the mission browser, without a
 * transition. Its own button list stays empty. Main thread only.
 */

#include "GUI_BackdropMode.h"

class GUI_CustomiseMission : public GUI_BackdropMode
{
public:
    GUI_CustomiseMission();

protected:
    void OpenWindow() override;
    void CloseWindow() override;
};

GUI_CustomiseMission* GUI_GetCustomiseMission();
