// The achievements screen's panel on the common screen sizes: its size, its place and the
// columns of tiles it holds.
#include "GUI_Achievements.h"

#include <gtest/gtest.h>

namespace
{
TEST(AchievementsLayoutTest, ThePanelAndItsColumnsFollowTheScreen)
{
    struct Case
    {
        int ScreenW, ScreenH;
        int PanelW, PanelH, Columns;
    };
    const Case cases[] = {
        {1024, 768, 1024, 764, 2},  // the smallest screen: the short panel across it
        {1366, 768, 1110, 764, 2},  // 256 pixels of backdrop left and right together
        {1280, 1024, 1024, 924, 2}, // tall enough for a second band, not a third
        {1680, 1050, 1536, 924, 3}, // the first width with three columns
        {1679, 1050, 1423, 924, 2}, // just below it
        {1920, 1080, 1536, 924, 3},  {1920, 1183, 1536, 924, 3}, // 100 + 924 + 160 do not fit yet
        {1920, 1200, 1536, 1084, 3},                             // three columns of rows in the tallest panel
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ScreenW) + "x" + std::to_string(c.ScreenH));
        const RECT panel = GUI_Achievements::PanelFor(c.ScreenW, c.ScreenH);
        EXPECT_EQ(panel.right - panel.left, c.PanelW);
        EXPECT_EQ(panel.bottom - panel.top, c.PanelH);
        // Centred; an odd width loses its half pixel on each side.
        EXPECT_NEAR((panel.left + panel.right) * 0.5, c.ScreenW / 2, 0.5);
        EXPECT_NEAR((panel.top + panel.bottom) * 0.5, c.ScreenH / 2, 0.5);
        EXPECT_EQ(GUI_Achievements::ColumnsFor(c.ScreenW), c.Columns);
    }
}
} // namespace
