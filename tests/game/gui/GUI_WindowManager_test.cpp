// Which windows the window manager draws, gives the per-frame input, the click and the wheel,
// and how windows leave its lists.
#include "GUI_Cursor.h"
#include "GUI_PolicyDetails.h"

#include "GEngine.h"
#include "GUI_TestWindows.h"
#include "GUI_WindowHooks.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
using guitest::LogWindow;
using List = std::vector<GUI_WindowBase*>;

// The small rectangle lies in the corner of the large one and the far one touches neither. So (50,
// 50) hits small and large, (200, 200) only large, and (400, 400) none of them.
constexpr RECT kSmall{0, 0, 100, 100};
constexpr RECT kLarge{0, 0, 300, 300};
constexpr RECT kFar{500, 500, 600, 600};

// Counts entries rather than testing for presence, because a window can stand in the modal list
// more than once.
size_t Count(const List& list, GUI_WindowBase* w)
{
    return static_cast<size_t>(std::count(list.begin(), list.end(), w));
}

class WindowManagerTest : public guitest::ToolkitTest
{
protected:
    GUI_WindowManager* WM = GUI_GetWindowManager();
};

// A modal window that closes on a click beside it and does not take that click (as a
// drop-down's open column leaves the window manager).
class ClosingModal : public LogWindow
{
public:
    // Deletes itself in its click, so it must be created with new and not be used by the test
    // after a click beside it.
    explicit ClosingModal(RECT r) : LogWindow("closing", r) { SetModal(true); }
    bool CheckClick(float x, float y) override
    {
        // The base is asked first, which puts "click closing" into the log ahead of "delete
        // closing".
        const bool taken = LogWindow::CheckClick(x, y);
        if (!taken) delete this;
        // After the deletion only the local result may be read; touching a member here would use
        // freed memory.
        return taken;
    }
};

// One row of the routing table. Asked is compared with the whole log, so deletions that happen
// during the click belong in it too.
struct ClickCase
{
    const char* Name;
    std::function<void()> Build; // windows, bottom first
    float X, Y;
    bool Taken;
    const char* Asked; // the windows offered the click, in order
};

