// The statistic and situation details windows without a display: the layout for each screen size,
// the change markers under the graph's points, the situation's levels and cost, and a null subject.
#include "GUI_DetailsFixture.h"

#include "GTranslation.h"
#include "GUI_EffectsList.h"
#include "GUI_IconButton.h"
#include "GUI_NeuronGraph.h"
#include "GUI_TimelineCollection.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using detailstest::DetailsTest;

// Collects the markers in the order of the window's children. The checks below use the index as
// the number of turns back, so they also depend on the window adding its markers from newest to
// oldest.
std::vector<GUI_TimelineCollection*> Markers(GUI_WindowBase* window)
{
    std::vector<GUI_TimelineCollection*> markers;
    for (GUI_WindowBase* child : window->Children)
        if (auto* marker = dynamic_cast<GUI_TimelineCollection*>(child)) markers.push_back(marker);
    return markers;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

class DetailsWindowsTest : public DetailsTest
{
protected:
    // The turn and the current mission are globals. They are put back before the base class cleans
    // up, because one test points PCurrent at a mission on its own stack, which is gone by now.
    void TearDown() override
    {
        SIM_GetGameplay()->CurrentTurn = 0;
        SIM_GetMissions()->PCurrent = SavedMission;
        DetailsTest::TearDown();
    }
    // Taken when the fixture is constructed, before a test body can replace the current mission.
    SIM_Mission* SavedMission = SIM_GetMissions()->PCurrent;
};

// One screen size with the panel it must produce, and whether there is room for the picture and
// for the change markers.
struct Layout
{
    int ScreenWidth, ScreenHeight;
    int PanelWidth, PanelHeight;
    bool Picture, Markers;
};
// The rows cover all four combinations. Here the picture appears with the wider 1240 panel and the
// markers with the taller 820 panel, so the two depend on different sides of the screen.
const Layout kLayouts[] = {
    {1024, 768, 1024, 740, false, false},
    {1366, 768, 1240, 740, true, false},
    {1024, 900, 1024, 820, false, true},
    {1920, 1080, 1240, 820, true, true},
};

// Marker k stands under graph point k, k turns back; point 0 (the current value) is the right edge.
void ExpectMarkersUnderPoints(GUI_WindowBase* window, const GUI_NeuronGraph* graph, const SIM_Neuron* neuron,
                              int turn)
{
    const std::vector<GUI_TimelineCollection*> markers = Markers(window);
    ASSERT_EQ(markers.size(), 33u);
    // Thirty-three points have 32 gaps between them. A graph 960 wide gives steps of 30, so marker
    // 2 is centred 60 pixels left of the right edge and marker 32 stands at the left edge.
    const float step = Width(graph->Rect) / 32.0f;
    for (int k = 0; k < 33; ++k)
    {
        const GUI_TimelineCollection* m = markers[static_cast<size_t>(k)];
        // Marker positions are whole pixels while the step may not be: a width of 1180 gives
        // 36.875. Half a pixel of tolerance covers the rounding.
        EXPECT_NEAR((m->Rect.left + m->Rect.right) / 2.0f, graph->Rect.right - k * step, 0.5f) << k;
        // The pile's first place; the pile's own rectangle grows upwards over its markers.
        EXPECT_EQ(m->Home.top, graph->Rect.bottom) << k;
        EXPECT_EQ(Height(m->Home), 40);
        // The turn is not clamped at 0. In a game at turn 7, marker 32 carries turn -25.
        EXPECT_EQ(m->Turn, turn - k);
        EXPECT_EQ(m->PNeuron, neuron);
    }
}

TEST_F(DetailsWindowsTest, TheStatisticPanelPictureAndMarkersFollowTheScreenSize)
{
    // The range of -2 to 3 differs from the usual 0 to 1, so a graph that ignored the statistic's
    // own limits would fail below.
    SIM_SimValue* gdp = AddStatistic("GDP", -2, 3);
    SIM_GetGameplay()->CurrentTurn = 40;
    for (const Layout& l : kLayouts)
    {
        SCOPED_TRACE(std::to_string(l.ScreenWidth) + "x" + std::to_string(l.ScreenHeight));
        // The size must be set before the window is created, as the layout is checked straight
        // afterwards without any resize.
        Screen(l.ScreenWidth, l.ScreenHeight);
        GUI_SimValueDetails::Create(gdp);
        GUI_SimValueDetails* window = GUI_SimValueDetails::PTheWindow;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Width(window->PanelRect), l.PanelWidth);
        EXPECT_EQ(Height(window->PanelRect), l.PanelHeight);
        // Equal margins make left plus right the screen width; comparing the sum avoids halving an
        // odd number.
        EXPECT_EQ(window->PanelRect.left + window->PanelRect.right, l.ScreenWidth) << "centred";
        EXPECT_EQ(window->BWide, l.Picture);
        EXPECT_EQ(window->DescriptionRect.left, window->PanelRect.left + (l.Picture ? 148 : 20));
        const GUI_NeuronGraph* graph = window->PGraph;
        EXPECT_EQ(graph->HistoryLength, 33);
        EXPECT_FLOAT_EQ(graph->Minimum, -2) << "the statistic's own range";
        EXPECT_FLOAT_EQ(graph->Maximum, 3);
        // The width is rounded down to a multiple of 10 after taking 60 from the panel. The three
        // checks leave one value for each panel: 960 for 1024 and 1180 for 1240.
        EXPECT_EQ(Width(graph->Rect) % 10, 0);
        EXPECT_LE(Width(graph->Rect), l.PanelWidth - 60);
        EXPECT_GT(Width(graph->Rect), l.PanelWidth - 70);
        EXPECT_EQ(Height(graph->Rect), l.Markers ? 220 : 170);
        // With markers the lists start 50 below the graph, which clears the 40-pixel marker row
        // and leaves a gap of 10.
        EXPECT_EQ(window->PInfluences->Rect.top, graph->Rect.bottom + (l.Markers ? 50 : 20));
        EXPECT_EQ(window->PInfluences->Type, GUI_EffectsList::INPUTS);
        EXPECT_EQ(window->PEffects->Type, GUI_EffectsList::OUTPUTS);
        if (l.Markers)
            ExpectMarkersUnderPoints(window, graph, gdp, 40);
        else
            EXPECT_TRUE(Markers(window).empty());
        EXPECT_EQ(window->PCloseButton->Name, "SIM_QUIT");
        // Closing here makes the next size build a new window, and the static pointer must be
        // cleared along with it.
        GUI_SimValueDetails::Close(0);
        EXPECT_EQ(GUI_SimValueDetails::PTheWindow, nullptr);
    }
}

