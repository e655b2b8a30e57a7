// A game mode that is one window over the shared backdrop: the options, mission browser,
// customise and compass screens.
#pragma once

/*
 * Each activation builds the mode's window anew (OpenWindow); deactivation deletes it
 * (CloseWindow) and forgets the key receiver. Keys go first to the window that holds the
 * keyboard; Escape then closes the top dialog, else goes back to the mode given at
 * construction. The mode's own button list stays empty. Main thread only.
 */

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"
#include "app_game.h"

class GUI_BackdropMode : public GUI_GameModeBase, public GUIButtonList
{
public:
    void Draw() override;
    void HandleKey(unsigned int scancode) override;
    void ProcessInput() override;
    void CheckClick() override;
    void Activate() override;
    void Deactivate() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

protected:
    struct Setup
    {
        APP_Game::GAMEMODE EscapeTo; // where Escape leads when no dialog is open
        bool BTransition;            // that step goes under a screen transition
        bool BDrawButtons;           // the (empty) own list is drawn and flushes the text queue
        bool BWheel;                 // the wheel goes to the windows
    };
    explicit GUI_BackdropMode(const Setup& setup) : Back(setup) {}
    ~GUI_BackdropMode() = default;

    virtual void OpenWindow() = 0;
    virtual void CloseWindow() = 0;

    Setup Back;
};