// Windows enter the manager as they are constructed, and a later one lies above an earlier one of
// its kind. Each row builds its stack, sends one click and compares both the result and the order
// in which windows were asked.
TEST_F(WindowManagerTest, RoutesTheClick)
{
    const ClickCase cases[] = {
        {"the top modal window only, taken though it refuses",
         []
         {
             // Lies under the mouse but must stay out of the log: a modal window keeps the click
             // from it even when the click misses the modal one.
             new LogWindow("plain", kSmall);
             (new LogWindow("modal1", kFar))->SetModal(true);
             (new LogWindow("modal2", kFar))->SetModal(true);
         },
         50, 50, true, "click modal2"},
        {"a modal window that closes on a click it leaves hands it on",
         []
         {
             new LogWindow("plain", kSmall);
             // The modal window is gone once its click returns, so the manager must look at its
             // lists afresh before it offers the click to the plain window.
             new ClosingModal(kFar);
         },
         50, 50, true, "click closing, delete closing, click plain"},
        {"to the modal window under it, which holds it",
         []
         {
             new LogWindow("plain", kSmall);
             (new LogWindow("modal", kFar))->SetModal(true);
             // Closing the top modal window brings the next one to the top, and that one holds the
             // click although it lies elsewhere; the plain window is again not asked.
             new ClosingModal(kFar);
         },
         50, 50, true, "click closing, delete closing, click modal"},
        {"and to the mode when no window lies under it", [] { new ClosingModal(kFar); }, 400, 400, false,
         "click closing, delete closing"},
        {"with a full-screen window every click is taken", [] { new LogWindow("full", kSmall, true); }, 400,
         400, true, "click full"},
        {"full-screen windows top first until one takes it",
         []
         {
             new LogWindow("full1", kLarge, true);
             // The click at (200, 200) misses this smaller window, so the larger one below it is
             // offered the click and takes it.
             new LogWindow("full2", kSmall, true);
         },
         200, 200, true, "click full2, click full1"},
        {"a dialog over a full-screen window is asked first; plain windows never",
         []
         {
             new LogWindow("full", kLarge, true);
             new LogWindow("plain", kSmall);
             // The third constructor argument makes a full-screen window, the fourth a dialog. The
             // dialog takes the click here, so the full-screen window is not reached.
             new LogWindow("dialog", kSmall, false, true);
         },
         50, 50, true, "click dialog"},
        {"a solid window takes a click inside it",
         []
         {
             new LogWindow("below", kLarge);
             new LogWindow("above", kSmall);
         },
         50, 50, true, "click above"},
        {"a window neither solid nor raised lets the click through",
         []
         {
             new LogWindow("below", kLarge);
             auto* w = new LogWindow("above", kSmall);
             // With both flags at their defaults the row before this one shows the same window
             // taking the click; with both off it is still asked, but the click passes on.
             w->BSolid = w->BRaiseOnClick = false;
         },
         50, 50, true, "click above, click below"},
        {"a clipped window refuses outside its clip rectangle",
         []
         {
             new LogWindow("below", kLarge);
             (new LogWindow("above", kSmall))->SetClipRect(RECT{0, 0, 50, 50});
         },
         70, 70, true, "click above, click below"},
        {"a hidden window takes nothing",
         []
         {
             // A hidden window is still offered the click, as the log shows; it is the window
             // itself that refuses.
             new LogWindow("below", kLarge);
             (new LogWindow("above", kSmall))->BVisible = false;
         },
         50, 50, true, "click above, click below"},
        {"no window under the mouse: the mode gets the click",
         []
         {
             // Both windows are asked and refuse. The false result tells the caller that the click
             // is still free.
             new LogWindow("below", kLarge);
             new LogWindow("above", kSmall);
         },
         400, 400, false, "click above, click below"},
    };
    for (const ClickCase& c : cases)
    {
        c.Build();
        // Drops whatever building the windows logged, so that only the click's entries are
        // compared.
        guitest::Log.clear();
        MoveMouse(c.X, c.Y);
        EXPECT_EQ(WM->CheckClick(), c.Taken) << c.Name;
        EXPECT_EQ(TakeLog(), c.Asked) << c.Name;
        // Restarts the fixture between rows; windows left over from one row would otherwise be
        // asked in the next.
        TearDown();
        SetUp();
    }
}

// A dialog that closes the full-screen window below it from its click and lets the click pass.
class ClosingDialog : public LogWindow
{
public:
    // The victim must still be alive at the first click, for the dialog deletes it through this
    // pointer.
    ClosingDialog(GUI_WindowBase* victim) : LogWindow("dialog", kSmall, false, true), PVictim(victim) {}
    bool CheckClick(float, float) override { return Close(); }
    bool CheckRightClick(float, float) override { return Close(); }

private:
    bool Close()
    {
        delete PVictim;
        // Cleared so that another click deletes a null pointer, which does nothing, instead of the
        // same window twice.
        PVictim = nullptr;
        return false;
    }
    GUI_WindowBase* PVictim;
};

// Run under ASan: the full-screen windows asked after the dialogs are those still alive.
TEST_F(WindowManagerTest, ADialogThatClosesAFullScreenWindowInItsClickLeavesOnlyTheLivingOnesAsked)
{
    // Pointers to the two member functions let the same scene run for the left and the right
    // click.
    const std::pair<const char*, bool (GUI_WindowManager::*)()> clicks[] = {
        {"click", &GUI_WindowManager::CheckClick},
        {"right click", &GUI_WindowManager::CheckRightClick},
    };
    for (const auto& [name, click] : clicks)
    {
        SCOPED_TRACE(name);
        new LogWindow("below", kLarge, true);
        // The victim is constructed before the dialog and above "below". A list of full-screen
        // windows gathered before the dialogs are asked would still hold it and lead to a call on
        // a deleted window.
        new ClosingDialog(new LogWindow("closed", kLarge, true));
        guitest::Log.clear();
        MoveMouse(50, 50);
        // True because the surviving window covers (50, 50) and takes the click that the dialog
        // let pass.
        EXPECT_TRUE((WM->*click)());
        // The right click has no log of its own: only the deletion shows.
        EXPECT_EQ(TakeLog(),
                  std::string("delete closed") + (click == clicks[0].second ? ", click below" : ""));
        EXPECT_EQ(WM->FullScreenWindows.size(), 1u);
        TearDown();
        SetUp();
    }
}

