// The focus groups' graphs through the program's loop, for the voter in the most groups of new games of
// every mission on a few seeds: in the voter details and in the polls, every strip (label and bars) and
// the count of the groups left out lie inside the graph, clear of the crowd and its title.
#include "BaseSprite.h"
#include "GUI_ButtonText.h"
#include "GUI_FG_GraphStrip.h"
#include "GUI_FocusGroup.h"
#include "GUI_FocusGroupGraph.h"
#include "GUI_FocusGroupPeople.h"
#include "GUI_Polls.h"
#include "GUI_PollsFocusGroup.h"
#include "GUI_StartScreen.h"
#include "GUI_VoterDetails.h"
#include "LibTextEngine.h"
#include "QVQuietGameLoop.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Simulation.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A line of text queued while the watcher is on: its box on screen and the element drawing then.
struct Queued
{
    std::string Text;
    RECT Box;
    const GUI_BaseElement* By;
};
std::vector<Queued> GQueued;

// The groups the voter is a member of, in its input order, with how strongly it belongs to each.
std::vector<std::pair<SIM_VoterType*, float>> Memberships(const SIM_Voter* voter)
{
    std::vector<std::pair<SIM_VoterType*, float>> groups;
    for (const SIM_NeuralEffect* link : voter->Inputs)
        if (link->PHost && link->PHost->Type == NEURON_VOTERTYPE &&
            voter->IsInGroup(static_cast<SIM_VoterType*>(link->PHost)))
            groups.emplace_back(static_cast<SIM_VoterType*>(link->PHost), link->Scale);
    return groups;
}

int Groups(const SIM_Voter* voter)
{
    return static_cast<int>(Memberships(voter).size());
}

bool Inside(float left, float top, float right, float bottom, const RECT& r)
{
    return left >= r.left && right <= r.right && top >= r.top && bottom <= r.bottom;
}

