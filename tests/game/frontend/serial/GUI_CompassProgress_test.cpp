// The compass tab in a window of its own, placed as the polls screen will place it: one turn
// marker per entry of the track at its place, labelled with its turn, its tooltip the quarter
// and the two leanings.
#include "GUI_CompassProgress.h"

#include "GUI_Tooltip.h"
#include "QVWindowsMode.h"
#include "SIM_CompassProgress.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stands in for the polls screen: a registered window whose one child is the tab.
class HostWindow : public GUI_WindowBase
{
public:
    HostWindow(float left, float top, float right, float bottom)
    {
        SetPosition(left, top, right, bottom);
        AddToGUI();
        PTab = new GUI_CompassProgress;
        PTab->SetPosition(left, top, right, bottom);
        PTab->Initialise();
        AddChild(PTab);
    }
    void Draw() override { DrawChildren(); }
    GUI_CompassProgress* PTab = nullptr;
};

class CompassTabTest : public qvtest::WindowsModeLoopTest
{
protected:
    void SetUp() override
    {
        WindowsModeLoopTest::SetUp();
        if (HasFatalFailure()) return;
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        Frame();
    }
    static std::vector<GUI_CompassTurn*> Markers(GUI_CompassProgress* tab)
    {
        std::vector<GUI_CompassTurn*> markers;
        for (GUI_WindowBase* child : tab->Children)
            if (auto* marker = dynamic_cast<GUI_CompassTurn*>(child)) markers.push_back(marker);
        return markers;
    }
};

TEST_F(CompassTabTest, OneLabelledMarkerPerTurnAtItsPlaceWithTheQuarterAndTheLeanings)
{
    SIM_GetCompassProgress()->Entries = {{0, 0.5f, 0.5f}, {3, 1.0f, 0.0f}, {4, 0.2f, 0.9f}};
    const float left = 100, top = 50;
    auto* host = new HostWindow(left, top, left + 800, top + 600);
    Frames(2);
    GUI_CompassProgress* tab = host->PTab;
    // A 600-pixel tab leaves a plot of 460, centred 10 pixels below the tab's middle.
    const RECT plot = tab->Plot.PlotRect;
    EXPECT_EQ(plot.right - plot.left, 460);
    EXPECT_EQ(plot.bottom - plot.top, 460);
    EXPECT_EQ((plot.left + plot.right) / 2, 500);
    EXPECT_EQ((plot.top + plot.bottom) / 2, 360);

    struct Expected
    {
        float X, Y;
        std::vector<std::string> Lines;
    };
    const Expected expected[] = {
        {500, 360, {"Quarter: 0", "Capitalism 0.00%", "Conservatism 0.00%"}},
        {static_cast<float>(plot.left),
         static_cast<float>(plot.top),
         {"Quarter: 3", "Socialism 100.00%", "Conservatism 100.00%"}},
        {plot.right - 460 * 0.2f,
         plot.top + 460 * 0.9f,
         {"Quarter: 4", "Capitalism 60.00%", "Liberalism 80.00%"}},
    };
    const std::vector<GUI_CompassTurn*> markers = Markers(tab);
    ASSERT_EQ(markers.size(), 3u);
    for (size_t i = 0; i < markers.size(); ++i)
    {
        SCOPED_TRACE(expected[i].Lines[0]);
        const RECT r = markers[i]->Rect;
        EXPECT_EQ(r.right - r.left, 32);
        EXPECT_EQ(r.bottom - r.top, 32);
        EXPECT_NEAR((r.left + r.right) * 0.5f, expected[i].X, 1.0f);
        EXPECT_NEAR((r.top + r.bottom) * 0.5f, expected[i].Y, 1.0f);
        EXPECT_EQ(markers[i]->PTooltip->Lines, expected[i].Lines);
    }
    EXPECT_EQ(markers[1]->Label, "3");
    Screenshot("compass_tab");

    // The tab shows the track as it was when it was built.
    SIM_GetCompassProgress()->Entries.push_back({5, 0.5f, 0.5f});
    Frames(2);
    EXPECT_EQ(Markers(tab).size(), 3u);
}

TEST_F(CompassTabTest, RestingOnAMarkerShowsOnlyItsTooltipAtOnce)
{
    SIM_GetCompassProgress()->Entries = {{1, 0.3f, 0.3f}, {2, 0.7f, 0.7f}};
    auto* host = new HostWindow(0, 0, 700, 700);
    Frames(2);
    const std::vector<GUI_CompassTurn*> markers = Markers(host->PTab);
    ASSERT_EQ(markers.size(), 2u);
    const RECT r = markers[1]->Rect;
    MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Frames(4); // no delay for turn markers
    EXPECT_GT(markers[1]->PTooltip->Fade, 0.0f);
    EXPECT_EQ(markers[0]->PTooltip->Fade, 0.0f);
}
} // namespace
