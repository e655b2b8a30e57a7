// The figures the polls show: the frame and tab widths per screen, the focus group's rows and which of a
// voter's groups its graph has room for, the tile grids' columns, the popularity circles and percentages in
// single precision, the change tiles' arrows, numbers and colours by the statistic's sense, and how much of a
// young game's line is drawn in full colour.
#include "GUI_Polls.h"
#include "GUI_PollsChangeStrip.h"
#include "GUI_PollsChanges.h"
#include "GUI_FocusGroup.h"
#include "GUI_FocusGroupGraph.h"
#include "GUI_PollsFocusGroup.h"
#include "GUI_PollsPolicies.h"
#include "GUI_PollsPopularity.h"
#include "GUI_PollsVoterTypes.h"
#include "SIM_SimValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
TEST(PollsFiguresTest, TheFrameAndTheTabsFollowTheScreensWidthAndHeight)
{
    struct Case
    {
        int ScreenWidth, ScreenHeight;
        int FrameWidth, FrameHeight, TabWidth;
    };
    const Case cases[] = {
        {1024, 768, 1024, 740, 154},  {1099, 768, 1024, 740, 169},   {1100, 768, 1024, 740, 170},
        {1279, 999, 1024, 740, 170},  {1280, 1000, 1240, 840, 170},  {1366, 768, 1240, 740, 170},
        {1599, 1199, 1240, 840, 170}, {1600, 1200, 1500, 1040, 170}, {1920, 1080, 1500, 840, 170},
    };
    for (const Case& c : cases)
    {
        const RECT f = GUI_Polls::FrameFor(c.ScreenWidth, c.ScreenHeight);
        EXPECT_EQ(f.right - f.left, c.FrameWidth) << c.ScreenWidth << "x" << c.ScreenHeight;
        EXPECT_EQ(f.bottom - f.top, c.FrameHeight) << c.ScreenWidth << "x" << c.ScreenHeight;
        EXPECT_EQ(f.left + f.right, c.ScreenWidth / 2 * 2) << "centred";
        EXPECT_EQ(GUI_Polls::TabWidthFor(c.ScreenWidth), c.TabWidth) << c.ScreenWidth;
    }
}

