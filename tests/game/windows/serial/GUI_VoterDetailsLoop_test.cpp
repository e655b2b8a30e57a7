// The voter-group details and the voting intentions over a game of our data played a few turns, through the
// whole program: the panel laid out for the screen, the tabs, the membership and income neurons of the
// special groups, the sympathetic ministers, the focus group's crowd and voter panels, the voting figures
// and graph, and opening all of it leaving the next turn as it would have been.
#include "BaseSprite.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_FG_GraphStrip.h"
#include "GUI_FocusGroup.h"
#include "GUI_FocusGroupData.h"
#include "GUI_FocusGroupGraph.h"
#include "GUI_FocusGroupMember.h"
#include "GUI_FocusGroupPeople.h"
#include "GUI_Game.h"
#include "GUI_IconButton.h"
#include "GUI_Minister.h"
#include "GUI_NeuronGraph.h"
#include "GUI_NextTurn.h"
#include "GUI_Polls.h"
#include "GUI_Sounds.h"
#include "GUI_StartScreen.h"
#include "GUI_Transition.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterDetailsGraph.h"
#include "GUI_VoterDetailsSummary.h"
#include "GUI_VoterMinisters.h"
#include "GUI_VotingIntentions.h"
#include "GUI_WindowManager.h"
#include "GUtils.h"
#include "LibTextEngine.h"
#include "QVAppLoop.h"
#include "QVSoundFiles.h"
#include "SIM_Gameplay.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace
{
// A file that can't be opened gives an empty string and no error, so callers can't tell a missing
// file from an empty one. NoAssertion relies on that, and the last test guards against it. Binary
// mode keeps line ends as they are on disk, which matters when two saves are compared.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each search resumes one character after the last match and not after its end, so overlapping
// matches count: "aa" is found twice in "aaa", at 0 and at 1.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The common ground of the tests below: PlayGame brings a game to the map, Open puts a group's
// window up, and NoAssertion closes most tests. The helpers use ASSERT, which leaves only the
// helper itself, so a test has to ask HasFatalFailure after PlayGame before it touches the game.
class VoterDetailsLoopTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        // Comes before the base SetUp so that the choice is already in place when that runs.
        qvtest::UseNullAudio();
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        // Every save in a test gets this one fixed time. With the real clock, the two saves that
        // the last test compares could differ by their time alone.
        SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); };
    }
    void TearDown() override
    {
        // The hook and the clock are static and outlive the test object. The hook set in the focus
        // group test captures a local vector by reference, so clearing it here also covers a test
        // that stopped early.
        GUI_Sounds::SetPlayHook(nullptr);
        SIM_SaveGame::PClock = nullptr;
        AppLoopTest::TearDown();
    }

    // Needs a loading screen to be up, as after NewGame or NextTurn. The mode check shows that the
    // click led into the game proper; the frames after it let the map draw before a test opens
    // anything.
    void ContinueToTheMap()
    {
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        Frames(3);
    }
    // A new game of the first mission, played `turns` turns.
    void PlayGame(int turns)
    {
        // Missions are loaded only when the list is empty, so a test that calls PlayGame twice
        // doesn't load them again.
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_FALSE(missions->Missions.empty());
        std::srand(1); // the party names drawn are the same in both games of a comparison
        SIM_MissionSetup::SetMission(missions->Missions[0]);
        SIM_GetGameplay()->NewGame();
        ContinueToTheMap();
        GUI_StartScreen::Close();
        Frames(2);
        // With `turns` at 0 the loop is skipped and the test gets the map as the new game starts.
        // A failure on one turn's loading screen ends the loop, so no further turns are played on
        // a broken state.
        for (int turn = 0; turn < turns && !HasFatalFailure(); ++turn)
        {
            SIM_GetGameplay()->NextTurn();
            Frame();
            ContinueToTheMap();
            GUI_NextTurn::Close();
            Frames(2);
        }
        Frames(60); // the last transition over
    }
    // An unknown name is reported but still returns null, because ASSERT can't be used in a
    // function that returns a value. Callers have to check the pointer before using it.
    SIM_VoterType* Group(const char* name)
    {
        SIM_VoterType* group = SIM_GetVoterManager()->GetVoterTypeByName(name);
        EXPECT_NE(group, nullptr) << name;
        return group;
    }
    // Opens the group's details and lets the opening transition finish.
    GUI_VoterDetails* Open(SIM_VoterType* group)
    {
        // The window is reached through its static pointer, which is null if nothing opened.
        // Opening another group replaces it, so a pointer returned by an earlier call must not be
        // used afterwards.
        GUI_VoterDetails::Create(group);
        Frames(40);
        return GUI_VoterDetails::PTheWindow;
    }
    void ClickCentre(const RECT& r) { Click((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    // Wraps the transition's draw function in one that counts and then calls the old one, held by
    // copy. The counter is static because the returned pointer and the wrapper both outlive this
    // call. The wrapper stays in place, so a second call would wrap it again and each draw would
    // count twice.
    int* CountTransitions()
    {
        static int count;
        count = 0;
        GUI_Transition* transition = GUI_GetTransition();
        std::function<void()> draw = transition->DrawCurrentMode;
        transition->DrawCurrentMode = [draw]
        {
            ++count;
            if (draw) draw();
        };
        return &count;
    }
    // Goes through the disk: the game writes its XML and the text is read back. A failed save is
    // reported without stopping the test, and the result may then be empty.
    std::string SaveText(const std::string& name)
    {
        EXPECT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        return ReadText(GetGame()->SaveGameFolder + "/" + name + ".xml");
    }
    // Does two checks. Each message box shown is added as a failure directly, whatever is
    // returned; the result itself speaks only of the error file. If that file doesn't exist it
    // reads as empty, which counts as no assertion.
    bool NoAssertion()
    {
        for (const auto& box : Boxes.Boxes)
            ADD_FAILURE() << box.Title << ": " << box.Text;
        return ReadText(UserFolder() + "/debug/errors.txt").find("Assertion") == std::string::npos;
    }
};

TEST_F(VoterDetailsLoopTest, ThePanelFollowsTheScreenAndTheTabsSwitchBetweenSummaryAndFocusGroup)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    SIM_VoterType* group = Group("Poor");
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->Members.empty());
    GUI_VoterDetails* window = Open(group);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PGroup, group);
    EXPECT_TRUE(window->BFullScreen);
    EXPECT_TRUE(window->BModal);
    const RECT outer = window->Outer;
    // The panel has two widths, chosen by the screen: 1240 from 1280 pixels up, otherwise 1024.
    EXPECT_EQ(outer.right - outer.left, Width() >= 1280 ? 1240 : 1024);
    EXPECT_EQ(outer.bottom - outer.top, 740);
    // A centred panel has left + right equal to the screen's width, less one when that is odd. On
    // a screen 1367 wide, half is 683, so the 1240 panel runs from 63 to 1303, and the sum is
    // 1366.
    EXPECT_EQ(outer.left + outer.right, Width() - Width() % 2);
    EXPECT_EQ(window->Body.left, outer.left + 110);
    EXPECT_EQ(window->PSummary->Rect.right - window->PSummary->Rect.left, outer.right - outer.left - 30);
    ASSERT_NE(window->PFocusGroup, nullptr);
    ASSERT_NE(window->PFocusGroupButton, nullptr);
    EXPECT_TRUE(window->PSummary->BVisible);
    EXPECT_FALSE(window->PFocusGroup->BVisible);
    Screenshot("voter_details_summary");

    // The summary keeps its graph tab across a visit to the focus group.
    ClickCentre(window->PSummary->PGraph->PIncomeButton->Rect);
    Frames(2);
    ASSERT_EQ(window->PSummary->Tab, GUI_VoterDetailsSummary::TAB_INCOME);
    ClickCentre(window->PFocusGroupButton->Rect);
    Frames(2);
    EXPECT_FALSE(window->PSummary->BVisible);
    EXPECT_TRUE(window->PFocusGroup->BVisible);
    Frames(30); // every figure revealed
    Screenshot("voter_details_focus_group");
    ClickCentre(window->PSummaryButton->Rect);
    Frames(2);
    EXPECT_TRUE(window->PSummary->BVisible);
    EXPECT_FALSE(window->PFocusGroup->BVisible);
    EXPECT_EQ(window->PSummary->Tab, GUI_VoterDetailsSummary::TAB_INCOME);
    EXPECT_TRUE(window->PSummary->PGraph->PIncomeGraph->BVisible);

    // A second group replaces the window; the close icon puts it away under a transition.
    GUI_VoterDetails* second = Open(Group("Wealthy"));
    // One entry in the full-screen list shows that the first window was taken out and not merely
    // covered. `window` is not used from here on.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 1u);
    ClickCentre(second->PCloseButton->Rect);
    // Just one frame, so that the closing transition is still running when it is checked. The
    // windows' static pointers must already be null by then.
    Frame();
    EXPECT_EQ(GUI_VoterDetails::PTheWindow, nullptr);
    EXPECT_EQ(GUI_VoterDetailsSummary::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetTransition()->BRunning);
    Frames(60);
    ASSERT_NE(Open(group), nullptr);
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(GUI_VoterDetails::PTheWindow, nullptr) << "Escape closes it";
    EXPECT_EQ(GUI_VoterDetailsSummary::PTheWindow, nullptr);
    EXPECT_TRUE(NoAssertion());
}

