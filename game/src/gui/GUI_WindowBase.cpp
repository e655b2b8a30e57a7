// The base of every window, panel and widget: buttons, owned children, registration, modality and the mouse
// claim.
#include "GUI_WindowBase.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_ButtonBase.h"
#include "GUI_Cursor.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowManager.h"
#include "LibTextEngine.h"

#include <algorithm>

// Gives a window its place in the window manager's lists and in a tree of owned children, hands
// clicks, wheel and input down that tree, and moves the window while it is dragged. Callbacks may
// delete windows at any point, so the loops over children run on a snapshot and check that each
// child still lives before calling it. The destructor therefore kills the token first, then takes
// the window out of the manager's ordinary and full-screen lists and from its parent, and only
// then deletes the children.
GUI_WindowBase::~GUI_WindowBase()
{
    Token.Kill(); // loops already running skip this window from here on
    GUI_WindowManager* manager = GUI_GetWindowManager();
    if (DeathMark == 1) manager->RemoveFromDeath(this);
    RemoveFromGUI();
    // Every list, whatever the flags say now: a flag changed after registering must not
    // leave a dangling entry behind.
    manager->RemoveWindow(this);
    manager->RemoveFullscreen(this);
    DetachFromParent();
    KillChildren();
    manager->RemoveModal(this);
    ClearRelatives();
    if (GetInput()->PHoverWindow == this) GetInput()->PHoverWindow = nullptr;
    // The buttons go with GUIButtonList's destructor.
}

bool GUI_WindowBase::CheckClick(float x, float y)
{
    if (!BVisible) return false;
    // Copied before any callback runs. Dead works from these two values and reads no member, so it
    // can still answer after this window is deleted. An unchanged epoch counts as no death and
    // spares the look-up of the serial.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    // Done before the buttons are asked, because their callbacks may delete this window.
    if (PtInside(x, y) && BRaiseOnClick) MakeTopmost();
    if (GUIButtonList::CheckClick()) return true;
    for (const auto& ref : GUI_Snapshot(Children))
    {
        if (!GUI_StillLive(ref, epoch)) continue;
        if (ref.P->CheckClick(x, y)) return true;
        if (Dead(self, epoch)) return true; // the click closed this window: it was taken
    }
    // Only a window that is neither solid nor raised by clicks lets a click inside it through to
    // what lies below.
    if (!BSolid && !BRaiseOnClick) return false;
    return PtInside(x, y);
}

void GUI_WindowBase::Draw()
{
    if (BVisible) DrawButtons();
}

bool GUI_WindowBase::PtInside(float x, float y)
{
    const POINT p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (BClipped)
    {
        RECT visible;
        // A window wholly outside ClipRect has no intersection and so cannot be hit.
        if (!IntersectRect(&visible, &ClipRect, &Rect) || !PtInRect(&visible, p)) return false;
    }
    return PtInRect(&Rect, p);
}

void GUI_WindowBase::AddButton(GUI_ButtonBase* button)
{
    GUIButtonList::AddButton(button);
    if (button) button->POwner = this;
}

void GUI_WindowBase::ProcessInput()
{
    APP_Input* input = GetInput();
    // Children run this test too: once one has claimed the mouse, its later siblings skip their
    // input. The parent has already passed the test and still serves its own buttons.
    if (!BVisible || input->BMouseClaimed) return;
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    if (BDraggable)
    {
        ProcessDrag();
        if (Dead(self, epoch)) return;
    }
    for (const auto& ref : GUI_Snapshot(Children))
    {
        if (!GUI_StillLive(ref, epoch)) continue;
        ref.P->ProcessInput();
        if (Dead(self, epoch)) return;
    }
    GUIButtonList::ProcessInput();
    if (Dead(self, epoch)) return;
    if (BClaimsMouse && MouseInside())
    {
        input->BMouseClaimed = true;
        input->PHoverWindow = this; // a parent overwrites its child's claim
    }
}

void GUI_WindowBase::Click()
{
    GUI_GetTutorial()->Notify(Name);
}

bool GUI_WindowBase::CheckRightClick(float x, float y)
{
    if (!BVisible) return false;
    const uint64_t epoch = GUI_LiveToken::Epoch();
    for (const auto& ref : GUI_Snapshot(Children))
        if (GUI_StillLive(ref, epoch) && ref.P->CheckRightClick(x, y)) return true;
    return false;
}

bool GUI_WindowBase::MouseInside()
{
    return PtInside(GetInput()->MouseX, GetInput()->MouseY);
}

// Goes to each visible child in order, wherever the mouse is; a child that cares must test the
// position itself.
void GUI_WindowBase::MouseWheelUp()
{
    const uint64_t epoch = GUI_LiveToken::Epoch();
    for (const auto& ref : GUI_Snapshot(Children))
        if (GUI_StillLive(ref, epoch) && ref.P->BVisible) ref.P->MouseWheelUp();
}

void GUI_WindowBase::MouseWheelDown()
{
    const uint64_t epoch = GUI_LiveToken::Epoch();
    for (const auto& ref : GUI_Snapshot(Children))
        if (GUI_StillLive(ref, epoch) && ref.P->BVisible) ref.P->MouseWheelDown();
}

void GUI_WindowBase::MakeTopmost()
{
    GUI_GetWindowManager()->MakeTopmost(this);
}