TEST_F(WindowManagerTest, DrawsDialogsOverWindowsAndOnlyTheTopFullScreenWindow)
{
    new LogWindow("plain1", kSmall);
    // Created before plain2 yet drawn after it: dialogs form a layer of their own above the plain
    // windows.
    new LogWindow("dialog", kSmall, false, true);
    (new LogWindow("hidden", kSmall))->BVisible = false;
    new LogWindow("plain2", kSmall);
    WM->Draw();
    EXPECT_EQ(TakeLog(), "draw plain1, draw plain2, draw dialog");

    auto* full1 = new LogWindow("full1", kLarge, true);
    // Covers everything but the dialogs, so neither the plain windows nor full1 are drawn while it
    // is there.
    auto* full2 = new LogWindow("full2", kLarge, true);
    WM->Draw();
    EXPECT_EQ(TakeLog(), "draw full2, draw dialog");
    MoveMouse(50, 50);
    NewFrame();
    WM->ProcessInput();
    EXPECT_EQ(TakeLog(), "input dialog, input full2");
    // The dialog lies over the mouse; away from it the top full-screen window gets the wheel.
    MoveMouse(200, 200);
    // The point (200, 200) is outside the dialog's 100 by 100 pixels; at (50, 50) the dialog would
    // come first.
    WM->MouseWheelUp();
    EXPECT_EQ(TakeLog(), "wheel full2");

    // Deleting the top full-screen window uncovers the one beneath, which is drawn again without
    // further calls.
    delete full2;
    guitest::Log.clear();
    WM->Draw();
    EXPECT_EQ(TakeLog(), "draw full1, draw dialog");
    (void)full1;
}

TEST_F(WindowManagerTest, GivesPerFrameInputTopmostFirstAndTheFirstUnderTheMouseClaimsIt)
{
    auto* below = new LogWindow("below", kLarge);
    auto* above = new LogWindow("above", kSmall);
    auto* button = new guitest::PlainButton(RECT{10, 10, 40, 40}, nullptr);
    below->AddButton(button);
    // Set by hand as a mark. The mouse is on the button, so the value survives only if the window
    // below leaves its buttons alone once the upper window has claimed the mouse.
    button->State = 1;
    MoveMouse(20, 20);
    NewFrame();
    WM->ProcessInput();
    // Both windows get their input call; what only one of them gets is the claim on the mouse.
    EXPECT_EQ(TakeLog(), "input above, input below");
    EXPECT_EQ(GetInput()->PHoverWindow, above);
    EXPECT_EQ(button->State, 1) << "the window below skipped its buttons";

    (new LogWindow("modal", kFar))->SetModal(true);
    guitest::Log.clear();
    NewFrame();
    WM->ProcessInput();
    EXPECT_EQ(TakeLog(), "input modal");
    // The claim of the previous frame must not linger, or a window shut off by the modal one would
    // still count as hovered.
    EXPECT_EQ(GetInput()->PHoverWindow, nullptr) << "the mouse is not over the modal window";
}

struct WheelCase
{
    const char* Name;
    std::function<void()> Build;
    float X, Y;
    const char* Gets;
};