TEST_F(VoterDetailsLoopTest, AGroupWithoutMembersOrPictureHasOnlyItsSummary)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    // A group on the stack, unknown to the voter manager. The window keeps a pointer to it in
    // PGroup, so the window has to be closed before this function ends.
    SIM_VoterType empty;
    empty.Name = "Nobody";
    empty.GUIName = "Nobody";
    empty.Description = "A group no voter belongs to.";
    GUI_VoterDetails* window = Open(&empty);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PFocusGroup, nullptr);
    EXPECT_EQ(window->PFocusGroupButton, nullptr);
    EXPECT_FALSE(window->BHasPicture);
    ASSERT_NE(window->PSummaryButton, nullptr);
    EXPECT_EQ(window->PSummary->ShareValue, "0.00% (0)");
    GUI_VoterDetails::SetTab(1); // nothing to show: the summary stays
    EXPECT_TRUE(window->PSummary->BVisible);
    // With no focus group the summary's button is the only tab; clicking it must leave the summary
    // showing and not toggle it off.
    ClickCentre(window->PSummaryButton->Rect);
    Frames(2);
    EXPECT_TRUE(window->PSummary->BVisible);
    Screenshot("voter_details_empty");
    GUI_VoterDetails::Close(0);
    Frames(2);
    EXPECT_TRUE(NoAssertion());
}