void GUI_WindowBase::StartDragging()
{
    GUI_Cursor* carrier = GUI_GetCursor();
    GAssert(!carrier->IsDragging(), __FILE__, __LINE__, "!GUI_GetCursor()->IsDragging()");
    BDragging = true;
    // The cursor becomes the parent, and AddChild first takes the window away from the parent it
    // had.
    carrier->AddChild(this);
    // Keeps the window from jumping to the mouse: grabbed at x 130 with left at 100 the offset is
    // 30, and a mouse at 150 then puts left at 120.
    DragOffsetX = GetInput()->MouseX - Rect.left;
    DragOffsetY = GetInput()->MouseY - Rect.top;
}

void GUI_WindowBase::ProcessDrag()
{
    APP_Input* input = GetInput();
    GUI_Cursor* carrier = GUI_GetCursor();
    if (!BDragging)
    {
        // The press only starts the drag; the window first moves on the next call, if the button
        // is still down.
        if (input->BLeftDown && MouseInside() && !carrier->IsDragging()) StartDragging();
    }
    else if (input->BLeftDown)
    {
        const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
        int left = static_cast<int>(input->MouseX - DragOffsetX);
        int top = static_cast<int>(input->MouseY - DragOffsetY);
        // On a screen 800 wide, a window 200 wide stays between 0 and 600. The minimum is applied
        // last, so a window wider than the screen keeps its right edge on the screen's edge and
        // its left goes negative.
        left = std::min(std::max(left, 0), screen.Width - Width);
        top = std::min(std::max(top, 0), screen.Height - Height);
        Rect = {left, top, left + Width, top + Height};
    }
    else
    {
        BDragging = false;
        Drop();
        if (PParent == carrier) carrier->RemoveChild(this);
        PParent = nullptr;
    }
    if (!Relatives.empty()) UpdateRelatives();
}

void GUI_WindowBase::AddToGUI()
{
    GUI_WindowManager* manager = GUI_GetWindowManager();
    if (BFullScreen)
    {
        // AddFullscreen appends without looking for an older entry, so that one is removed first.
        // A full-screen window goes into this list alone, not among the ordinary windows.
        manager->RemoveFullscreen(this);
        manager->AddFullscreen(this);
    }
    else
    {
        RemoveFromGUI();
        manager->AddWindow(this, true);
    }
    BInGUI = true;
}

void GUI_WindowBase::RemoveFromGUI()
{
    GUI_WindowManager* manager = GUI_GetWindowManager();
    if (BInGUI)
    {
        manager->RemoveWindow(this);
        BInGUI = false;
    }
    if (BFullScreen)
    {
        manager->RemoveFullscreen(this);
        BInGUI = false;
    }
}

void GUI_WindowBase::SetModal(bool modal)
{
    BModal = modal;
    if (modal)
        GUI_GetWindowManager()->AddModal(this);
    else
        GUI_GetWindowManager()->RemoveModal(this);
}

void GUI_WindowBase::MakeFullScreenWindow()
{
    const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
    SetSize(static_cast<float>(screen.Width), static_cast<float>(screen.Height));
    GUI_BaseElement::SetPosition(0.0f, 0.0f);
    // Must be set before AddToGUI, which picks the list by this flag.
    BFullScreen = true;
    AddToGUI();
    GUI_GetWindowManager()->CloseAllDialogs();
}

void GUI_WindowBase::AddChild(GUI_WindowBase* child)
{
    if (!child || child == this) return;
    // Keeps a child out of two lists of children, where it would be deleted twice. Adding a
    // window's own child again moves it to the end, so it is drawn last.
    if (child->PParent) child->DetachFromParent();
    Children.push_back(child);
    child->PParent = this;
}

void GUI_WindowBase::RemoveChild(GUI_WindowBase* child)
{
    if (!child) return;
    if (child->PParent == this) child->PParent = nullptr;
    Children.erase(std::remove(Children.begin(), Children.end(), child), Children.end());
    RemoveRelative(child);
}

void GUI_WindowBase::DetachFromParent()
{
    if (PParent) PParent->RemoveChild(this);
    PParent = nullptr;
}

void GUI_WindowBase::KillChildren()
{
    // The first child is read anew each round, as a child's destructor may remove its siblings.
    // Each child is taken out before the delete, so its destructor finds no parent to detach from.
    while (!Children.empty())
    {
        GUI_WindowBase* child = Children.front();
        RemoveChild(child);
        delete child;
    }
}

void GUI_WindowBase::ClearRelatives()
{
    // A relative may be listed twice and must be deleted once. Sorting brings equal pointers
    // together, since unique drops only adjacent ones.
    std::sort(Relatives.begin(), Relatives.end());
    Relatives.erase(std::unique(Relatives.begin(), Relatives.end()), Relatives.end());
    for (Relative* r : Relatives)
        delete r;
    Relatives.clear();
}

void GUI_WindowBase::DrawChildren()
{
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    for (const auto& ref : GUI_Snapshot(Children))
    {
        if (!GUI_StillLive(ref, epoch)) continue;
        if (ref.P->BVisible) ref.P->DrawMarked();
        if (Dead(self, epoch)) return;
    }
}

void GUI_WindowBase::AddText(const char* text, float x, float y, unsigned long colour)
{
    // x and y count from the window's top-left corner, not from the screen's.
    GetTextEngine()->AddQueueString(text, Rect.left + x, Rect.top + y, colour, 0, LibTextEngine::LEFT);
}

void GUI_WindowBase::SetCursorClickable()
{
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

void GUI_WindowBase::SetClipRect(RECT rect)
{
    BClipped = true;
    ClipRect = rect;
}