// The rules apply in the order of the rows: modal window, dialog, full-screen window, then any
// visible window. Unlike a click, the wheel goes to one window at most and is not handed on.
TEST_F(WindowManagerTest, GivesTheWheelByFourRules)
{
    const WheelCase cases[] = {
        {"the top modal window, wherever the mouse is",
         []
         {
             new LogWindow("plain", kSmall);
             (new LogWindow("modal", kFar))->SetModal(true);
         },
         50, 50, "wheel modal"},
        {"the topmost dialog under the mouse, before plain windows over it",
         []
         {
             // Older than the plain window at the same place, yet it gets the wheel because
             // dialogs are searched first.
             new LogWindow("dialog", kSmall, false, true);
             new LogWindow("plain", kSmall);
         },
         50, 50, "wheel dialog"},
        {"the top full-screen window under the mouse",
         []
         {
             new LogWindow("plain", kLarge);
             new LogWindow("full", kSmall, true);
         },
         50, 50, "wheel full"},
        {"else the topmost visible window under the mouse",
         []
         {
             // Does not reach (200, 200), so the search falls through to the ordinary windows,
             // where the hidden plain2 is skipped in favour of plain1.
             new LogWindow("full", kSmall, true);
             new LogWindow("plain1", kLarge);
             (new LogWindow("plain2", kLarge))->BVisible = false;
         },
         200, 200, "wheel plain1"},
        {"nothing under the mouse: nobody", [] { new LogWindow("plain", kSmall); }, 200, 200, ""},
    };
    for (const WheelCase& c : cases)
    {
        c.Build();
        guitest::Log.clear();
        MoveMouse(c.X, c.Y);
        WM->MouseWheelUp();
        EXPECT_EQ(TakeLog(), c.Gets) << c.Name;
        TearDown();
        SetUp();
    }
}

TEST_F(WindowManagerTest, ClosesDialogsAndFullScreenWindows)
{
    auto* plain = new LogWindow("plain", kSmall);
    // A plain window is no dialog: the call reports that there was nothing to close and leaves it
    // alone.
    EXPECT_FALSE(WM->CloseTopDialog());
    EXPECT_FALSE(WM->DialogActive());
    EXPECT_EQ(TakeLog(), "");

    new LogWindow("dialog1", kSmall, false, true);
    new LogWindow("dialog2", kSmall, false, true);
    EXPECT_TRUE(WM->DialogActive());
    // Only the newest dialog goes; dialog1 stays for the next step.
    EXPECT_TRUE(WM->CloseTopDialog());
    EXPECT_EQ(TakeLog(), "delete dialog2");
    new LogWindow("dialog3", kSmall, false, true);
    // Closes the remaining dialogs oldest first, as the log shows, and spares the plain window.
    WM->CloseAllDialogs();
    EXPECT_EQ(TakeLog(), "delete dialog1, delete dialog3");
    EXPECT_EQ(WM->Windows, List{plain});

    // False when no full-screen window is open, so a caller can tell that nothing was closed.
    EXPECT_FALSE(WM->CloseFullscreen());
    auto* details = new LogWindow("details", kLarge, true);
    auto* other = new LogWindow("other", kLarge, true);
    EXPECT_TRUE(WM->CloseFullscreen());
    EXPECT_EQ(TakeLog(), "delete other");
    // The policy details are closed through their own road, which may ask the player first.
    GUI_PolicyDetails::PTheWindow = details;
    // Counts as closed although the window went by another way than the one before it.
    EXPECT_TRUE(WM->CloseFullscreen());
    EXPECT_EQ(TakeLog(), "delete details");
    // The pointer is static and would otherwise go on naming a deleted window.
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
    EXPECT_TRUE(WM->FullScreenWindows.empty());
    (void)other;
}

