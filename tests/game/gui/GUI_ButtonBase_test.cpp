// The click road of buttons (feature switches, tutorial, sound, callback), hover, hold to
// repeat, check boxes, toggles and the close icon.
#include "GUI_CheckButton.h"
#include "GUI_Cursor.h"
#include "GUI_IconButton.h"
#include "GUI_TestWindows.h"
#include "GUI_ToggleButton.h"
#include "GUI_Tooltip.h"

namespace
{
using guitest::LogWindow;
using guitest::PlainButton;

// Drives buttons by direct calls, through a window's button list and through the window manager,
// then checks what each click reached: the callback, the sound log or the tutorial's pending name.
// Callbacks append their argument to the shared Calls list, which SetUp empties. The table tests
// run SetUp and TearDown again for each row, so allowed names, sounds and calls from one row do
// not count in the next.
constexpr RECT kButton{10, 10, 110, 50};

// Global because the callback is a plain function that receives only its number, with no test
// object to write to.
std::vector<unsigned long> Calls;
void Record(unsigned long arg)
{
    Calls.push_back(arg);
}

class ButtonTest : public guitest::ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        Calls.clear();
    }
};

struct RoadCase
{
    const char* Name;
    bool Allowed; // the allowed list names the button
    bool Enabled;
    bool Silent;
    bool Callback;
    bool Notified; // the tutorial's pending name was cleared
    const char* Sound;
    // The expected number of callbacks; inside the test, plain Calls is the recorded list and
    // c.Calls is this count.
    size_t Calls;
};

TEST_F(ButtonTest, ClickRoad)
{
    // The rows stop the road at different points. A refused name or a disabled button leaves
    // tutorial, sound and callback untouched; silent drops only the sound; a null callback drops
    // the sound too, although the tutorial is still told.
    const RoadCase cases[] = {
        {"a name outside the allowed list", false, true, false, true, false, "", 0},
        {"disabled", true, false, false, true, false, "", 0},
        {"silent", true, true, true, true, true, "", 1},
        {"no callback: tutorial only", true, true, false, false, true, "", 0},
        {"the whole road", true, true, false, true, true, "#2@1.0", 1},
    };
    for (const RoadCase& c : cases)
    {
        // The fixture has already run SetUp once, and its TearDown follows the last row's, so both
        // must tolerate being called twice in a row.
        SetUp();
        // "OTHER" is needed to refuse the button: an empty allowed list would let every name
        // through.
        GUI_GetFeatureManager()->AddAllowedButton(c.Allowed ? "OK_BUTTON" : "OTHER");
        GUI_GetTutorial()->PendingNotificationName = "OK_BUTTON";
        PlainButton button(kButton, c.Callback ? Record : nullptr, 7);
        button.Name = "OK_BUTTON";
        button.BEnabled = c.Enabled;
        button.BSilent = c.Silent;
        button.ClickSound = SOUND_HEAVYCLICK;
        // Offered directly, not through a list: the road itself refuses.
        EXPECT_TRUE(button.CheckClick(20, 20)) << c.Name;
        EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName.empty(), c.Notified) << c.Name;
        EXPECT_EQ(Joined(Sounds), c.Sound) << c.Name;
        EXPECT_EQ(Calls.size(), c.Calls) << c.Name;
        // Guards the index, as three of the rows expect no call at all.
        if (!Calls.empty())
        {
            EXPECT_EQ(Calls[0], 7u) << c.Name;
        }
        // The point lies outside kButton (x 10 to 110, y 10 to 50). The result therefore tells
        // whether the button was hit, not whether anything ran: the refused rows above still
        // return true.
        EXPECT_FALSE(button.CheckClick(200, 200)) << c.Name;
        TearDown();
    }
}

TEST_F(ButtonTest, TheListOffersClicksOnlyToVisibleEnabledButtonsButProcessesAll)
{
    auto* window = new LogWindow("w", RECT{0, 0, 300, 300});
    // All three share one rectangle, so (20, 20) hits each of them; the arguments 1, 2 and 3
    // reveal which one took the click.
    auto* hidden = new PlainButton(kButton, Record, 1);
    auto* disabled = new PlainButton(kButton, Record, 2);
    auto* shown = new PlainButton(kButton, Record, 3);
    hidden->BVisible = false;
    disabled->BEnabled = false;
    for (auto* b : {hidden, disabled, shown})
        window->AddButton(b);
    EXPECT_EQ(shown->POwner, window);
    MoveMouse(20, 20);
    // The qualified name runs the list's own version, bypassing any override in the window
    // classes.
    EXPECT_TRUE(window->GUIButtonList::CheckClick());
    EXPECT_EQ(Calls, std::vector<unsigned long>{3});

    NewFrame();
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
    disabled->SetRawTooltip("help", 0);
    GetInput()->StillFrames = 1;
    window->GUIButtonList::ProcessInput();
    EXPECT_EQ(hidden->State, 1) << "hidden buttons are processed too";
    EXPECT_EQ(disabled->State, 0) << "a disabled button does not highlight";
    EXPECT_GT(disabled->PTooltip->Fade, 0) << "but its tooltip fades in";
    EXPECT_EQ(GUI_GetCursor()->CursorStyle, GUI_Cursor::CURSOR_HAND);

    // The pointer is still over the button at (20, 20), so only the claim can keep it from
    // highlighting.
    GetInput()->BMouseClaimed = true; // a window above took the mouse
    window->GUIButtonList::ProcessInput();
    EXPECT_EQ(shown->State, 0);

    window->AddButton(nullptr);
    EXPECT_EQ(window->Buttons.size(), 3u);
    EXPECT_EQ(Boxes.Boxes.size(), 1u) << "a null button is reported";
    delete disabled; // takes itself out of the list
    EXPECT_EQ(window->Buttons.size(), 2u);
}