TEST_F(VoterDetailsLoopTest, TheMembershipTabOfTheIdeologicalGroupsListsTheCountrysLeaningFromTheirSide)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    SIM_Simulation* sim = SIM_GetSimulation();
    SIM_Neuron* socialism = sim->GetNeuronByName("_global_socialism");
    SIM_Neuron* liberalism = sim->GetNeuronByName("_global_liberalism");
    ASSERT_NE(socialism, nullptr);
    ASSERT_NE(liberalism, nullptr);
    struct Case
    {
        const char* Group;
        SIM_Neuron* Neuron; // null: the group's own frequency
        bool Inverted;
    };
    // Opposite sides share one neuron: Socialist reads socialism as it is and Capitalist reads the
    // same neuron inverted, and likewise Liberal and Conservatives with liberalism. Poor is the
    // ordinary case, with the group's own frequency and no inversion.
    const Case cases[] = {{"Socialist", socialism, false},
                          {"Capitalist", socialism, true},
                          {"Liberal", liberalism, false},
                          {"Conservatives", liberalism, true},
                          {"Poor", nullptr, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Group);
        SIM_VoterType* group = Group(c.Group);
        // Group has already reported the missing name, so the remaining cases can still run.
        if (!group) continue;
        GUI_VoterDetails* window = Open(group);
        ASSERT_NE(window, nullptr);
        GUI_VoterDetailsSummary* summary = window->PSummary;
        ClickCentre(summary->PGraph->PMembershipButton->Rect);
        Frames(2);
        EXPECT_EQ(summary->Tab, GUI_VoterDetailsSummary::TAB_MEMBERSHIP);
        EXPECT_TRUE(summary->PGraph->PMembershipGraph->BVisible);
        EXPECT_FALSE(summary->PGraph->PHappinessGraph->BVisible);
        // The graph shows the group's own percentage in every case. Only the influence list beside
        // it switches to the country's neuron.
        EXPECT_EQ(summary->PGraph->PMembershipGraph->PNeuron, &group->PercentageNeuron);
        GUI_EffectsList* list = summary->PInfluences;
        EXPECT_EQ(list->PNeuron, c.Neuron ? c.Neuron : &group->FrequencyNeuron);
        EXPECT_EQ(list->BInvert, c.Inverted);
        EXPECT_EQ(list->Title, GTranslation::GetString("VOTER_DETAILS_MEMBERSHIP_INF"));
        // Influences are demanded only of the country's neurons. A group's own frequency may have
        // none, and then the strip loop below has nothing to check.
        if (c.Neuron)
        {
            ASSERT_FALSE(list->Strips.empty()) << "the country's leaning has influences";
        }
        for (const GUI_EffectStrip* strip : list->Strips)
            EXPECT_EQ(strip->BInvert, c.Inverted);
        // Back to happiness: the group itself, as it is.
        ClickCentre(summary->PGraph->PHappinessButton->Rect);
        Frames(2);
        EXPECT_EQ(list->PNeuron, group);
        EXPECT_FALSE(list->BInvert);
    }
    GUI_VoterDetails::Close(0);

    // The map's request about the country's leaning opens the side's group on its membership tab.
    GUI_Game::ShowDetails(socialism, -0.5f);
    // The sign of the value picks the side: -0.5 on the socialism neuron opens Capitalist, the
    // group that the table above reads inverted. No frame is run first, so the window has to exist
    // as soon as ShowDetails returns.
    ASSERT_NE(GUI_VoterDetails::PTheWindow, nullptr);
    EXPECT_EQ(GUI_VoterDetails::PTheWindow->PGroup, Group("Capitalist"));
    EXPECT_EQ(GUI_VoterDetails::PTheWindow->PSummary->Tab, GUI_VoterDetailsSummary::TAB_MEMBERSHIP);
    GUI_VoterDetails::Close(0);
    Frames(2);
    EXPECT_TRUE(NoAssertion());
}

TEST_F(VoterDetailsLoopTest,
       TheIncomeTabOfTheIncomeGroupsShowsTheCountrysIncomeStatisticOrTheGroupsOwnWhenMissing)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    SIM_SimValueManager* stats = SIM_GetSimValueManager();
    struct Case
    {
        const char* Group;
        const char* Statistic; // null: the group's own income neuron
    };
    const Case cases[] = {{"Poor", "_LowIncome"},
                          {"MiddleIncome", "_MiddleIncome"},
                          {"Wealthy", "_HighIncome"},
                          {"Retired", nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Group);
        SIM_VoterType* group = Group(c.Group);
        if (!group) continue;
        // The group's own neuron is the default, and a named statistic replaces it. Graph and
        // influence list are then both held to the same pointer, so they can't show different
        // sources.
        SIM_Neuron* expected = &group->IncomeNeuron;
        if (c.Statistic)
        {
            expected = stats->GetSimValue(c.Statistic);
            ASSERT_NE(expected, nullptr);
        }
        GUI_VoterDetails* window = Open(group);
        ASSERT_NE(window, nullptr);
        ClickCentre(window->PSummary->PGraph->PIncomeButton->Rect);
        Frames(2);
        EXPECT_EQ(window->PSummary->PGraph->PIncomeGraph->PNeuron, expected);
        EXPECT_TRUE(window->PSummary->PGraph->PIncomeGraph->BVisible);
        EXPECT_EQ(window->PSummary->PInfluences->PNeuron, expected);
        EXPECT_EQ(window->PSummary->PInfluences->Title, GTranslation::GetString("VOTER_DETAILS_INCOME_INF"));
    }
    GUI_VoterDetails::Close(0);
    Frames(2);
    EXPECT_TRUE(NoAssertion());

    // A mod without the low-income statistic: the group's own income stands in, reported once.
    SIM_SimValue* low = stats->GetSimValue("_LowIncome");
    ASSERT_NE(low, nullptr);
    // The statistic is looked up by name, so renaming it hides it from the lookup while the object
    // and its links stay in place. `low` still points at it, which is how the name is put back
    // further down.
    low->Name = "_LowIncomeGone";
    SIM_VoterType* poor = Group("Poor");
    // Opened twice so that the fallback is taken twice; the log must nevertheless hold the report
    // a single time.
    for (int opening = 0; opening < 2; ++opening)
    {
        GUI_VoterDetails* window = Open(poor);
        ASSERT_NE(window, nullptr);
        ClickCentre(window->PSummary->PGraph->PIncomeButton->Rect);
        Frames(2);
        EXPECT_EQ(window->PSummary->PGraph->PIncomeGraph->PNeuron, &poor->IncomeNeuron);
        EXPECT_EQ(window->PSummary->PInfluences->PNeuron, &poor->IncomeNeuron);
    }
    GUI_VoterDetails::Close(0);
    Frames(2);
    low->Name = "_LowIncome";
    EXPECT_EQ(Count(DebugLog(), "No statistic \"_LowIncome\""), 1);
    EXPECT_TRUE(NoAssertion());
}