TEST_F(WindowManagerTest, AFullScreenWindowTheHooksCloseTheirOwnWayIsLeftToThem)
{
    struct OwnClose
    {
        // Copies the installed hooks before the constructor's body replaces one of them. The
        // destructor puts them back however the test ends, so later tests do not meet this one's
        // hook.
        GUI_WindowHooks Installed = *GUI_GetWindowHooks();
        OwnClose()
        {
            // "asks" stays open (its road asks the player first); anything else is declined.
            GUI_GetWindowHooks()->PCloseFullScreen = [](GUI_WindowBase* w)
            {
                guitest::Log.push_back("own close " + w->Name);
                // True means the hook has taken charge and the manager must not delete the window;
                // false leaves the deletion to the manager.
                return w->Name == "asks";
            };
        }
        ~OwnClose() { *GUI_GetWindowHooks() = Installed; }
    } hooks;
    auto* asks = new LogWindow("asks", kLarge, true);
    new LogWindow("plain", kLarge, true);
    EXPECT_TRUE(WM->CloseFullscreen());
    EXPECT_EQ(TakeLog(), "own close plain, delete plain");
    // Still true although the window stays open: the request was handled.
    EXPECT_TRUE(WM->CloseFullscreen());
    EXPECT_EQ(TakeLog(), "own close asks") << "not deleted behind its own road";
    EXPECT_EQ(WM->FullScreenWindows, List{asks});
}

TEST_F(WindowManagerTest, DeletedWindowsLeaveNoEntryBehind)
{
    auto* killed = new LogWindow("killed", kSmall);
    WM->KillWindow(killed);
    // Marking a window twice must not count twice; the mark stays at 1.
    WM->KillWindow(killed);
    EXPECT_EQ(killed->DeathMark, 1);
    // Deleted by hand ahead of the manager. The destructor has to take the window off the death
    // list, or the next ProcessInput would delete it again.
    delete killed;
    EXPECT_TRUE(WM->DeathList.empty());
    WM->ProcessInput(); // prunes nothing
    EXPECT_EQ(TakeLog(), "delete killed");

    auto* modal = new LogWindow("modal", kSmall);
    modal->SetModal(true);
    // A second call adds a second entry, so the destructor must remove every entry and not just
    // the first it finds.
    modal->SetModal(true);
    EXPECT_EQ(Count(WM->ModalWindows, modal), 2u);
    delete modal;
    EXPECT_TRUE(WM->ModalWindows.empty());
    EXPECT_TRUE(WM->Windows.empty());

    auto* queued = new LogWindow("queued", kSmall);
    // Only marks the window. The deletion waits until the window has had its input in the next
    // ProcessInput.
    WM->KillWindow(queued);
    guitest::Log.clear();
    NewFrame();
    WM->ProcessInput(); // the window takes its input, then goes
    EXPECT_EQ(TakeLog(), "input queued, delete queued");
}

TEST_F(WindowManagerTest, ChildrenMoveBetweenParentsAndDieWithTheirOwner)
{
    auto* first = new LogWindow("first", kLarge);
    auto* second = new LogWindow("second", kLarge);
    // A plain base window writes nothing to the log, so its deletion does not show in the entries
    // expected at the end.
    auto* child = new GUI_WindowBase;
    child->Name = "child";
    first->AddChild(child);
    first->AddRelative(child);
    // Takes the child out of both lists of its former parent. A leftover entry in the children
    // would make the first parent delete a window that now belongs to the second.
    second->AddChild(child);
    EXPECT_TRUE(first->Children.empty());
    EXPECT_TRUE(first->Relatives.empty());
    EXPECT_EQ(child->PParent, second);
    delete first; // must not delete the moved child
    EXPECT_EQ(second->Children, List{child});
    delete second;
    EXPECT_EQ(TakeLog(), "delete first, delete second");
}

// What a child sees of its parent while the parent's destructor deletes it.
class WitnessChild : public GUI_WindowBase
{
public:
    // Keeps a reference, so the vector must outlive the child.
    explicit WitnessChild(std::vector<std::string>& seen) : Seen(seen) {}
    // This body runs before the base class's destructor, so it sees the parent link and the
    // manager's lists just as the dying parent has left them.
    ~WitnessChild() override
    {
        GUI_WindowManager* wm = GUI_GetWindowManager();
        GUI_WindowBase* parent = PParent;
        Seen.push_back(std::string("parent set ") + (parent ? "yes" : "no"));
        Seen.push_back("registered " + std::to_string(wm->Windows.size()));
        Seen.push_back("modal " + std::to_string(wm->ModalWindows.size()));
        Seen.push_back("death list " + std::to_string(wm->DeathList.size()));
    }
    std::vector<std::string>& Seen;
};