bool Meet(const RECT& a, const RECT& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

class FocusGroupStripsTest : public qvtest::QuietGameLoopTest
{
protected:
    void TearDown() override
    {
        LibTextEngine::QueueWatcher = nullptr;
        GUI_Polls::Close(0);
        GUI_VoterDetails::Close(0);
        SIM_GetSimulation()->NewGameSeed = SIM_Simulation::kDefaultSeed;
        QuietGameLoopTest::TearDown();
    }

    // The focus group shows the voter; one frame drawn with its texts watched.
    void Show(GUI_FocusGroup* focus, SIM_Voter* voter)
    {
        focus->SetCurrentVoter(voter);
        Frame();
        GQueued.clear();
        LibTextEngine::QueueWatcher = [](char const* text, RECT box) {
            GQueued.push_back({text, box, GUI_BaseElement::PDrawing});
        };
        Frame();
        LibTextEngine::QueueWatcher = nullptr;
    }

    // Every strip of the voter's groups, its label and its bars, and the line counting the rest,
    // lie inside the graph and off the crowd below it (whose top holds its title).
    static void ExpectInside(const GUI_FocusGroup* focus, int groups, const std::string& where)
    {
        const GUI_FocusGroupGraph* graph = focus->PGraph;
        const RECT& g = graph->Rect;
        const RECT& crowd = focus->PPeople->Rect;
        const int rows = GUI_FocusGroupGraph::Rows(g.bottom - g.top);
        EXPECT_EQ(static_cast<int>(graph->Strips.size()) + graph->Unshown, groups) << where;
        EXPECT_EQ(static_cast<int>(graph->Strips.size()), groups <= rows ? groups : rows - 1) << where;
        // The graph's own texts: queued by it or by one of its strips.
        std::vector<Queued> own;
        for (const Queued& q : GQueued)
            if (q.By == graph ||
                std::find(graph->Strips.begin(), graph->Strips.end(), q.By) != graph->Strips.end())
                own.push_back(q);
        std::vector<std::string> lines;
        for (const GUI_FG_GraphStrip* strip : graph->Strips)
        {
            const RECT& s = strip->Rect;
            EXPECT_TRUE(Inside(s.left, s.top, s.right, s.bottom, g)) << where << ": " << strip->Label;
            for (const BaseSprite& piece : strip->Sprites)
            {
                if (piece.Width <= 0) continue;
                EXPECT_TRUE(
                    Inside(piece.GetCenterX() - piece.Width / 2, piece.GetCenterY() - piece.Height / 2,
                           piece.GetCenterX() + piece.Width / 2, piece.GetCenterY() + piece.Height / 2, g))
                    << where << ": a bar of " << strip->Label;
            }
            lines.push_back(strip->Label);
        }
        if (graph->Unshown > 0) lines.push_back(graph->MoreLine);
        for (const std::string& line : lines)
        {
            bool drawn = false;
            for (const auto& [text, box, by] : own)
                if (text == line)
                {
                    drawn = true;
                    EXPECT_TRUE(Inside(box.left, box.top, box.right, box.bottom, g))
                        << where << ": \"" << line << "\" at " << box.top << ".." << box.bottom << " in "
                        << g.top << ".." << g.bottom;
                    EXPECT_FALSE(Meet(box, crowd)) << where << ": \"" << line << "\" on the crowd";
                }
            EXPECT_TRUE(drawn) << where << ": \"" << line << "\" not drawn";
        }
    }
};

TEST_F(FocusGroupStripsTest, TheBusiestVotersStripsLieInsideTheGraphInTheVoterDetailsAndThePolls)
{
    SIM_MissionManager* missions = SIM_GetMissions();
    if (missions->Missions.empty()) missions->LoadMissions();
    ASSERT_FALSE(missions->Missions.empty());
    int most = 0;
    for (SIM_Mission* mission : missions->Missions)
        for (int seed : {1, 2, 3})
        {
            const std::string where = mission->name + ", seed " + std::to_string(seed);
            SCOPED_TRACE(where);
            std::srand(1); // the party names
            SIM_GetSimulation()->NewGameSeed = seed;
            SIM_MissionSetup::SetMission(mission);
            SIM_GetGameplay()->NewGame();
            ContinueToTheMap();
            if (HasFatalFailure()) return;
            GUI_StartScreen::Close();
            Frames(2);
            SIM_VoterType* all = SIM_GetVoterManager()->GetVoterTypeByName(kAllVotersGroup);
            ASSERT_NE(all, nullptr);
            SIM_Voter* busiest = nullptr;
            for (SIM_Voter* voter : all->Members)
                if (!busiest || Groups(voter) > Groups(busiest)) busiest = voter;
            ASSERT_NE(busiest, nullptr);
            const int groups = Groups(busiest);
            const bool busiestYet = groups > most;
            most = std::max(most, groups);

            // The details of the group the voter belongs to least, on its focus-group tab: that
            // group's strip is shown whatever the voter's stronger ones.
            const auto memberships = Memberships(busiest);
            const auto weakest =
                std::min_element(memberships.begin(), memberships.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            ASSERT_NE(weakest, memberships.end());
            GUI_VoterDetails::Create(weakest->first);
            Frames(2);
            ASSERT_NE(GUI_VoterDetails::PTheWindow, nullptr);
            ClickOn(GUI_VoterDetails::PTheWindow->PFocusGroupButton, 2);
            GUI_FocusGroup* focus = GUI_VoterDetails::PTheWindow->PFocusGroup;
            ASSERT_NE(focus, nullptr);
            ASSERT_TRUE(focus->BVisible);
            if (busiestYet) Frames(60); // the whole crowd revealed for the screenshot
            Show(focus, busiest);
            ExpectInside(focus, groups, where + ", voter details");
            const std::vector<GUI_FG_GraphStrip*>& strips = focus->PGraph->Strips;
            EXPECT_TRUE(std::any_of(strips.begin(), strips.end(),
                                    [&](const GUI_FG_GraphStrip* strip)
                                    {
                                        const std::string& name = weakest->first->GUIName;
                                        const std::string shown =
                                            strip->Label.substr(0, strip->Label.find("..."));
                                        return name.compare(0, shown.size(), shown) == 0 && !shown.empty();
                                    }))
                << where << ": no strip for " << weakest->first->GUIName;
            if (busiestYet) Screenshot("focus_strips_voter_details");
            GUI_VoterDetails::Close(0);
            Frames(2);

            // The polls' focus group, in two rows of figures from a screen 840 high.
            GUI_Polls::Create();
            Frames(2);
            ASSERT_NE(GUI_Polls::PTheWindow, nullptr);
            ClickOn(GUI_Polls::PTheWindow->PTabButtons[GUI_Polls::TAB_FOCUSGROUP], 4);
            GUI_FocusGroup* polls = GUI_Polls::PTheWindow->PFocusGroup->PFocusGroup;
            ASSERT_NE(polls, nullptr);
            ASSERT_NE(polls->PPeople, nullptr);
            EXPECT_EQ(polls->PPeople->Rows, Height() < 840 ? 1 : 2);
            if (busiestYet) Frames(60);
            Show(polls, busiest);
            ExpectInside(polls, groups, where + ", polls");
            if (busiestYet) Screenshot("focus_strips_polls");
            GUI_Polls::Close(0);
            Frames(2);
        }
    // The electorate's busiest voters are in twelve groups or more: more than the voter details'
    // graph has rows (ten), so its count of the groups left out is met.
    EXPECT_GE(most, 12);
    std::printf("the busiest voter is in %d groups\n", most);
}
} // namespace
