// Callbacks delete their button, its window, a parent or other windows, also while windows
// are drawn; every loop of the window manager and of the windows must survive it. Run under
// AddressSanitizer: a touch of a deleted window or button fails the run.
#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_IconButton.h"
#include "GUI_TestWindows.h"

#include <functional>

namespace
{
using guitest::LogWindow;
using guitest::PlainButton;

constexpr RECT kArea{0, 0, 200, 200};
constexpr RECT kButton{10, 10, 60, 60};

// What the next callback does.
std::function<void()> Action;
void RunAction(unsigned long)
{
    if (Action) Action();
}

class CallbackDeletionTest : public guitest::ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        MoveMouse(20, 20);
    }
    void TearDown() override
    {
        Action = nullptr;
        ToolkitTest::TearDown();
    }
    GUI_WindowManager* WM = GUI_GetWindowManager();
};

struct DeletionCase
{
    const char* Name;
    // Builds the windows and returns the button that is clicked; `victims` names what the
    // callback deletes.
    std::function<void()> Build;
    const char* Left; // names of the windows still registered afterwards, bottom first
};

std::string Registered()
{
    std::string names;
    for (GUI_WindowBase* w : GUI_GetWindowManager()->Windows)
        names += (names.empty() ? "" : " ") + w->Name;
    return names;
}

TEST_F(CallbackDeletionTest, ClickCallbacksDeleteWindowsAndButtons)
{
    const DeletionCase cases[] = {
        {"its own window",
         []
         {
             new LogWindow("below", kArea);
             auto* w = new LogWindow("owner", kArea);
             w->AddButton(new PlainButton(kButton, RunAction));
             Action = [w] { delete w; };
         },
         "below"},
        {"the parent of its window",
         []
         {
             auto* parent = new LogWindow("parent", kArea);
             auto* child = new LogWindow("child", kArea);
             child->RemoveFromGUI();
             parent->AddChild(child);
             child->AddButton(new PlainButton(kButton, RunAction));
             Action = [parent] { delete parent; };
         },
         ""},
        {"every window",
         []
         {
             new LogWindow("a", kArea);
             auto* w = new LogWindow("b", kArea);
             w->AddButton(new PlainButton(kButton, RunAction));
             Action = [] { GUI_GetWindowManager()->CloseAll(); };
         },
         ""},
        {"its own button and the buttons after it",
         []
         {
             auto* w = new LogWindow("owner", kArea);
             w->AddButton(new PlainButton(kButton, RunAction));
             w->AddButton(new PlainButton(kButton, RunAction));
             Action = [w] { w->ClearButtons(); };
         },
         "owner"},
        {"the window queued for deletion, from inside a child",
         []
         {
             auto* w = new LogWindow("owner", kArea);
             auto* child = new LogWindow("child", kArea);
             child->RemoveFromGUI();
             w->AddChild(child);
             child->AddButton(new PlainButton(kButton, RunAction));
             Action = [w, child]
             {
                 GUI_GetWindowManager()->KillWindow(child);
                 GUI_GetWindowManager()->KillWindow(w);
             };
         },
         ""},
    };
    for (const DeletionCase& c : cases)
    {
        c.Build();
        EXPECT_TRUE(WM->CheckClick()) << c.Name;
        NewFrame();
        WM->ProcessInput(); // prunes the death list
        EXPECT_EQ(Registered(), c.Left) << c.Name;
        TearDown();
        SetUp();
    }
}

TEST_F(CallbackDeletionTest, HoldButtonDeletesWindowsWhileTheyAreDrawn)
{
    // The hold button's window is drawn first; its callback deletes it and the window drawn
    // after it, which the draw loop must then skip.
    auto* owner = new LogWindow("owner", kArea);
    auto* next = new LogWindow("next", kArea);
    auto* hold = new GUI_IconHoldButton("", RunAction, 0);
    hold->SetPosition(10, 10, 60, 60);
    owner->AddButton(hold);
    owner->AddButton(new PlainButton(kButton, nullptr)); // drawn after the hold button
    GetInput()->BLeftDown = true;
    hold->Click();
    int frames = 0;
    Action = [&frames, owner, next]
    {
        if (++frames == 2)
        {
            delete next;
            delete owner;
        }
    };
    WM->Draw();
    EXPECT_EQ(TakeLog(), "draw owner, draw next");
    WM->Draw();
    EXPECT_EQ(TakeLog(), "draw owner, delete next, delete owner");
    EXPECT_TRUE(WM->Windows.empty());
}

TEST_F(CallbackDeletionTest, ConfirmationOpenedByTheOKCallbackStaysOpen)
{
    static int confirmed = 0;
    confirmed = 0;
    GUI_ConfirmDialog::Create(
        "Really?", "CONFIRM_OK",
        [](unsigned long)
        {
            ++confirmed;
            GUI_ConfirmDialog::Create(
                "Are you sure?", "CONFIRM_OK", [](unsigned long) { ++confirmed; }, nullptr);
        },
        nullptr);
    GUI_ConfirmDialog* first = GUI_ConfirmDialog::PTheWindow;
    ASSERT_NE(first, nullptr);
    const RECT ok = first->POKButton->Rect;
    MoveMouse(ok.left + 5.0f, ok.top + 5.0f);
    EXPECT_TRUE(WM->CheckClick());
    EXPECT_EQ(confirmed, 1);
    GUI_ConfirmDialog* second = GUI_ConfirmDialog::PTheWindow;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(WM->Windows, std::vector<GUI_WindowBase*>{second});
    EXPECT_EQ(WM->ModalWindows, std::vector<GUI_WindowBase*>{second});
    EXPECT_EQ(second->Text, "Are you sure?");

    // Its cancel button closes it without calling the confirm callback.
    const RECT cancel = second->PCancelButton->Rect;
    MoveMouse(cancel.left + 5.0f, cancel.top + 5.0f);
    EXPECT_TRUE(WM->CheckClick());
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_TRUE(WM->ModalWindows.empty());
}
} // namespace
