// Game mode 9: the compass window over the shared backdrop, entered from the main menu.
#pragma once

/*
 * Each activation builds a new compass window (origin MODE); deactivation deletes it.
 * Escape closes the top dialog (the clear confirmation), else returns to the main menu. Its
 * own button list stays empty. One instance through GUI_GetCompass(), not to be confused
 * with SIM_GetCompass(), the history it shows. Main thread only.
 */

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"

class GUI_Compass : public GUI_GameModeBase, public GUIButtonList
{
public:
    virtual ~GUI_Compass() = default;
    void Draw() override;
    void HandleKey(unsigned int scancode) override;
    void ProcessInput() override;
    void CheckClick() override;
    void Activate() override;
    void Deactivate() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
};

GUI_Compass* GUI_GetCompass();