TEST(PollsFiguresTest, TheFocusGroupTakesTwoRowsOfFiguresFromAScreen840High)
{
    const struct
    {
        int ScreenHeight, Rows;
    } cases[] = {{768, 1}, {839, 1}, {840, 2}, {900, 2}, {999, 2}, {1000, 2}, {1080, 2}, {1200, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GUI_PollsFocusGroup::RowsFor(c.ScreenHeight), c.Rows) << c.ScreenHeight << " tall";
}

TEST(PollsFiguresTest,
     AVoterInMoreGroupsThanTheGraphHoldsKeepsTheSampledAndItsStrongestAndTheLastRowCountsTheRest)
{
    // The focus groups the windows make: the voter details' is 545 high over one row of figures;
    // the polls' is 133 less than the frame (740, 840 or 1040), over one row below 840 pixels of
    // screen and two from there.
    const struct
    {
        int PanelHeight, FigureRows, GraphHeight, StripRows;
    } panels[] = {
        {545, 1, 295, 10}, // voter details
        {607, 1, 357, 13}, // polls, 740-high frame, a screen under 840 high
        {607, 2, 257, 9},  // polls, 740-high frame, 840 to 999 high
        {707, 2, 357, 13}, // polls, 840-high frame
        {907, 2, 557, 21}, // polls, 1040-high frame
    };
    for (const auto& p : panels)
    {
        const int graph = GUI_FocusGroup::GraphHeight(p.PanelHeight, p.FigureRows);
        EXPECT_EQ(graph, p.GraphHeight) << p.PanelHeight << " over " << p.FigureRows;
        EXPECT_EQ(GUI_FocusGroupGraph::Rows(graph), p.StripRows) << p.PanelHeight << " over " << p.FigureRows;
    }
    // A row below the headings for each whole strip that fits there.
    const int tight[][2] = {{24, 0}, {25, 0}, {49, 0}, {50, 1}};
    for (const auto& t : tight)
        EXPECT_EQ(GUI_FocusGroupGraph::Rows(t[0]), t[1]) << t[0];

    const std::vector<float> fifteen = {0.9f,  0.2f, 0.5f, 0.1f, 0.7f,  0.3f, 0.3f, 0.8f,
                                        0.05f, 0.6f, 0.4f, 1.0f, 0.15f, 0.3f, 0.65f};
    const struct
    {
        std::vector<float> Strengths;
        int Rows;
        std::vector<int> Shown;
        int Kept = -1; // the focus group's own group
    } cases[] = {
        {{}, 10, {}},
        {{0.5f, 0.1f, 0.9f}, 3, {0, 1, 2}},            // as many as the rows: every one, in order
        {{0.5f, 0.1f, 0.9f, 0.3f}, 3, {0, 2}},         // one more: the strongest two and the count
        {fifteen, 10, {0, 2, 4, 7, 9, 10, 11, 14, 5}}, // the nine strongest, in the voter's order
        {fifteen, 13, {0, 1, 2, 4, 5, 6, 7, 9, 10, 11, 13, 14}},
        {{0.3f, 0.3f, 0.3f, 0.3f}, 3, {0, 1}}, // the earlier of two alike
        {{0.3f, 0.5f}, 1, {}},                 // one row: the count alone
        {{0.3f}, 0, {}},
        {{0.5f, 0.1f, 0.9f, 0.3f}, 3, {1, 2}, 1},         // the focus group's group and the strongest
        {fifteen, 10, {0, 2, 4, 7, 9, 10, 11, 14, 8}, 8}, // the weakest in place of the ninth strongest
        {{0.5f, 0.1f, 0.9f}, 3, {0, 1, 2}, 1},            // all fit: the voter's order
    };
    for (const auto& c : cases)
    {
        std::vector<int> expected = c.Shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(GUI_FocusGroupGraph::ShownMemberships(c.Strengths, c.Rows, c.Kept), expected)
            << c.Strengths.size() << " groups in " << c.Rows << " rows";
    }
}

TEST(PollsFiguresTest, PolicyTilesFollowTheScreenAndChangeTilesThePanel)
{
    const int screens[][2] = {{1024, 3}, {1279, 3}, {1280, 4}, {1499, 4}, {1500, 5}, {1920, 5}};
    for (const auto& s : screens)
        EXPECT_EQ(GUI_PollsPolicies::ColumnsFor(s[0]), s[1]) << "screen " << s[0];
    const int panels[][2] = {{1024, 3}, {1199, 3}, {1200, 4}, {1240, 4}, {1479, 4}, {1480, 5}, {1500, 5}};
    for (const auto& p : panels)
        EXPECT_EQ(GUI_PollsChanges::ColumnsFor(p[0]), p[1]) << "panel " << p[0];
}

TEST(PollsFiguresTest, TheCircleGrowsFromAnEvenSplitAndTakesTheColourOfItsBand)
{
    struct Case
    {
        float Popularity, Side;
        int Red, Green;
        const char* Percent;
    };
    const Case cases[] = {
        {0.5f, 48, 128, 128, ": 50%"},
        {0.0f, 100, 128, 32, ": 0%"},
        {1.0f, 100, 32, 128, ": 100%"},
        {0.33f, 48 + 0.34f * 52, 128, 32, ": 33%"},
        {0.66f, 48 + 0.32f * 52, 32, 128, ": 66%"},
        {0.34f, 48 + 0.32f * 52, 128, 128, ": 34%"},
        {0.999f, 48 + 0.998f * 52, 32, 128, ": 99%"},
        {0.29f, 48 + 0.42f * 52, 128, 32, ": 29%"}, // 0.29 x 100 in double is 28.99...
    };
    for (const Case& c : cases)
    {
        const GUI_PollsPopularity::Circle circle = GUI_PollsPopularity::CircleFor(c.Popularity);
        EXPECT_NEAR(circle.Side, c.Side, 1e-3f) << c.Popularity;
        EXPECT_EQ(circle.Colour.r, c.Red) << c.Popularity;
        EXPECT_EQ(circle.Colour.g, c.Green) << c.Popularity;
        EXPECT_EQ(circle.Colour.b, 32 + (c.Red == c.Green ? 96 : 0)) << c.Popularity;
        const std::string text = GUI_PollsPopularity::PopularityText(c.Popularity);
        ASSERT_GE(text.size(), std::string(c.Percent).size());
        EXPECT_EQ(text.substr(text.size() - std::string(c.Percent).size()), c.Percent) << c.Popularity;
    }
}

TEST(PollsFiguresTest, AChangeShowsItsArrowNumberAndColourBySense)
{
    constexpr int good = SIM_SimValue::DIRECTION_HIGHGOOD, bad = SIM_SimValue::DIRECTION_HIGHBAD,
                  neutral = SIM_SimValue::DIRECTION_NEUTRAL;
    struct Case
    {
        float Start, Now;
        int Direction;
        const char *Arrow, *Text;
        float Rotation;
        int Red, Green, Blue;
    };
    const Case cases[] = {
        {0.0f, 0.01f, good, "arrow_both.dds", "", 0, 0, 0, 0}, // exactly the threshold in float
        {0.0f, -0.01f, bad, "arrow_both.dds", "", 0, 0, 0, 0},
        {0.0f, 0.0101f, good, "arrow_white.dds", "+1.01%", 0, 15, 170, 15},
        {0.5f, 0.25f, good, "arrow_white.dds", "-25.00%", 180, 170, 15, 15},
        {0.5f, 0.75f, bad, "arrow_white.dds", "+25.00%", 0, 170, 15, 15},
        {0.5f, 0.25f, bad, "arrow_white.dds", "-25.00%", 180, 15, 170, 15},
        {0.5f, 0.25f, neutral, "arrow_white.dds", "-25.00%", 180, 24, 24, 24},
        {0.2f, 0.6f, neutral, "arrow_white.dds", "+40.00%", 0, 24, 24, 24},
    };
    for (const Case& c : cases)
    {
        const GUI_PollsChangeStrip::Change change =
            GUI_PollsChangeStrip::Describe(c.Start, c.Now, c.Direction);
        const std::string where = std::to_string(c.Start) + " -> " + std::to_string(c.Now);
        EXPECT_EQ(change.Arrow, c.Arrow) << where;
        EXPECT_EQ(change.Text, c.Text) << where;
        EXPECT_EQ(change.Rotation, c.Rotation) << where;
        EXPECT_EQ(change.Colour.r, c.Red) << where;
        EXPECT_EQ(change.Colour.g, c.Green) << where;
        EXPECT_EQ(change.Colour.b, c.Blue) << where;
        EXPECT_EQ(change.Colour.a, 255) << where;
    }
}

TEST(PollsFiguresTest, AYoungGamesLineIsFullOnlyInItsPlayedTurnsAndWholeFromTheTenth)
{
    const int cases[][2] = {{0, 1}, {1, 2}, {8, 9}, {9, 10}, {10, 10}, {32, 10}, {40, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(GUI_PollsVoterTypes::FullColourPoints(c[0]), c[1]) << "turn " << c[0];
}
} // namespace