TEST_F(DetailsWindowsTest, TheSituationLaysOutItsGraphAndKeyAndMarksItsInnerGraphsPoints)
{
    SIM_Situation* smog = AddSituation("Smog");
    SIM_GetGameplay()->CurrentTurn = 7;
    for (const Layout& l : kLayouts)
    {
        SCOPED_TRACE(std::to_string(l.ScreenWidth) + "x" + std::to_string(l.ScreenHeight));
        Screen(l.ScreenWidth, l.ScreenHeight);
        GUI_SituationDetails::Create(smog);
        GUI_SituationDetails* window = GUI_SituationDetails::PTheWindow;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Width(window->PanelRect), l.PanelWidth);
        EXPECT_EQ(Height(window->PanelRect), l.PanelHeight);
        const RECT d = window->DescriptionRect, p = window->PanelRect;
        if (l.Picture)
            EXPECT_EQ(d.left, p.left + 148);
        else // below the close icon, to the panel's edge
        {
            EXPECT_EQ(d.left, p.left + 20);
            EXPECT_EQ(d.top, p.top + 74);
            EXPECT_EQ(d.right, p.right - 20);
        }
        const GUI_SituationGraph* outer = window->PGraph;
        const GUI_NeuronGraph* inner = outer->PGraph;
        EXPECT_EQ(Height(outer->Rect), l.Markers ? 240 : 190);
        EXPECT_EQ(inner->Rect.left, outer->Rect.left + 15);
        // The inner graph gives up 200 pixels for the key and margins, and the integer division
        // drops the last digit: an outer width of 965 would give 760.
        EXPECT_EQ(Width(inner->Rect), (Width(outer->Rect) - 200) / 10 * 10);
        EXPECT_EQ(outer->StartBox.left, inner->Rect.right + 20);
        EXPECT_EQ(outer->StopBox.top, inner->Rect.top + 90);
        EXPECT_EQ(inner->HistoryLength, 33);
        // The markers line up with the inner graph's points, not with the outer frame, which is
        // wider and starts 15 pixels further left.
        if (l.Markers)
            ExpectMarkersUnderPoints(window, inner, smog, 7);
        else
            EXPECT_TRUE(Markers(window).empty());
        GUI_SituationDetails::Close(0);
    }
}

