// The scripted player on the focus groups of a new game of Calvera: in voter groups' details and in the
// polls, each figure of the crowd chosen in turn, then the one in the most groups; its strips lie inside
// the graph and none of their text under the crowd or its title.
#include "QVPlayerTest.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace qvplayer;

namespace
{
// The elements of that class inside the first shown window of the owner's class, in the report's order.
std::vector<Element> Inside(const Report& r, const std::string& cls, const std::string& owner)
{
    std::vector<Element> found;
    for (const Element& e : r.Elements)
        if (e.Kind == "window" && e.Class == cls && e.Flags.find('h') == std::string::npos &&
            std::find(e.Owners.begin(), e.Owners.end(), owner) != e.Owners.end())
            found.push_back(e);
    return found;
}

// The groups the chosen voter is in, as the graph shown in the owner tells them: a strip each, and the
// count on the line under the strips of those left out ("+3 more groups").
int GroupsShown(const Report& r, const std::string& owner)
{
    int groups = static_cast<int>(Inside(r, "GUI_FG_GraphStrip", owner).size());
    for (const Drawing& line : r.Texts)
        if (line.Owner >= 0 && r.Elements[line.Owner].Class == "GUI_FocusGroupGraph" &&
            std::find(r.Elements[line.Owner].Owners.begin(), r.Elements[line.Owner].Owners.end(), owner) !=
                r.Elements[line.Owner].Owners.end() &&
            line.Text.size() > 1 && line.Text[0] == '+')
            groups += std::atoi(line.Text.c_str() + 1);
    return groups;
}

std::string BoxText(const Rect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

bool Within(const Rect& inner, const Rect& outer)
{
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
           inner.Bottom <= outer.Bottom;
}

class FocusGroupTest : public PlayerTest
{
protected:
    void TearDown() override
    {
        P->WriteIndex("The scripted player on the focus groups at " + Size);
        PlayerTest::TearDown();
    }

    // Chooses every figure of the focus group shown in the owner in turn, then the one whose
    // voter is in the most groups; returns that number of groups.
    int ChooseTheBusiest(const std::string& owner)
    {
        // The figures are revealed one every 10 ms: all of them in a few frames.
        P->WaitFrames(10);
        const std::vector<Element> figures = Inside(P->Read(), "GUI_FocusGroupMember", owner);
        EXPECT_FALSE(figures.empty()) << "no figure in " << owner << ":\n" << P->Read().Raw;
        int most = -1;
        Rect busiest;
        for (const Element& figure : figures)
        {
            P->Click(figure.Box.X(), figure.Box.Y());
            P->WaitFrames(3); // the click is taken in the next frame; the strips are rebuilt in it
            const int groups = GroupsShown(P->Read(), owner);
            if (groups > most) most = groups, busiest = figure.Box;
        }
        if (most < 0) return 0;
        P->Click(busiest.X(), busiest.Y());
        P->WaitFrames(3);
        return most;
    }

    // Every strip of the graph shown in the owner lies inside the graph.
    void ExpectStripsInside(const std::string& owner, const std::string& where)
    {
        const Report& r = P->Read();
        const std::vector<Element> graphs = Inside(r, "GUI_FocusGroupGraph", owner);
        ASSERT_EQ(graphs.size(), 1u) << where;
        for (const Element& strip : Inside(r, "GUI_FG_GraphStrip", owner))
            EXPECT_TRUE(Within(strip.Box, graphs[0].Box))
                << where << ": a strip " << BoxText(strip.Box) << " runs out of its graph "
                << BoxText(graphs[0].Box);
    }
};

TEST_F(FocusGroupTest, TheBusiestVoterOfEveryFocusGroupHasItsStripsInsideTheGraph)
{
    StartProgram();
    if (HasFatalFailure()) return;
    Play(Then({{"main_menu", Act::None, {}, Mode(kMainMenu), "", false}},
              Then(NewGameToWelcome("start_screen_closed"),
                   {{"tutorial_skipped", Act::Click, Button("TUTORIAL_QUIT", "GUI_TutorialWindow"),
                     Both(Tutorial(""), Closed("GUI_TutorialWindow")), "", false}})));
    if (HasFatalFailure()) return;

    // Each voter group's details in turn: its focus group, every figure chosen, then the busiest;
    // the screenshot is taken whenever a group's busiest voter is in more groups than any before.
    // The groups go on until a voter in twelve or more is found: more than the graph's ten rows,
    // so its last row counts the groups left out.
    constexpr int kBusy = 12;
    int most = 0;
    for (int group = 0; most < kBusy; ++group)
    {
        Target strip = ByName("VOTERSTRIP_*");
        strip.Index = group;
        if (!P->Find(strip)) break;
        const std::string where = "group " + std::to_string(group);
        SCOPED_TRACE(where);
        Play({
            {"voter_group", Act::Click, strip, Open("GUI_VoterDetails"), "", false},
            {"focus_group", Act::Click, Button("VOTDET_FOCUSGROUP", "GUI_VoterDetails"),
             Shows(Window("GUI_FocusGroupMember")), "", false},
        });
        if (HasFatalFailure()) return;
        const int groups = ChooseTheBusiest("GUI_VoterDetails");
        ExpectStripsInside("GUI_VoterDetails", where);
        if (groups > most)
        {
            most = groups;
            Shoot("voter_details_busiest_" + std::to_string(group));
        }
        Play({{"voter_group_closed", Act::Key, {}, Closed("GUI_VoterDetails"), "Escape", false}});
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(most, kBusy) << "no voter in more groups than the graph has rows for";
    std::printf("voter details: the busiest voter shown is in %d groups\n", most);

    // The polls' focus group of the whole electorate: two samples, the busiest of each chosen.
    Play({
        {"polls", Act::Click, Button("CPANEL_POLLS_TT"), Open("GUI_Polls"), "", false},
        {"polls_focus_group", Act::Click, Button("POLLS_BUT_FOCUSGROUP", "GUI_Polls"),
         Shows(Window("GUI_FocusGroupMember")), "", false},
    });
    if (HasFatalFailure()) return;
    most = 0;
    for (int sample = 0; sample < 2; ++sample)
    {
        const std::string where = "sample " + std::to_string(sample);
        SCOPED_TRACE(where);
        if (sample > 0)
        {
            Play({{"new_sample", Act::Click, Button("POLLS_FOCUSGROUP_POPULATE", "GUI_Polls"), Frames(3), "",
                   false}});
            if (HasFatalFailure()) return;
        }
        const int groups = ChooseTheBusiest("GUI_Polls");
        ExpectStripsInside("GUI_Polls", where);
        if (groups > most)
        {
            most = groups;
            Shoot("polls_busiest_" + std::to_string(sample));
        }
    }
    std::printf("polls: the busiest voter shown is in %d groups\n", most);
    Play({{"polls_closed", Act::Key, {}, Closed("GUI_Polls"), "Escape", false}});
}
} // namespace