TEST_F(VoterDetailsLoopTest, EverySympatheticMinisterInOfficeStandsInTheRowAs45PixelPortraits)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    int groupsWithMinisters = 0;
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
    {
        SCOPED_TRACE(group->Name);
        std::vector<SIM_Minister*> sympathetic;
        // The expected row: ministers who hold a job and sympathise with the group, in the
        // manager's order. The order matters, because portraits are compared with this list index
        // by index.
        for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
            if (minister->PCurrentJob && minister->Sympathises(group)) sympathetic.push_back(minister);
        // Two frames are enough here, unlike in Open, because the checks read rectangles and
        // pointers and need no finished transition. It also keeps the loop over all groups short.
        GUI_VoterDetails::Create(group);
        Frames(2);
        GUI_VoterDetailsSummary* summary = GUI_VoterDetails::PTheWindow->PSummary;
        if (sympathetic.empty())
        {
            EXPECT_EQ(summary->PMinisters, nullptr);
            // Without ministers no row is made and the influence list reaches down to 20 pixels
            // above the summary's bottom. With a row the list stops at 80, which gives up 60
            // pixels of its height.
            EXPECT_EQ(summary->PInfluences->Rect.bottom, summary->Rect.bottom - 20);
            continue;
        }
        ++groupsWithMinisters;
        ASSERT_NE(summary->PMinisters, nullptr);
        EXPECT_EQ(summary->PInfluences->Rect.bottom, summary->Rect.bottom - 80);
        const RECT row = summary->PMinisters->Rect;
        EXPECT_EQ(row.bottom - row.top, 70);
        std::vector<const GUI_Minister*> portraits;
        // The row may hold children other than portraits, so these are picked out by type, in
        // child order.
        for (const GUI_WindowBase* child : summary->PMinisters->Children)
            if (auto* p = dynamic_cast<const GUI_Minister*>(child)) portraits.push_back(p);
        ASSERT_EQ(portraits.size(), sympathetic.size());
        for (std::size_t i = 0; i < portraits.size(); ++i)
        {
            EXPECT_EQ(portraits[i]->PMinister, sympathetic[i]);
            EXPECT_EQ(portraits[i]->Rect.right - portraits[i]->Rect.left, 45);
            EXPECT_EQ(portraits[i]->Rect.bottom - portraits[i]->Rect.top, 45);
            EXPECT_EQ(portraits[i]->Rect.bottom, row.bottom);
        }
        // One pixel of tolerance for whole-number halves. A single 45-pixel portrait from 582 to
        // 627 in a row from 0 to 1210 has its middle at 604, while the row's is 605.
        const int middle = (portraits.front()->Rect.left + portraits.back()->Rect.right) / 2;
        EXPECT_NEAR(middle, (row.left + row.right) / 2, 1);
        if (portraits.size() == 1) Screenshot("voter_details_one_minister");
    }
    // Without this the test would also pass if no minister sympathised with any group, as every
    // pass would take the empty branch.
    EXPECT_GT(groupsWithMinisters, 0) << "our cabinet speaks for some group";
    GUI_VoterDetails::Close(0);
    Frames(2);
    EXPECT_TRUE(NoAssertion());
}