TEST_F(DetailsWindowsTest, LevelsLieOnTheCurvesScaleAndTheCostShowsOnlyWhenAboveZeroInTheMissionsMoney)
{
    SIM_Mission mission;
    mission.currency = "$";
    SIM_GetMissions()->PCurrent = &mission;
    // The height follows (level - min) / (max - min) x 170. For a range of -1 to 1 the level 0.6
    // is at 1.6 / 2 x 170 = 136 and 0.4 at 1.4 / 2 x 170 = 119.
    struct Case
    {
        float Min, Max;
        float StartAbove, StopAbove; // pixels above the inner graph's bottom
    } const cases[] = {
        {0, 1, 102, 68}, // 0.6 and 0.4 of 170 pixels
        {-1, 1, 136, 119},
    };
    for (const Case& c : cases)
    {
        SIM_Situation* smog = AddSituation("Smog", c.Min, c.Max);
        smog->StartThreshold = 0.6f;
        smog->StopThreshold = 0.4f;
        GUI_SituationDetails::Create(smog);
        const GUI_SituationGraph* graph = GUI_SituationDetails::PTheWindow->PGraph;
        // The expected pixels hold only for an inner graph 170 high, so another height stops the
        // test before the levels are compared.
        ASSERT_EQ(Height(graph->PGraph->Rect), 170);
        EXPECT_FLOAT_EQ(graph->PGraph->Rect.bottom - graph->LevelY(0.6f), c.StartAbove) << c.Min;
        EXPECT_FLOAT_EQ(graph->PGraph->Rect.bottom - graph->LevelY(0.4f), c.StopAbove) << c.Min;
        EXPECT_TRUE(graph->CostLine.empty()) << "costs nothing";
    }

    SIM_Situation* strike = AddSituation("Strike");
    // Equal costs at both ends keep the cost from depending on the situation's current value.
    strike->Finance.CostAt0 = strike->Finance.CostAt1 = 1500;
    ASSERT_GT(strike->GetCost(), 0);
    GUI_SituationDetails::Create(strike);
    // The expected text is built from the same translation and the same money format as the window
    // uses, so it holds in any language and only the composition is checked.
    EXPECT_EQ(GUI_SituationDetails::PTheWindow->PGraph->CostLine,
              std::string(GTranslation::GetString("SITUATION_COST")) + ": " +
                  mission.GetGUIAmount(strike->GetCost()));
    EXPECT_EQ(GUI_SituationDetails::PTheWindow->PCloseButton->Name, "SITUATION_CLOSE");
    EXPECT_EQ(GUI_BaseElement::GetByName("SITUATION_GRAPH"), GUI_SituationDetails::PTheWindow->PGraph);
}

TEST_F(DetailsWindowsTest, OpeningAnotherReplacesTheWindowAndANullSubjectIsReportedAndOpensNothing)
{
    SIM_SimValue* gdp = AddStatistic("GDP");
    SIM_SimValue* crime = AddStatistic("Crime");
    GUI_SimValueDetails::Create(gdp);
    GUI_SimValueDetails::Create(crime);
    ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr);
    EXPECT_EQ(GUI_SimValueDetails::PTheWindow->PValue, crime);
    // Opening the second statistic must remove the first window from the manager's list as well as
    // replace the static pointer.
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 1u);

    // The counters are static and may already have counted windows of other tests, so the values
    // before the null calls are kept for comparison.
    const int statistics = GUI_SimValueDetails::Opened, situations = GUI_SituationDetails::Opened;
    GUI_SimValueDetails::Create(nullptr);
    GUI_SituationDetails::Create(nullptr);
    EXPECT_NE(ErrorLog().find("-- pval"), std::string::npos) << "the assertion is reported";
    EXPECT_EQ(GUI_SimValueDetails::Opened, statistics);
    EXPECT_EQ(GUI_SituationDetails::Opened, situations);
    // The null call must be turned down before the open window is closed; otherwise the player
    // would lose the one on screen.
    EXPECT_EQ(GUI_SimValueDetails::PTheWindow->PValue, crime) << "the open window stays";
    EXPECT_EQ(GUI_SituationDetails::PTheWindow, nullptr);
}
} // namespace
