// Tooltips: fading by frames, the delay, clamping to the screen, wrapping at 240 pixels and
// one tooltip per frame, measured with the game's fonts.
#include "../GUI_ToolkitDisplay.h"

#include "app_game.h"
#include "GUI_Tooltip.h"
#include "LibTextEngine.h"

namespace
{
class TooltipTest : public guitest::ToolkitDisplayTest
{
protected:
    // One frame of a hovered (or not) widget: ping, enrol, draw the list.
    static float Frame(GUI_Tooltip& t, bool pinged)
    {
        // The ping has to come before Draw, since it raises the fade that decides whether the
        // tooltip enrols.
        if (pinged) t.Ping(true);
        t.Draw();
        // Read before DrawAll, which empties the list.
        const bool enrolled = !GUI_Tooltip::DrawList.empty();
        GUI_Tooltip::DrawAll(false);
        return enrolled ? t.Alpha : 0.0f;
    }
};

TEST_F(TooltipTest, WaitsForItsDelayUnlessForced)
{
    GUI_Tooltip t("Help", 60);
    // The rest has to be longer than the delay: 60 still frames are not enough for a delay of 60,
    // but 61 are.
    GetInput()->StillFrames = 60;
    t.Ping(false);
    EXPECT_EQ(t.Fade, 0);
    GetInput()->StillFrames = 61;
    t.Ping(false);
    EXPECT_EQ(t.Fade, 0.25f);
    // The frame the pointer jumps onto the widget still counts the rest before the jump.
    GUI_Tooltip jumped("Help", 60);
    GetInput()->BLeftAnchor = true;
    jumped.Ping(false);
    EXPECT_EQ(jumped.Fade, 0) << "no flash after a jump";
    GUI_Tooltip forced("Help", 60);
    // No rest at all, and the jump flag is still set: forcing overrides both.
    GetInput()->StillFrames = 0;
    forced.Ping(true);
    EXPECT_EQ(forced.Fade, 0.25f);
    GetInput()->BLeftAnchor = false;
}

TEST_F(TooltipTest, FadesInOverEightFramesStaysOpaqueFourAndFadesOutOverEight)
{
    // A ping adds 0.25 and a draw takes 0.125 off, so a hovered tooltip gains 0.125 a frame. The
    // opacity is the fade before the draw, held to 1: the first frame shows 0.25 and leaves 0.125,
    // and the seventh reaches 1. All steps are eighths, which floats hold exactly, so the lists
    // can be compared for equality.
    GUI_Tooltip t("Help", 0);
    std::vector<float> in;
    // The fade first reaches 1.5 in the eleventh frame; the twelfth would come to 1.625 and so
    // proves the cap.
    for (int i = 0; i < 12; ++i)
        in.push_back(Frame(t, true));
    const std::vector<float> expectedIn = {0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(in, expectedIn);
    EXPECT_EQ(t.Fade, 1.375f) << "capped at 1.5 before each draw";
    std::vector<float> out;
    // From 1.375 the fade passes 1.25, 1.125 and 1, giving four opaque frames before the opacity
    // falls. The thirteenth frame shows that it stays at 0.
    for (int i = 0; i < 13; ++i)
        out.push_back(Frame(t, false));
    const std::vector<float> expectedOut = {1,    1,      1,     1,      0.875f, 0.75f, 0.625f,
                                            0.5f, 0.375f, 0.25f, 0.125f, 0,      0};
    EXPECT_EQ(out, expectedOut);
}

TEST_F(TooltipTest, IsClampedToTheScreen)
{
    struct Case
    {
        const char* Name;
        float X, Y;
        bool AtRight, AtBottom;
        int Left, Top; // when not at an edge
    };
    const Case cases[] = {
        {"inside", 100, 100, false, false, 100, 100}, {"right", 1020, 100, true, false, 0, 100},
        {"bottom", 100, 760, false, true, 100, 0},    {"left", -50, 100, false, false, 0, 100},
        {"top", 100, -50, false, false, 100, 0},
    };
    for (const Case& c : cases)
    {
        GUI_Tooltip t("A tooltip", 0);
        t.ReCalcPosition(c.X, c.Y);
        // At the far edges the right or bottom side is compared, because the left or top depends
        // on the text's size in the font. The zeros in those table rows are not read.
        if (c.AtRight)
            EXPECT_EQ(t.Rect.right, kWidth) << c.Name;
        else
            EXPECT_EQ(t.Rect.left, c.Left) << c.Name;
        if (c.AtBottom)
            EXPECT_EQ(t.Rect.bottom, kHeight) << c.Name;
        else
            EXPECT_EQ(t.Rect.top, c.Top) << c.Name;
    }
}

TEST_F(TooltipTest, WrapsAt240PixelsAndIsAsWideAsTheWidestLinePlus8)
{
    const std::string shortText = "Income tax";
    const std::string longText = "Raising this tax brings in more money but angers the middle classes, who "
                                 "notice every penny of it on their pay slips.";
    // The text engine measures in the current font, so the font is set before each expected width
    // is worked out.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    GUI_Tooltip t(shortText.c_str(), 0);
    t.Calculate();
    EXPECT_EQ(t.Width, text->GetStringLength(shortText.c_str()) + 6 + 8);
    // Kept now, because SetText replaces the text this height belongs to.
    const int oneLine = t.Height;

    t.SetText(longText.c_str()); // a new text is measured again
    // SetText only marks the old size as stale; the new one is there once ReallyDraw has run.
    EXPECT_FALSE(t.BCalculated);
    t.Ping(true);
    t.ReallyDraw();
    EXPECT_TRUE(t.BCalculated);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    EXPECT_EQ(t.Width, static_cast<int>(text->GetMaxWrapWidth(longText.c_str(), 240) + 8));
    EXPECT_LE(t.Width, 248);
    EXPECT_GT(t.Height, 2 * oneLine - 8);
    // ReallyDraw was called directly, outside DrawAll, so any text it queued is dropped here.
    GetTextEngine()->ClearTextQueue();
}

TEST_F(TooltipTest, ShowsOnlyTheFirstTooltipThatDrawsEachFrame)
{
    GUI_Tooltip first("First", 0), second("Second", 0);
    first.Ping(true);
    second.Ping(true);
    first.Draw();
    second.Draw();
    GUI_Tooltip::DrawAll(false);
    // The ping's 0.25 less the 0.125 of one draw.
    EXPECT_EQ(first.Fade, 0.125f);
    EXPECT_EQ(second.Fade, 0.25f) << "not drawn, so it keeps its fade";
    // The whole list is emptied, including the tooltip that was passed over, so it must call Draw
    // again to be shown.
    EXPECT_TRUE(GUI_Tooltip::DrawList.empty());
    ASSERT_EQ(GUI_Tooltip::Shown.size(), 1u) << "only the drawn one is recorded as shown";
    EXPECT_EQ(GUI_Tooltip::Shown[0].Text, "First");
    EXPECT_EQ(GUI_Tooltip::Shown[0].Box.left, first.Rect.left);

    second.Draw();
    {
        // Destroyed at the end of this block while still enrolled. It has to take itself off the
        // list, or DrawAll would reach a dead object.
        GUI_Tooltip gone("Gone", 0);
        gone.Ping(true);
        gone.Draw();
    }
    EXPECT_EQ(GUI_Tooltip::DrawList.size(), 1u) << "a deleted tooltip leaves the list";
    GUI_Tooltip::DrawAll(true);
    ASSERT_EQ(GUI_Tooltip::Shown.size(), 1u);
    EXPECT_EQ(GUI_Tooltip::Shown[0].Text, "Second") << "each frame records afresh";
    // Nothing has called Draw since the last DrawAll, so the list is empty and the previous record
    // must still be cleared.
    GUI_Tooltip::DrawAll(true);
    EXPECT_TRUE(GUI_Tooltip::Shown.empty()) << "a frame that shows none records none";
}
} // namespace