TEST_F(VoterDetailsLoopTest, TheFocusGroupDrawsDifferentVotersRevealsThemInTurnAndAClickOnAFigureChoosesIt)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    SIM_VoterType* group = Group("Poor");
    ASSERT_NE(group, nullptr);
    // Makes sure the row can be filled without repeating anyone. The panel is at most 1240 pixels
    // wide, which is 36 places of 34, so more than 40 members always suffice.
    ASSERT_GT(group->Members.size(), 40u);
    GUI_VoterDetails* window = Open(group);
    ASSERT_NE(window, nullptr);
    GUI_FocusGroup* focus = window->PFocusGroup;
    ASSERT_NE(focus, nullptr);
    // A copy of the list but not of the figures: the pointers still belong to the window and are
    // good only while it is open.
    const std::vector<GUI_FocusGroupMember*> members = focus->PPeople->Members;
    // One row of 34-pixel places across the panel, every voter a member of the group, none twice.
    const int places = (focus->Rect.right - focus->Rect.left) / 34;
    ASSERT_EQ(static_cast<int>(members.size()), places);
    std::set<SIM_Voter*> voters;
    for (const GUI_FocusGroupMember* m : members)
    {
        EXPECT_TRUE(group->Members.Contains(m->PVoter));
        voters.insert(m->PVoter);
        EXPECT_EQ(m->Rect.top, focus->PPeople->Rect.top + 30);
        EXPECT_FALSE(m->BVisible) << "nothing shows before the tab is drawn";
    }
    EXPECT_EQ(voters.size(), members.size());
    // The first figure is chosen before any click, and the data panel is already filled for it.
    EXPECT_EQ(focus->PCurrentVoter, members.front()->PVoter);
    EXPECT_EQ(focus->PData->PVoter, members.front()->PVoter);

    ClickCentre(window->PFocusGroupButton->Rect);
    Frames(30);
    for (const GUI_FocusGroupMember* m : members)
        EXPECT_TRUE(m->BVisible);
    EXPECT_EQ(members[0]->Figure.Verts[0].color, BaseSprite::PackColor(0, 0, 0, 255)) << "the chosen one";
    EXPECT_EQ(members[2]->Figure.Verts[0].color, BaseSprite::PackColor(200, 200, 200, 200));

    std::vector<std::string> sounds;
    // Each sound is noted as its name and its volume cut to four characters: 0.25 becomes
    // "0.250000" and then "0.25". The hook writes to the local vector, so it must be removed
    // before that goes out of scope.
    GUI_Sounds::SetPlayHook([&sounds](const std::string& name, float volume)
                            { sounds.push_back(name + "@" + std::to_string(volume).substr(0, 4)); });
    // Off the figure, inside the space between two cells: nobody is chosen.
    Click(members[1]->Rect.left, (members[1]->Rect.top + members[1]->Rect.bottom) / 2);
    Frames(2);
    EXPECT_EQ(focus->PCurrentVoter, members[0]->PVoter);
    EXPECT_EQ(sounds, std::vector<std::string>{"#1@0.25"}) << "hovering the cell, no click";
    const std::string before = focus->PData->Name;
    ClickCentre(members[1]->Rect);
    Frames(2);
    // Removed as soon as the click has been handled, so that the sounds of later frames are not
    // added to the list compared below.
    GUI_Sounds::SetPlayHook(nullptr);
    SIM_Voter* chosen = members[1]->PVoter;
    EXPECT_EQ(focus->PCurrentVoter, chosen);
    EXPECT_EQ(focus->PData->PVoter, chosen);
    EXPECT_EQ(focus->PData->Name, chosen->GetFullName());
    EXPECT_EQ(members[1]->Figure.Verts[0].color, BaseSprite::PackColor(0, 0, 0, 255));
    EXPECT_EQ(members[0]->Figure.Verts[0].color, BaseSprite::PackColor(200, 200, 200, 200));
    EXPECT_EQ(sounds, (std::vector<std::string>{"#1@0.25", "#0@1.00"})) << "the same figure, then its click";
    // The graph has a strip for each group the voter belongs to, "_All_" included, or counts
    // those it has no row for.
    std::size_t groups = 0;
    for (SIM_VoterType* g : SIM_GetVoterManager()->VoterTypes)
        groups += chosen->IsInGroup(g) ? 1 : 0;
    EXPECT_EQ(focus->PGraph->Strips.size() + static_cast<std::size_t>(focus->PGraph->Unshown), groups);
    Screenshot("focus_group_second_voter");

    // The reveal, on a crowd of its own: one figure more every 10 ms of the timer.
    SIM_VoterType* all = Group(kAllVotersGroup);
    ASSERT_NE(all, nullptr);
    // This crowd is never added to the GUI, so the loop doesn't draw it. It is revealed only by
    // the Draw calls made here, and the count depends on nothing but the time advanced between
    // them.
    GUI_FocusGroup crowd(all);
    crowd.SetPosition(static_cast<float>(focus->Rect.left), static_cast<float>(focus->Rect.top),
                      static_cast<float>(focus->Rect.right), static_cast<float>(focus->Rect.bottom));
    // The argument is the number of rows, hence twice as many figures as in the window's single
    // row.
    crowd.Initialise(2);
    ASSERT_EQ(static_cast<int>(crowd.PPeople->Members.size()), 2 * places);
    auto shown = [&crowd]
    {
        int n = 0;
        for (const GUI_FocusGroupMember* m : crowd.PPeople->Members)
            n += m->BVisible ? 1 : 0;
        return n;
    };
    crowd.PPeople->Draw();
    EXPECT_EQ(shown(), 1);
    // The first Draw shows one figure. After 40 ms four more are due, which makes 5. After another
    // 10000 ms a thousand would be due, and the count has to stop at the crowd's size.
    Advance(40);
    crowd.PPeople->Draw();
    EXPECT_EQ(shown(), 5);
    Advance(10000);
    crowd.PPeople->Draw();
    EXPECT_EQ(shown(), 2 * places);
    EXPECT_TRUE(crowd.PPeople->BAllRevealed);
    GUI_VoterDetails::Close(0);
    Frames(2);
    EXPECT_TRUE(NoAssertion());
}

