// The ready-made dialogs' sizes and layout, the please-wait bar's steps and its text set from
// another thread, measured with the game's fonts on a real device.
#include "../GUI_ToolkitDisplay.h"

#include "GTimer.h"
#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "app_game.h"
#include "GUI_ImageMessage.h"
#include "GUI_Message.h"
#include "GUI_PleaseWait.h"
#include "LibTextEngine.h"

#include <atomic>
#include <thread>

namespace
{
using guitest::ToolkitDisplayTest;

// The text engine measures with the font last set, so the font is chosen here on each call. The
// result stays a float: callers add their margin first and cut to a whole number afterwards, as
// rounding earlier could differ by a pixel.
float WrappedHeight(const std::string& text, float width)
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    return GetTextEngine()->GetWrappedHeight(text.c_str(), width);
}

// The literals join into one string without line breaks, so its lines come from wrapping alone. It
// has no space at the end; whoever repeats it must add one.
const std::string kLongText = "The cabinet has met and agreed that the measure should go ahead at once, "
                              "whatever the newspapers may write about it in the morning, and that every "
                              "minister will defend it in public.";

// Adds nothing to the fixture, but gives these tests a suite name of their own.
class DialogTest : public ToolkitDisplayTest
{
};

TEST_F(DialogTest, ConfirmationIs420WideAnd132HigherThanItsTextWithButtonsInTheClientCorners)
{
    // The second pass creates its dialog while the first is still open, which is what the window
    // count after the loop depends on.
    for (const std::string& text : {std::string("Quit?"), kLongText})
    {
        GUI_ConfirmDialog::Create(
            text, "CONFIRM_OK", [](unsigned long) {}, nullptr);
        GUI_ConfirmDialog* d = GUI_ConfirmDialog::PTheWindow;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Width, 420);
        EXPECT_EQ(d->Height, static_cast<int>(WrappedHeight(text, 348) + 132)) << text;
        EXPECT_EQ(d->Rect.left, (kWidth - 420) / 2);
        // The buttons are measured from ClientArea and not from the outer Rect, so a change to the
        // frame moves them along with it.
        const RECT c = d->ClientArea, ok = d->POKButton->Rect, cancel = d->PCancelButton->Rect;
        EXPECT_EQ(ok.right, c.right - 15);
        EXPECT_EQ(ok.bottom, c.bottom - 10);
        EXPECT_EQ(ok.right - ok.left, 145);
        EXPECT_EQ(cancel.left, c.left + 15);
        EXPECT_EQ(cancel.bottom, c.bottom - 10);
        EXPECT_EQ(d->POKButton->ClickSound, SOUND_HEAVYCLICK);
        EXPECT_EQ(d->Title, "OK");
        // Exact equality also shows on the second pass that the replaced dialog has left the modal
        // list.
        EXPECT_EQ(GUI_GetWindowManager()->ModalWindows, std::vector<GUI_WindowBase*>{d});
    }
    EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), 1u) << "a new confirmation replaces the open one";
}

TEST_F(DialogTest, MessageIsAtLeast400WideAndWiderForALongTitle)
{
    GUI_Message::Create("CONFIRM_OK", "Short.");
    EXPECT_EQ(GUI_Message::PTheWindow->Width, 400);
    EXPECT_EQ(GUI_Message::PTheWindow->Height, static_cast<int>(WrappedHeight("Short.", 400 - 52) + 95));

    const std::string title = "A title far too long to fit the smallest message box";
    GUI_Message::Create(title, kLongText);
    // The title is measured in its own larger font, so that font must be set before
    // GetStringLength.
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    const int expected = GetTextEngine()->GetStringLength(title.c_str()) + 104;
    // Without this the 400 minimum could decide the width, and the title rule would go untested.
    ASSERT_GT(expected, 400);
    EXPECT_EQ(GUI_Message::PTheWindow->Width, expected);
    EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), 1u);
}