TEST_F(WindowManagerTest, DestructorUnregistersBeforeItsChildrenAndLeavesTheModalListAfter)
{
    std::vector<std::string> seen;
    auto* parent = new LogWindow("parent", kSmall);
    parent->SetModal(true);
    parent->AddChild(new WitnessChild(seen));
    // Puts the parent on the death list as well, so that its removal from there can be observed.
    WM->KillWindow(parent);
    delete parent;
    // By the time the child dies, the parent has left the window list and the death list and cut
    // the child's link, but it still holds its modal entry, which goes later in its destructor.
    EXPECT_EQ(Joined(seen), "parent set no, registered 0, modal 1, death list 0");
    EXPECT_TRUE(WM->ModalWindows.empty());
}
} // namespace

namespace
{
// A window that records its drop.
class DragWindow : public LogWindow
{
public:
    using LogWindow::LogWindow;
    void Drop() override { guitest::Log.push_back("drop " + Name); }
};

TEST_F(WindowManagerTest, DraggedWindowFollowsTheMouseInsideTheScreenCarriedByTheCursor)
{
    // The drag is kept inside these dimensions, so the test sets them itself.
    GEngine::GetEngine()->CurrentMode.Width = 1024;
    GEngine::GetEngine()->CurrentMode.Height = 768;
    auto* w = new DragWindow("drag", RECT{100, 100, 200, 150});
    w->BDraggable = true;
    GUI_Cursor* carrier = GUI_GetCursor();
    // Grabs the window 10 pixels from its left and 20 from its top edge; the drag keeps this
    // distance.
    MoveMouse(110, 120);
    GetInput()->BLeftDown = true;
    NewFrame();
    w->ProcessInput();
    EXPECT_TRUE(w->BDragging);
    // While dragged, the window is a child of the cursor, which is why the manager's own drawing
    // leaves it out.
    EXPECT_EQ(w->PParent, carrier);
    EXPECT_TRUE(carrier->IsDragging());
    guitest::Log.clear();
    WM->Draw();
    EXPECT_EQ(TakeLog(), "") << "the cursor draws a dragged window, not the manager";

    struct Step
    {
        float X, Y;
        int Left, Top;
    };
    // The first step subtracts the grip: 310 - 10 = 300 and 220 - 20 = 200. The second would give
    // -5 and -15 and stops at 0; the third stops where the window's far edges meet the screen's,
    // at 924 and 718.
    const Step steps[] = {{310, 220, 300, 200}, {5, 5, 0, 0}, {2000, 2000, 1024 - 100, 768 - 50}};
    for (const Step& s : steps)
    {
        MoveMouse(s.X, s.Y);
        NewFrame();
        w->ProcessInput();
        EXPECT_EQ(w->Rect.left, s.Left) << s.X;
        EXPECT_EQ(w->Rect.top, s.Top) << s.Y;
        EXPECT_EQ(w->Rect.right - w->Rect.left, 100);
    }
    w->StartDragging(); // a second drag while one runs is reported
    EXPECT_EQ(Boxes.Boxes.size(), 1u);

    GetInput()->BLeftDown = false;
    guitest::Log.clear();
    NewFrame();
    // With the button up, this input call ends the drag: the window is dropped and the cursor lets
    // go of it.
    w->ProcessInput();
    EXPECT_EQ(TakeLog(), "input drag, drop drag");
    EXPECT_FALSE(w->BDragging);
    EXPECT_FALSE(carrier->IsDragging());
    EXPECT_EQ(w->PParent, nullptr);
}
} // namespace
