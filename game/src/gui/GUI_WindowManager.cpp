// The window manager: the top-level windows in order, which are drawn and which get the mouse.
#include "GUI_WindowManager.h"

#include "APP_Input.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowHooks.h"

#include <algorithm>

namespace
{
using List = std::vector<GUI_WindowBase*>;

// Keeps raw pointers to windows in separate lists for ordinary, full-screen and modal windows,
// where the end is the top, and a death list for delayed deletion. Modal windows take input before
// all others; failing those, the full-screen window shares it with the dialogs; otherwise the
// ordinary windows get it from the top down. Drawing runs from the bottom up. A window's
// destructor takes it out of these lists, so any call into a window may change them; the dispatch
// loops therefore walk a snapshot and skip what has died.
void RemoveAll(List& list, GUI_WindowBase* window)
{
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

bool Contains(const List& list, GUI_WindowBase* window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

// A list as it stood at one moment: its windows with their serials, and the epoch then. Taken
// before anything runs that may delete a window of it, so a deleted one is known for dead.
struct Snapshot
{
    explicit Snapshot(const List& list) : Refs(GUI_Snapshot(list)), Epoch(GUI_LiveToken::Epoch()) {}
    std::vector<GUI_LiveRef<GUI_WindowBase>> Refs;
    uint64_t Epoch;
};

// Calls `f` on each entry still alive, top (end) first, until it answers true; true then.
template <typename F> bool TopDown(const Snapshot& snapshot, F f)
{
    for (auto it = snapshot.Refs.rbegin(); it != snapshot.Refs.rend(); ++it)
        if (GUI_StillLive(*it, snapshot.Epoch) && f(it->P)) return true;
    return false;
}

template <typename F> bool TopDown(const List& list, F f)
{
    // The temporary snapshot lives until the inner call returns, so passing it by reference is
    // enough.
    return TopDown(Snapshot(list), f);
}

template <typename F> void BottomUp(const List& list, F f)
{
    const Snapshot snapshot(list);
    for (const auto& ref : snapshot.Refs)
        if (GUI_StillLive(ref, snapshot.Epoch)) f(ref.P);
}
} // namespace

void GUI_WindowManager::AddWindow(GUI_WindowBase* window, bool top)
{
    // Removed first, so a window has one entry however often it is added; adding it again just
    // moves it to the top or the bottom.
    RemoveAll(Windows, window);
    if (top)
        Windows.push_back(window);
    else
        Windows.insert(Windows.begin(), window);
}

void GUI_WindowManager::RemoveWindow(GUI_WindowBase* window)
{
    RemoveAll(Windows, window);
}

void GUI_WindowManager::AddFullscreen(GUI_WindowBase* window)
{
    // Appends without a check for duplicates; GUI_WindowBase::AddToGUI removes an older entry
    // beforehand.
    FullScreenWindows.push_back(window);
}

void GUI_WindowManager::RemoveFullscreen(GUI_WindowBase* window)
{
    RemoveAll(FullScreenWindows, window);
}

void GUI_WindowManager::MakeBottomFullscreen(GUI_WindowBase* window)
{
    RemoveAll(FullScreenWindows, window);
    // At the front it is drawn only when no other full-screen window is left. A window not yet in
    // the list is added.
    FullScreenWindows.insert(FullScreenWindows.begin(), window);
}

void GUI_WindowManager::AddModal(GUI_WindowBase* window)
{
    ModalWindows.push_back(window);
}

void GUI_WindowManager::RemoveModal(GUI_WindowBase* window)
{
    RemoveAll(ModalWindows, window);
}

void GUI_WindowManager::MakeModalTopmost(GUI_WindowBase* window)
{
    // Leaves a single entry even if the window was added as modal several times. It would also add
    // a window that is not modal, so MakeTopmost checks BModal before calling.
    RemoveAll(ModalWindows, window);
    ModalWindows.push_back(window);
}

void GUI_WindowManager::MakeTopmost(GUI_WindowBase* window)
{
    // Children get here as well, through their own CheckClick. They are not in Windows, and this
    // keeps a click from turning them into top-level windows.
    if (!Contains(Windows, window)) return;
    RemoveAll(Windows, window);
    Windows.push_back(window);
    if (window->BFullScreen)
    {
        RemoveAll(FullScreenWindows, window);
        FullScreenWindows.push_back(window);
    }
    if (window->BModal) MakeModalTopmost(window);
}

void GUI_WindowManager::KillWindow(GUI_WindowBase* window)
{
    // The window lives on until PruneDeadWindows runs at the end of ProcessInput, so it may queue
    // itself from its own callback. The mark makes the destructor clear the entry if something
    // deletes the window sooner.
    DeathList.push_back(window);
    window->DeathMark = 1;
}

void GUI_WindowManager::RemoveFromDeath(GUI_WindowBase* window)
{
    RemoveAll(DeathList, window);
}

void GUI_WindowManager::PruneDeadWindows()
{
    // Taken out first: a dying window may delete others of the list, or queue new ones for
    // the next frame.
    const auto doomed = GUI_Snapshot(DeathList);
    DeathList.clear();
    const uint64_t epoch = GUI_LiveToken::Epoch();
    for (const auto& ref : doomed)
    {
        // Skips a window that died with an earlier one, or that is listed twice and already
        // deleted. One queued again during this pass is left to the next.
        if (!GUI_StillLive(ref, epoch) || Contains(DeathList, ref.P)) continue;
        // The list was emptied above, so the destructor has no entry to remove.
        ref.P->DeathMark = 0;
        delete ref.P;
    }
}

bool GUI_WindowManager::DialogActive() const
{
    return std::any_of(Windows.begin(), Windows.end(), [](GUI_WindowBase* w) { return w->IsDialog(); });
}

bool GUI_WindowManager::CloseTopDialog()
{
    for (auto it = Windows.rbegin(); it != Windows.rend(); ++it)
        if ((*it)->IsDialog())
        {
            // The destructor removes the window from Windows and so invalidates the iterator; the
            // loop must end here.
            delete *it;
            return true;
        }
    return false;
}

void GUI_WindowManager::HandleEscapeKey()
{
    CloseTopDialog();
}

void GUI_WindowManager::CloseAllDialogs()
{
    List dialogs;
    // Collected before any is deleted, as each delete changes Windows. BottomUp then passes over a
    // dialog that went down with another.
    for (GUI_WindowBase* w : Windows)
        if (w->IsDialog()) dialogs.push_back(w);
    BottomUp(dialogs, [](GUI_WindowBase* w) { delete w; });
}

void GUI_WindowManager::CloseAll()
{
    // Ends because each destructor takes its window out of Windows. The front is read anew each
    // round, since one window may delete others.
    while (!Windows.empty())
        delete Windows.front();
}

bool GUI_WindowManager::CloseFullscreen()
{
    if (FullScreenWindows.empty()) return false;
    GUI_WindowBase* top = FullScreenWindows.back();
    const GUI_WindowHooks* windows = GUI_GetWindowHooks();
    if (!windows->PCloseFullScreen || !windows->PCloseFullScreen(top)) delete top;
    // True means there was a full-screen window to deal with, even if the hook has kept it open.
    return true;
}

void GUI_WindowManager::CloseTopFullScreen(unsigned long)
{
    GUI_WindowManager* manager = GUI_GetWindowManager();
    // Deletes the window at once, without asking the hook as CloseFullscreen does.
    if (!manager->FullScreenWindows.empty()) delete manager->FullScreenWindows.back();
}

void GUI_WindowManager::CloseOnRestart()
{
    // Each round deletes one window and searches both lists from the start, as the delete may have
    // changed either of them.
    while (RemoveCloseOnRestart())
    {
    }
}

bool GUI_WindowManager::RemoveCloseOnRestart()
{
    for (const List* list : {&Windows, &FullScreenWindows})
        for (GUI_WindowBase* w : *list)
            if (w->BCloseOnRestart)
            {
                delete w;
                return true;
            }
    return false;
}

bool GUI_WindowManager::DrawFullscreen()
{
    if (FullScreenWindows.empty()) return false;
    DrawWithFullscreen();
    return true;
}

void GUI_WindowManager::Draw()
{
    if (!FullScreenWindows.empty())
    {
        DrawWithFullscreen();
        return;
    }
    // Dialogs always lie over plain windows.
    for (bool dialogs : {false, true})
        BottomUp(Windows,
                 [dialogs](GUI_WindowBase* w)
                 {
                     // A window being dragged is a child of the cursor meanwhile and is left out
                     // here.
                     if (w->BVisible && !w->BDragging && w->IsDialog() == dialogs) w->DrawMarked();
                 });
}

void GUI_WindowManager::DrawWithFullscreen()
{
    // Only the top full-screen window is drawn, then the dialogs over it; full-screen windows
    // beneath it and plain windows stay hidden.
    GUI_WindowBase* top = FullScreenWindows.back();
    if (top->BVisible) top->DrawMarked();
    BottomUp(Windows,
             [](GUI_WindowBase* w)
             {
                 if (w->BVisible && !w->BDragging && !w->BFullScreen && w->IsDialog()) w->DrawMarked();
             });
}

void GUI_WindowManager::ProcessInput()
{
    if (!ModalWindows.empty())
        TopDown(ModalWindows,
                [](GUI_WindowBase* w)
                {
                    // Answering false keeps the walk going, so each modal window is called; the
                    // mouse claim is what holds the lower ones back.
                    w->ProcessInput();
                    return false;
                });
    else if (!FullScreenWindows.empty())
    {
        GUI_WindowBase* top = FullScreenWindows.back();
        // Copied while the window is known to be alive: a dialog's input may delete it, and then
        // the pointer can no longer be asked.
        const uint64_t topSerial = top->Token.Serial();
        TopDown(Windows,
                [](GUI_WindowBase* w)
                {
                    if (w->BVisible && w->IsDialog()) w->ProcessInput();
                    return false;
                });
        if (GUI_LiveToken::IsLive(topSerial) && !top->IsDialog()) top->ProcessInput();
    }
    else
        TopDown(Windows,
                [](GUI_WindowBase* w)
                {
                    w->ProcessInput();
                    return false;
                });
    // Runs after the loops, when the windows called above have returned from their own input.
    PruneDeadWindows();
}

bool GUI_WindowManager::CheckClick()
{
    const float x = GetInput()->MouseX, y = GetInput()->MouseY;
    if (!ModalWindows.empty())
    {
        // Taken whatever the top modal window answers: nothing below may react. Only a window
        // that stopped being modal on a click it did not take (a drop-down's open column,
        // closing on a click beside it) lets the click go on, to what holds the input now.
        GUI_WindowBase* top = ModalWindows.back();
        // Contains compares addresses only, so it may be asked even if the click deleted the
        // window.
        if (top->CheckClick(x, y) || Contains(ModalWindows, top)) return true;
        // Starts over instead of going on below, because another modal window may now be on top.
        return CheckClick();
    }
    if (!FullScreenWindows.empty())
    {
        // Before the dialogs' clicks, which may close a full-screen window.
        const Snapshot fullscreen(FullScreenWindows);
        if (TopDown(Windows, [x, y](GUI_WindowBase* w)
                    { return w->BVisible && w->IsDialog() && w->CheckClick(x, y); }))
            return true;
        TopDown(fullscreen, [x, y](GUI_WindowBase* w) { return w->CheckClick(x, y); });
        // Taken even if no window wanted it, so plain windows hidden by the full-screen one get no
        // clicks.
        return true;
    }
    return TopDown(Windows, [x, y](GUI_WindowBase* w) { return w->CheckClick(x, y); });
}

bool GUI_WindowManager::CheckRightClick()
{
    const float x = GetInput()->MouseX, y = GetInput()->MouseY;
    if (!ModalWindows.empty())
    {
        // Unlike a left click, this is offered to each modal window from the top down until one
        // takes it, and it never goes on to the windows below.
        TopDown(ModalWindows, [x, y](GUI_WindowBase* w) { return w->CheckRightClick(x, y); });
        return true;
    }
    if (!FullScreenWindows.empty())
    {
        const Snapshot fullscreen(FullScreenWindows); // as for a click
        if (TopDown(Windows, [x, y](GUI_WindowBase* w)
                    { return w->BVisible && w->IsDialog() && w->CheckRightClick(x, y); }))
            return true;
        TopDown(fullscreen, [x, y](GUI_WindowBase* w) { return w->CheckRightClick(x, y); });
        return true;
    }
    return TopDown(Windows, [x, y](GUI_WindowBase* w) { return w->CheckRightClick(x, y); });
}

GUI_WindowBase* GUI_WindowManager::TopmostUnderMouse(bool dialogsOnly)
{
    for (auto it = Windows.rbegin(); it != Windows.rend(); ++it)
    {
        GUI_WindowBase* w = *it;
        if (w->BVisible && (!dialogsOnly || w->IsDialog()) && w->MouseInside()) return w;
    }
    return nullptr;
}

// At most one window gets the wheel. The top modal window has it wherever the mouse is; otherwise
// it goes to the topmost visible dialog under the mouse, then to the top full-screen window if the
// mouse is inside it, and last to the topmost ordinary window there. The call is the last step on
// each path, so it may delete the window.
template <typename F> void GUI_WindowManager::Wheel(F call)
{
    if (!ModalWindows.empty())
    {
        call(ModalWindows.back());
        return;
    }
    if (GUI_WindowBase* dialog = TopmostUnderMouse(true))
    {
        call(dialog);
        return;
    }
    if (!FullScreenWindows.empty() && FullScreenWindows.back()->MouseInside())
    {
        call(FullScreenWindows.back());
        return;
    }
    if (GUI_WindowBase* window = TopmostUnderMouse(false)) call(window);
}

void GUI_WindowManager::MouseWheelUp()
{
    Wheel([](GUI_WindowBase* w) { w->MouseWheelUp(); });
}

void GUI_WindowManager::MouseWheelDown()
{
    Wheel([](GUI_WindowBase* w) { w->MouseWheelDown(); });
}

GUI_WindowManager* GUI_GetWindowManager()
{
    // Never destroyed: windows that static destructors delete at exit still find it.
    static GUI_WindowManager* manager = new GUI_WindowManager;
    return manager;
}