TEST_F(DialogTest, ImageMessageIs700WideAnd40LowerWithoutAction)
{
    GUI_ImageMessage::Create("", "Title", "Short.", "CONFIRM_OK", [](unsigned long) {});
    // The height is copied now because the next Create puts another window in PTheWindow.
    const int withAction = GUI_ImageMessage::PTheWindow->Height;
    ASSERT_NE(GUI_ImageMessage::PTheWindow->PActionButton, nullptr);
    EXPECT_EQ(GUI_ImageMessage::PTheWindow->PActionButton->Rect.bottom,
              GUI_ImageMessage::PTheWindow->Rect.bottom - 10);
    GUI_ImageMessage::Create("", "Title", "Short.", "CONFIRM_OK", nullptr);
    GUI_ImageMessage* plain = GUI_ImageMessage::PTheWindow;
    EXPECT_EQ(plain->Width, 700);
    // 272 in all; the same message with an action button is 312.
    EXPECT_EQ(plain->Height, 56 + 16 + 200) << "the picture sets the height";
    EXPECT_EQ(withAction, plain->Height + 40);
    EXPECT_EQ(plain->PActionButton, nullptr);
    EXPECT_EQ(plain->Buttons.size(), 1u) << "the close icon only";
    EXPECT_EQ(plain->Title, "Title") << "not translated";

    std::string tall;
    // Four copies make the text taller than the 200 pixel picture, so the text decides the height.
    for (int i = 0; i < 4; ++i)
        tall += kLongText + " ";
    GUI_ImageMessage::Create("", "Title", tall, "", nullptr);
    EXPECT_GT(GUI_ImageMessage::PTheWindow->Height, 56 + 16 + 200);
}

// A clock the test moves by hand.
uint32_t gNow = 0;
// The first two functions return the same gNow in two widths, so both readings agree at every
// moment; the third is constant.
const GTimerClock kTestClock{[] { return gNow; }, [] { return uint64_t{gNow}; },
                             [] { return uint64_t{1000}; }};

TEST_F(DialogTest, PleaseWaitSitsAboveTheBottomAndItsBarStepsEvery30Milliseconds)
{
    // Set before Create so that the window sees only test time, and put back with nullptr at the
    // end so that later tests do not run on a stopped clock.
    GTimer::SetClock(&kTestClock);
    gNow = 1000;
    GUI_PleaseWait::Create();
    GUI_PleaseWait* w = GUI_PleaseWait::PTheWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Width, 660);
    EXPECT_EQ(w->Height, 128);
    EXPECT_EQ(w->Rect.bottom, kHeight - 20);
    EXPECT_EQ(w->Rect.left, (kWidth - 660) / 2);
    EXPECT_EQ(w->PCloseButton, nullptr);
    EXPECT_EQ(w->Text, "Please wait...");
    // Whole-number division: a bar 620 wide, say, gives cells of 17 that cover 612. The last cell
    // is therefore checked against 36 * cellWidth and not against the bar's right edge.
    const int cellWidth = (w->BarRect.right - w->BarRect.left) / 36;
    EXPECT_EQ(w->Cells[0].left, w->BarRect.left + 1);
    EXPECT_EQ(w->Cells[35].right, w->BarRect.left + 36 * cellWidth - 1);

    struct Step
    {
        uint32_t Ms; // clock moved before the frame
        int Cell;
    };
    // The bar moves only when more than 30 ms have passed since its last step: 30 is too few, 31
    // moves it. The last frame comes 61 ms after a step and still advances one cell, so a late
    // frame does not catch up.
    const Step steps[] = {{30, 0}, {1, 1}, {30, 1}, {31, 2}};
    for (const Step& s : steps)
    {
        gNow += s.Ms;
        w->Draw();
        EXPECT_EQ(w->CurrentCell, s.Cell) << "after " << s.Ms << " ms";
    }
    w->CurrentCell = 35;
    gNow += 31;
    w->Draw();
    EXPECT_EQ(w->CurrentCell, 0) << "wraps to the first cell";
    GUI_PleaseWait::Close();
    EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
    GTimer::SetClock(nullptr);
}

TEST_F(DialogTest, PleaseWaitTextSetFromAnotherThreadWhileItOpensAndCloses)
{
    std::atomic<bool> stop{false};
    // The worker calls SetText with no regard to whether a window exists, so the calls fall
    // before, during and after Create and Close on the main thread.
    std::thread worker(
        [&stop]
        {
            int n = 0;
            while (!stop)
                GUI_PleaseWait::SetText("Checking for updates " + std::to_string(++n));
        });
    for (int i = 0; i < 1000; ++i)
    {
        GUI_PleaseWait::Create();
        if (i % 100 == 0) GUI_PleaseWait::PTheWindow->Draw();
        GUI_PleaseWait::Close();
    }
    stop = true;
    // The join comes before the final checks and before stop goes out of scope, since the worker
    // reads it by reference; destroying a thread that is still joinable would end the program.
    worker.join();
    EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
}
} // namespace
