// A screen element that owns a list of buttons and hands them per-frame input, clicks and drawing.
#pragma once

/*
 * The base of every window (GUI_WindowBase) and of the game modes that have buttons of
 * their own. The list owns its buttons, in the order added; a button deleted by other means
 * takes itself out of the list that holds it. A button's callback may delete the button,
 * this list's window or any other window: the loops below walk a snapshot and stop touching
 * this list once it is gone. Main thread only.
 */

#include "GUI_BaseElement.h"
#include "GUI_Liveness.h"

#include <vector>

class GUI_ButtonBase;

class GUIButtonList : public GUI_BaseElement
{
public:
    GUIButtonList() = default;
    virtual ~GUIButtonList();

    // A null button is reported ("but") and not added.
    virtual void AddButton(GUI_ButtonBase* button);
    // Takes every entry of the button out of the list without deleting it.
    void RemoveButton(GUI_ButtonBase* button);
    // Deletes every button.
    void ClearButtons();
    // Every button back to the normal (not highlighted) state.
    void ClearStates();
    // Offers the click at the mouse position to each visible, enabled button in order;
    // true at the first that takes it.
    bool CheckClick();
    using GUI_BaseElement::CheckClick;
    // Every button's per-frame hover, hidden ones too.
    virtual void ProcessInput();
    // Every visible button in order, then the text queue is flushed so that labels lie over
    // all the list's button sprites.
    void DrawButtons();

    std::vector<GUI_ButtonBase*> Buttons; // owned, in the order added
    GUI_LiveToken Token;                  // ends when the list starts being destroyed
};