TEST_F(VoterDetailsLoopTest, ASmallGroupFillsTheCrowdUntilTenDrawsFindNobodyNewAndAVoterOfNoGroupHasNoFigure)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    // A voter of the whole electorate only has no strongest group.
    SIM_VoterType* all = Group(kAllVotersGroup);
    ASSERT_NE(all, nullptr);
    // He lists only the whole electorate among his groups. He is put into the members of `one`
    // below, but `one` is not added to his list, so there is still no group to take a figure from.
    SIM_Voter loner;
    loner.Groups.push_back(all);
    SIM_VoterType one;
    one.Name = one.GUIName = "One";
    one.Members.push_back(&loner);
    GUI_VoterDetails* window = Open(&one);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->PFocusGroup, nullptr);
    const std::vector<GUI_FocusGroupMember*>& members = window->PFocusGroup->PPeople->Members;
    // The row has room for many more, but every further draw finds the same voter, so the filling
    // gives up with one figure instead of looping on or repeating him.
    ASSERT_EQ(members.size(), 1u);
    ClickCentre(window->PFocusGroupButton->Rect);
    Frames(5);
    // The place is revealed in its turn like any other; it just has no picture to show.
    EXPECT_TRUE(members[0]->BVisible);
    EXPECT_FALSE(members[0]->BHasPicture);
    EXPECT_TRUE(window->PFocusGroup->PGraph->Strips.empty());
    GUI_VoterDetails::Close(0);
    Frames(2);
    EXPECT_NE(DebugLog().find("Voter has no strongest group"), std::string::npos)
        << "the missing group is reported";
}

TEST_F(VoterDetailsLoopTest, TheVoterPanelsReadNoneIncomeAtTheScenariosEndsAndApprovalAsPercent)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    ASSERT_NE(mission, nullptr);
    const std::string none = GTranslation::GetString("GUI_VOTER_PARTY_NONE");
    SIM_VoterType* group = Group("Poor");
    ASSERT_NE(group, nullptr);
    // The fields are changed on a real voter of the running game, before the panels read them. No
    // turn is played afterwards in this test, so the changes affect nothing else.
    SIM_Voter* voter = group->Members[0];
    voter->PParty = nullptr;
    voter->Organisations.clear();
    voter->Value = 0.0f; // approval 0.5
    voter->InnateIncome = 0.0f;
    char min[32];
    NumToDelimitedChar(mission->min_income, min);

    GUI_VoterDetails* window = Open(group);
    ASSERT_NE(window, nullptr);
    GUI_FocusGroup* focus = window->PFocusGroup;
    // Set directly and not by a click, because the crowd is drawn at random and this voter need
    // not be standing in it.
    focus->SetCurrentVoter(voter);
    EXPECT_EQ(focus->PData->Party, none);
    EXPECT_EQ(focus->PData->Organisations, none);
    EXPECT_EQ(focus->PData->Income, mission->currency + " " + min);
    EXPECT_EQ(focus->PGraph->ApprovalText, "50.00%");
    ClickCentre(window->PFocusGroupButton->Rect);
    Frames(30);
    EXPECT_EQ(focus->PGraph->Circle.Verts[0].color, BaseSprite::PackColor(32, 150, 32, 255)) << "green";
    Screenshot("focus_group_voter_panels");
    struct IncomeCase
    {
        float Income;
        long Amount;
    };
    // Income runs evenly from the mission's minimum at 0 to its maximum at 1. With ends of 10000
    // and 90000, for example, 0.5 reads 50000.
    const IncomeCase incomes[] = {{1.0f, mission->max_income},
                                  {0.5f, (mission->min_income + mission->max_income) / 2}};
    for (const IncomeCase& c : incomes)
    {
        char digits[32];
        NumToDelimitedChar(c.Amount, digits);
        EXPECT_EQ(GUI_FocusGroupData::IncomeText(c.Income), mission->currency + " " + digits) << c.Income;
    }
    GUI_VoterDetails::Close(0);
    Frames(2);
    EXPECT_TRUE(NoAssertion());
}

