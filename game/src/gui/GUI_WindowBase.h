// The base of every window, panel and widget: buttons, owned children, registration, modality and the mouse
// claim.
#pragma once

/*
 * A window owns its children (in drawing order) and its buttons; it never owns its parent.
 * Children are positioned in absolute screen coordinates: AddChild does not make a child a
 * relative and leaves its registration alone, so a window that is both registered and a
 * child is the caller's fault. A subclass's constructor sizes and places the window, sets
 * BFullScreen for a full-screen window, calls AddToGUI, SetModal(true) when modal, and
 * builds its children and buttons. Closing a window means deleting it, at once or through
 * the window manager's death list.
 *
 * Each frame the window manager calls the top-level windows topmost first; the first window
 * under the mouse claims it (BMouseClaimed, PHoverWindow of the input object), and windows
 * below then skip their input. Every loop here survives a callback that deletes a button,
 * this window, its parent or other windows. Drawing calls back too (hold buttons): a
 * subclass's Draw that goes on after GUI_WindowBase::Draw or DrawButtons checks its Token
 * first. Main thread only.
 */

#include "GUI_ButtonList.h"

#include <vector>

class GUI_WindowBase : public GUIButtonList
{
public:
    GUI_WindowBase() = default;
    virtual ~GUI_WindowBase();

    bool CheckClick(float x, float y) override;
    using GUIButtonList::CheckClick;
    // Draws the buttons; children are drawn by DrawChildren.
    void Draw() override;
    // With BClipped the point must also fall inside ClipRect.
    bool PtInside(float x, float y) override;
    // Sets POwner as well.
    void AddButton(GUI_ButtonBase* button) override;
    void ProcessInput() override;
    virtual void HandleCharacter(char c) { (void)c; }
    virtual void HandleKey(unsigned int key) { (void)key; }
    // Tells the tutorial the window's name.
    virtual void Click();
    // Offers the right click to each child in order; the window itself takes none.
    virtual bool CheckRightClick(float x, float y);
    virtual bool IsDialog() { return false; }
    virtual bool MouseInside();
    // Called when a dragged window is released.
    virtual void Drop() {}
    virtual void MouseWheelUp();
    virtual void MouseWheelDown();
    virtual void MakeTopmost();
    virtual void StartDragging();
    virtual void ProcessDrag();

    void AddToGUI();
    void RemoveFromGUI();
    // True appends the window to the modal list (a second call a second entry); false
    // removes every entry.
    void SetModal(bool modal);
    void MakeFullScreenWindow();
    // Takes the child from its old parent, if any, and appends it: this window owns it.
    void AddChild(GUI_WindowBase* child);
    void RemoveChild(GUI_WindowBase* child);
    void KillChildren();
    void ClearRelatives();
    void DrawChildren();
    void AddText(const char* text, float x, float y, unsigned long colour);
    // This frame's cursor becomes the hand.
    static void SetCursorClickable();
    void SetClipRect(RECT rect);

    bool BDragging = false;
    bool BDraggable = false;                // dragging is offered
    float DragOffsetX = 0, DragOffsetY = 0; // mouse minus top-left corner when dragging began
    int DeathMark = 0;                      // 1 while in the window manager's death list
    std::vector<GUI_WindowBase*> Children;  // owned, in drawing order
    bool BVisible = true;
    bool BInGUI = false;               // registered with the window manager
    GUI_WindowBase* PParent = nullptr; // not owned
    bool BModal = false;
    bool BClaimsMouse = true;  // claims the mouse while it is over the window
    bool BSolid = true;        // takes every click inside it
    bool BRaiseOnClick = true; // a click inside raises it to the top
    bool BFullScreen = false;  // set by the subclass before AddToGUI
    bool BCloseOnRestart = true;
    bool BClipped = false;     // hit tests must fall inside ClipRect too
    RECT ClipRect{0, 0, 0, 0}; // screen pixels

private:
    void DetachFromParent();
    bool Dead(uint64_t self, uint64_t epoch) const
    {
        return GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self);
    }
};
