// Game mode 4: the first step of a new game, the mission browser over the shared backdrop.
#pragma once

/*
 * Each activation builds a new mission browser (first mission selected, strip at its start);
 * deactivation deletes it. Escape closes the top dialog, else returns to the main menu. Its
 * own button list stays empty. Main thread only.
 */

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"

class GUI_ChooseMission : public GUI_GameModeBase, public GUIButtonList
{
public:
    virtual ~GUI_ChooseMission() = default;
    void Draw() override;
    void HandleKey(unsigned int scancode) override;
    void ProcessInput() override;
    void CheckClick() override;
    void Activate() override;
    void Deactivate() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
};

GUI_ChooseMission* GUI_GetChooseMission();