TEST_F(ButtonTest, HoldButtonCallsBackEveryDrawnFrameWhileHeldOver)
{
    GUI_IconHoldButton hold("", Record, 5);
    hold.SetPosition(10, 10, 50, 50);
    MoveMouse(20, 20);
    GetInput()->BLeftDown = true;
    hold.CheckClick(20, 20);
    EXPECT_EQ(Calls.size(), 1u) << "the click itself";
    hold.Draw();
    hold.Draw();
    EXPECT_EQ(Calls.size(), 3u);
    EXPECT_TRUE(Sounds.size() == 1) << "repeats are silent";

    MoveMouse(100, 100); // left the button
    // Drawing once with the pointer outside ends the hold. Coming back with the mouse button still
    // down does not resume it; that takes a new click.
    hold.Draw();
    MoveMouse(20, 20);
    hold.Draw();
    EXPECT_EQ(Calls.size(), 3u);

    hold.CheckClick(20, 20);
    // The click just made brought the count to 4, and the draw after the release must not add a
    // fifth.
    GetInput()->BLeftDown = false; // released
    hold.Draw();
    EXPECT_EQ(Calls.size(), 4u);

    // A refused click starts no repeats, which would skip the feature check.
    GUI_GetFeatureManager()->AddAllowedButton("OTHER");
    GetInput()->BLeftDown = true;
    hold.CheckClick(20, 20);
    hold.Draw();
    EXPECT_EQ(Calls.size(), 4u);
}

struct BoxCase
{
    const char* Name;
    float X, Y;
    bool Enabled;
    bool Allowed;
    // What CheckClick returns. A disabled or refused box still takes a click inside it, so true
    // here does not mean the box flipped.
    bool Taken;
    bool Checked;
    size_t Calls;
};

TEST_F(ButtonTest, CheckBoxReactsOnlyInsideItsBoxAndFlipsOnlyWhenTheClickGoesThrough)
{
    // The box is 34 pixels centred at (left + 37, top + 21): x 30..63, y 14..47 here.
    const BoxCase cases[] = {
        {"inside the box", 40, 30, true, true, true, true, 1},
        {"the box's first pixel", 30, 14, true, true, true, true, 1},
        {"just right of the box", 64, 30, true, true, false, false, 0},
        {"on the label", 150, 30, true, true, false, false, 0},
        {"disabled", 40, 30, false, true, true, false, 0},
        {"refused by the feature switches", 40, 30, true, false, true, false, 0},
    };
    for (const BoxCase& c : cases)
    {
        SetUp();
        if (!c.Allowed) GUI_GetFeatureManager()->AddAllowedButton("OTHER");
        GUI_CheckButton box("CONFIRM_OK", Record, 1);
        // Left and top of 10 put the box's centre at (47, 31). Half of 34 is 17, so its first
        // pixel is (30, 14) and x = 64 is the first column to the right of it.
        box.SetPosition(10, 10, 300, 52);
        box.BEnabled = c.Enabled;
        EXPECT_EQ(box.CheckClick(c.X, c.Y), c.Taken) << c.Name;
        EXPECT_EQ(box.BChecked, c.Checked) << c.Name;
        EXPECT_EQ(Calls.size(), c.Calls) << c.Name;
        TearDown();
    }
}

TEST_F(ButtonTest, ToggleFlipsOnlyWhenTheClickGoesThrough)
{
    GUI_ToggleButton toggle("", Record, 0);
    toggle.SetPosition(10, 10, 50, 50);
    // Click() takes no coordinates, so no hit test is involved. The second call, on the disabled
    // toggle, must neither flip BOn back to false nor add a callback.
    toggle.Click();
    EXPECT_TRUE(toggle.BOn);
    toggle.BEnabled = false;
    toggle.Click();
    EXPECT_TRUE(toggle.BOn);
    EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(ButtonTest, CloseIconDeletesItsOwnerWithoutFeatureCheckOrTutorial)
{
    // This list would refuse "CLOSE" on an ordinary button, so the deletion below shows that the
    // check is skipped. The pending name set next would be cleared if the tutorial were told.
    GUI_GetFeatureManager()->AddAllowedButton("OTHER");
    GUI_GetTutorial()->PendingNotificationName = "CLOSE";
    auto* window = new LogWindow("owner", RECT{0, 0, 300, 300});
    auto* close = new GUI_CloseButton;
    close->Name = "CLOSE";
    close->SetPosition(10, 10, 74, 74);
    window->AddButton(close);
    MoveMouse(20, 20);
    // The window is deleted during this call, so its pointer must not be used afterwards; the log
    // text is what remains to check.
    EXPECT_TRUE(GUI_GetWindowManager()->CheckClick());
    EXPECT_EQ(TakeLog(), "click owner, delete owner");
    EXPECT_EQ(Joined(Sounds), "#0@1.0");
    EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "CLOSE");

    // Never added to a window, so it has no owner to delete.
    GUI_CloseButton orphan;
    orphan.Click(); // reported, deletes nothing
    EXPECT_EQ(Boxes.Boxes.size(), 1u);
}

// Only a click on the window whose name is pending clears it: "OTHER" leaves "MAP" waiting, and
// the window named "MAP" then empties it.
TEST_F(ButtonTest, WindowClickTellsTheTutorialItsName)
{
    GUI_GetTutorial()->PendingNotificationName = "MAP";
    LogWindow other("OTHER", kButton);
    other.Click();
    EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "MAP");
    LogWindow map("MAP", kButton);
    map.Click();
    EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "");
}
} // namespace