TEST_F(VoterDetailsLoopTest, AGraphStripFillsItsBarsFromTheirEdgeAndFromTheMiddle)
{
    // No turns are needed: the strips get their numbers from the table, and the game is there only
    // for the map behind them and the loaded graphics and fonts.
    PlayGame(0);
    if (HasFatalFailure()) return;
    // A frame of strips over the map: opinion -1, 0 and +1 and short influences.
    struct Case
    {
        float Influence, Opinion;
        float Start, Middle, End;    // influence fill widths
        float Inner, OMiddle, Outer; // opinion fill widths
    };
    // A full influence bar is 16 + 98 + 16 = 130 pixels, and half an opinion bar is 8 + 41 + 16 =
    // 65. Influence 0.5 fills 65 pixels: both ends keep their 16 and the middle takes the
    // remaining 33. At 0.2 the 26 pixels leave 10 for the end after the start's 16. Opinion 0.1
    // gives 6.5 pixels, less than the outer cap's 16, so nothing is left for the other two parts.
    const Case cases[] = {
        {0.1f, -1.0f, 13, 0, 0, 8, 41, 16},   // 13 px: only the start
        {0.2f, 0.0f, 16, 0, 10, 0, 0, 0},     // 26 px: start and a shortened end; no opinion fill
        {1.0f, 1.0f, 16, 98, 16, 8, 41, 16},  // full bars
        {0.5f, 0.1f, 16, 33, 16, 0, 0, 6.5f}, // 6.5 px of opinion: the outer cap alone
    };
    std::vector<std::unique_ptr<GUI_FG_GraphStrip>> strips;
    int y = 300;
    for (const Case& c : cases)
    {
        auto strip = std::make_unique<GUI_FG_GraphStrip>("strip", c.Influence, c.Opinion);
        strip->SetPosition(100.0f, static_cast<float>(y), 700.0f, y + 25.0f);
        strip->Initialise();
        const BaseSprite* s = strip->Sprites;
        SCOPED_TRACE(testing::Message() << c.Influence << " " << c.Opinion);
        EXPECT_FLOAT_EQ(s[GUI_FG_GraphStrip::INFLUENCE_START].Width, c.Start);
        EXPECT_FLOAT_EQ(s[GUI_FG_GraphStrip::INFLUENCE_MIDDLE].Width, c.Middle);
        EXPECT_FLOAT_EQ(s[GUI_FG_GraphStrip::INFLUENCE_END].Width, c.End);
        EXPECT_FLOAT_EQ(s[GUI_FG_GraphStrip::OPINION_INNER].Width, c.Inner);
        EXPECT_FLOAT_EQ(s[GUI_FG_GraphStrip::OPINION_MIDDLE].Width, c.OMiddle);
        EXPECT_NEAR(s[GUI_FG_GraphStrip::OPINION_OUTER].Width, c.Outer, 0.01f);
        y += 40;
        strips.push_back(std::move(strip));
    }
    // A label too long for its column ends in dots short of the first bar; a short one is kept.
    GUI_FG_GraphStrip longName("Public Sector Workers of the Capital", 0.5f, 0.5f);
    longName.SetPosition(100.0f, 100.0f, 700.0f, 125.0f);
    longName.Initialise();
    // Set before the label is measured, so that its width is taken in this font and not in
    // whichever one was used last. The 100 added to it is the strip's left edge.
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    EXPECT_EQ(longName.Label.substr(longName.Label.size() - 3), "...");
    EXPECT_LE(100 + GetTextEngine()->GetStringLength(longName.Label.c_str()), longName.InfluenceArea.left)
        << longName.Label;
    EXPECT_EQ(strips[0]->Label, "strip");

    // The full opinion fill of -1 covers the bar's left half and none of its right half.
    const GUI_FG_GraphStrip& red = *strips[0];
    const int centre = (red.OpinionArea.left + red.OpinionArea.right) / 2;
    const BaseSprite& outer = red.Sprites[GUI_FG_GraphStrip::OPINION_OUTER];
    // An opinion of -1 is laid out from left to right as outer, middle, inner: the outer part
    // begins at the bar's left edge and the inner part ends at the centre. Half a pixel is added
    // to the vertex positions to compare them with whole pixel edges.
    EXPECT_NEAR(outer.Verts[0].sx + 0.5f, red.OpinionArea.left, 1.0f);
    EXPECT_NEAR(red.Sprites[GUI_FG_GraphStrip::OPINION_INNER].Verts[1].sx + 0.5f, centre, 1.0f);

    // Drawn over the map: the -1 strip is red left of the middle and not right of it.
    struct Board : GUI_WindowBase
    {
        // Draws no background of its own, so the pixels read below are either a strip's or the
        // map's.
        void Draw() override { DrawChildren(); }
    };
    GUI_WindowBase* board = new Board;
    board->SetPosition(80, 280, 740, 480);
    // Ownership passes to the board, and the pointers in `strips` are null afterwards. `red`
    // refers to the strip itself and so stays usable until the board is deleted.
    for (auto& strip : strips)
        board->AddChild(strip.release());
    board->AddToGUI();
    Frames(3);
    Screenshot("focus_group_strips");
    const int mid = (red.Rect.top + red.Rect.bottom) / 2;
    // Thirty pixels from the centre lies well inside the 65 of a half bar, clear of its caps at
    // both ends.
    const std::array<uint8_t, 4> left = Pixel(centre - 30, mid);
    const std::array<uint8_t, 4> right = Pixel(centre + 30, mid);
    EXPECT_GT(left[0], 150);
    EXPECT_LT(left[1], 140) << int(left[0]) << "," << int(left[1]) << "," << int(left[2]);
    // The map may show through here in any colour, so the check rules out only the mix that
    // counted as red on the left.
    EXPECT_FALSE(right[0] > 150 && right[1] < 140) << "no red right of the middle";
    delete board;
    Frames(2);
}

