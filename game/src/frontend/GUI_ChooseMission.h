// Game mode 4: the first step of a new game, the mission browser over the shared backdrop.
#pragma once

/*
 * Each activation builds a new mission browser (first mission selected, strip at its start);
 * deactivation deletes it. Escape closes the top dialog, else returns to the main menu. Its
 * own button list stays empty. Main thread only.
 */

#include "GUI_BackdropMode.h"

class GUI_ChooseMission : public GUI_BackdropMode
{
public:
    GUI_ChooseMission();

protected:
    void OpenWindow() override;
    void CloseWindow() override;
};

GUI_ChooseMission* GUI_GetChooseMission();