TEST_F(VoterDetailsLoopTest, VotingIntentionsShowTheFiguresTheGraphOnTheFiftyPercentLineAndSwapToThePolls)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    SIM_PollsManager* polls = SIM_GetPollsManager();
    // Set before the window is created, because its text lines are checked straight after Create,
    // without a frame in between.
    polls->VoteRate = 0.4567f;
    polls->Peak = 0.6f;
    for (float& h : polls->History)
        h = 0.5f;
    GUI_VotingIntentions::Create();
    GUI_VotingIntentions* window = GUI_VotingIntentions::PTheWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Rect.right - window->Rect.left, 650);
    EXPECT_EQ(window->Rect.bottom - window->Rect.top, 510);
    EXPECT_TRUE(window->BModal);
    EXPECT_FALSE(window->BFullScreen);
    EXPECT_EQ(window->Name, "VOTINGINTENTIONS");
    EXPECT_EQ(window->CurrentLine, std::string(GTranslation::GetString("VOTE_INTENT_CURR")) + ": 45.67%");
    EXPECT_EQ(window->PeakLine, std::string(GTranslation::GetString("VOTE_INTENT_PEAK")) + ": 60.00%");

    // A flat half lies on the red line, the newest turn at the right edge.
    const RECT g = window->GraphRect();
    // The graph's middle is a whole pixel only when its height is even; otherwise the exact
    // comparison with the integer half below would be off by half a pixel.
    ASSERT_EQ((g.bottom - g.top) % 2, 0);
    V2 points[kPollHistory];
    window->GraphPoints(points);
    for (const V2& p : points)
        EXPECT_FLOAT_EQ(p.y, static_cast<float>((g.top + g.bottom) / 2));
    EXPECT_FLOAT_EQ(points[0].x, static_cast<float>(g.right));
    // History runs backwards in time, from the newest at the right edge to the oldest at the left.
    // The last point is reached by fractional steps, hence the small tolerance.
    EXPECT_NEAR(points[kPollHistory - 1].x, static_cast<float>(g.left), 0.01f);
    Frames(5);
    Screenshot("voting_intentions");
    // The blue line covers the red one along the graph.
    const std::array<uint8_t, 4> on = Pixel((g.left + g.right) / 2, (g.top + g.bottom) / 2);
    EXPECT_GT(on[2], 200) << int(on[0]) << "," << int(on[1]) << "," << int(on[2]);
    EXPECT_LT(on[0], 120);

    // Values out of range are drawn at the graph's edges, without an assertion.
    polls->History[3] = 1.5f;
    polls->History[4] = -0.5f;
    // The window was opened before these two values were changed, so this also shows that the
    // points are worked out from the polls' current history and not from a copy taken at opening.
    window->GraphPoints(points);
    EXPECT_FLOAT_EQ(points[3].y, static_cast<float>(g.top));
    EXPECT_FLOAT_EQ(points[4].y, static_cast<float>(g.bottom));
    Frames(2);

    // The button: this window goes and the polls open, under the one transition of their opening.
    const int pollsOpened = GUI_Polls::Opened;
    // Installed just before the click, so that the opening of this window is not in the count.
    const int* transitions = CountTransitions();
    ClickCentre(window->PPollsButton->Rect);
    Frame();
    EXPECT_EQ(GUI_VotingIntentions::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Polls::Opened, pollsOpened + 1);
    EXPECT_NE(GUI_Polls::PTheWindow, nullptr);
    EXPECT_EQ(*transitions, 1);
    GUI_Polls::Close(0);
    Frames(2);
    // The button has closed the window, so a new one is needed to try the close icon.
    GUI_VotingIntentions::Create();
    ASSERT_NE(GUI_VotingIntentions::PTheWindow, nullptr);
    ClickCentre(GUI_VotingIntentions::PTheWindow->PCloseButton->Rect);
    Frame();
    EXPECT_EQ(GUI_VotingIntentions::PTheWindow, nullptr);
    EXPECT_TRUE(NoAssertion());
}

TEST_F(VoterDetailsLoopTest, OpeningEveryGroupAndThreeFocusGroupsLeavesTheNextTurnAsItWouldHaveBeen)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    // The first number after seeding with 7 is noted and the seed set again. If the screens leave
    // rand() alone, the next call gives that same number; a single draw by any of them would move
    // the sequence on.
    std::srand(7);
    const int untouchedDraw = std::rand();
    std::srand(7);
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
    {
        GUI_VoterDetails::Create(group);
        Frames(2);
        ASSERT_NE(GUI_VoterDetails::PTheWindow, nullptr) << group->Name;
        // Goes through the other two graph tabs and ends on the first.
        for (unsigned long tab : {1ul, 2ul, 0ul})
            GUI_VoterDetailsGraph::SetTab(tab);
        GUI_VoterDetails::SetTab(1);
        Frames(2);
        GUI_VoterDetails::SetTab(0);
    }
    // Three focus groups of the whole electorate, each with a voter chosen.
    for (int i = 0; i < 3; ++i)
    {
        GUI_VoterDetails::Create(SIM_GetVoterManager()->GetVoterTypeByName(kAllVotersGroup));
        GUI_FocusGroup* focus = GUI_VoterDetails::PTheWindow->PFocusGroup;
        ASSERT_NE(focus, nullptr);
        GUI_VoterDetails::SetTab(1);
        Frames(10);
        // Chooses the last figure, since the first is already the current voter when the group
        // opens.
        focus->SetCurrentVoter(focus->PPeople->Members.back()->PVoter);
        Frames(2);
    }
    GUI_VoterDetails::Close(0);
    GUI_VotingIntentions::Create();
    Frames(2);
    GUI_VotingIntentions::Close(0);
    Frames(2);
    EXPECT_EQ(std::rand(), untouchedDraw) << "the screens drew from rand()";
    EXPECT_TRUE(NoAssertion());

    // This third turn is the one under test. rand() stands elsewhere now than it will in the
    // second game, so a turn that drew from it could also make the saves differ.
    SIM_GetGameplay()->NextTurn();
    Frame();
    ContinueToTheMap();
    if (HasFatalFailure()) return;
    const std::string opened = SaveText("opened");
    // The first game is let go before PlayGame starts the second, which seeds rand() again and
    // plays all three turns without opening any of these windows.
    SIM_GetGameplay()->Release();

    PlayGame(3);
    if (HasFatalFailure()) return;
    const std::string untouched = SaveText("untouched");
    // Two saves that could not be read would both be empty and therefore equal; this makes sure
    // there is something to compare.
    ASSERT_GT(untouched.size(), 1000u);
    // Compared with == inside EXPECT_TRUE, so that a failure prints the short message and not both
    // whole saves.
    EXPECT_TRUE(opened == untouched) << "the saved games differ";
}
} // namespace
