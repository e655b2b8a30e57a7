// The polls window in a game of our data, through the program's loop: its frame and tabs on each
// screen, the voter-group tab's rows, toggles in config.txt, hovered line and markers, the policy
// tiles and a cancel under them, the change tiles, the polls bar, the first opening's tutorial
// and a turn's saved game left as it would have been.
#include "GUI_BaseElement.h"
#include "GUI_ButtonText.h"
#include "GUI_CompassProgress.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_ControlPanel.h"
#include "GUI_FeatureManager.h"
#include "GUI_FocusGroup.h"
#include "GUI_FocusGroupGraph.h"
#include "GUI_FocusGroupMember.h"
#include "GUI_FocusGroupPeople.h"
#include "GUI_IconManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_Polls.h"
#include "GUI_PollsBar.h"
#include "GUI_PollsChangeStrip.h"
#include "GUI_PollsChanges.h"
#include "GUI_PollsFocusGroup.h"
#include "GUI_PollsPolicies.h"
#include "GUI_PollsPopularity.h"
#include "GUI_PollsVoterType.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SimValueDetails.h"
#include "GUI_Sounds.h"
#include "GUI_StartScreen.h"
#include "GUI_TimelineCollection.h"
#include "GUI_TopStrip.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialWindow.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_VotingIntentions.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "QVSoundFiles.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_Policy.h"
#include "SIM_PolicyChange.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads in binary, so line ends stay as they are in the file. A file that does not exist gives an
// empty text, not an error, so a count in it is 0.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes on one character after each find, so overlapping finds count too: "aa" is in "aaa" twice.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A fixture for the polls window, played through the program's loop with real clicks, wheel and
// key strokes. A test starts a game with PlayGame, opens the window with Open or from the control
// panel, and reads the panels' public state after a frame or two. Sounds played are collected by
// name, and the options file is read back as text. The clock, the sound hook and the windows are
// shared by the whole process, so TearDown gives them up again.
class PollsLoopTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        // Before the base set-up starts the program, so that the null audio is already chosen when
        // sound is opened.
        qvtest::UseNullAudio();
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        // Transitions off: a drawn transition upsets Mesa's software renderer in long runs.
        APP_GetOptions()->Set("OPTIONS_TRANSITIONS", 0.0f);
        // The same time at every call, so that saves written at different moments can be equal.
        SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); };
        // The hook holds this fixture's address, so TearDown has to take it out before the fixture
        // is destroyed.
        GUI_Sounds::SetPlayHook([this](const std::string& name, float) { Sounds.push_back(name); });
    }
    void TearDown() override
    {
        GUI_Sounds::SetPlayHook(nullptr);
        // Closed while the game it shows is still there, ahead of the base tear-down.
        GUI_Polls::Close(0);
        SIM_SaveGame::PClock = nullptr;
        AppLoopTest::TearDown();
    }
    // Passes the loading screen and asserts that the game mode was reached. The assertion ends
    // only this helper, so callers look at HasFatalFailure() themselves.
    void ContinueToTheMap()
    {
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        Frames(3);
    }
    // One turn of the simulation, back to the map, and the turn's window out of the way of the
    // clicks that follow.
    void NextTurn()
    {
        SIM_GetGameplay()->NextTurn();
        Frame();
        ContinueToTheMap();
        GUI_NextTurn::Close();
        Frames(2);
    }
    void PlayGame(int turns)
    {
        SIM_MissionManager* missions = SIM_GetMissions();
        // Loaded once per program: a second game in the same test finds the list filled and does
        // not load it again.
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_FALSE(missions->Missions.empty());
        // The same seed for every game, so two games played alike draw the same numbers from
        // rand(). The comparison of saved games at the end rests on this.
        std::srand(1);
        // The mission is chosen first, since the new game is built from it.
        SIM_MissionSetup::SetMission(missions->Missions[0]);
        SIM_GetGameplay()->NewGame();
        ContinueToTheMap();
        GUI_StartScreen::Close(); // the briefing over the new game
        for (int turn = 0; turn < turns && !HasFatalFailure(); ++turn)
            NextTurn();
    }
    // Saves and reads the file back, so that whole games compare as strings. A failed save is
    // recorded, and the reading goes on.
    std::string SaveText(const std::string& name)
    {
        EXPECT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        return ReadText(GetGame()->SaveGameFolder + "/" + name + ".xml");
    }
    // The two frames let the click be handled and a window it opens be laid out before the caller
    // looks at it.
    void ClickAt(float x, float y)
    {
        Click(static_cast<int>(x), static_cast<int>(y));
        Frames(2);
    }
    void ClickOn(const GUI_BaseElement* e)
    {
        // A null element fails here instead of crashing, but ends only this helper; the test
        // itself goes on.
        ASSERT_NE(e, nullptr);
        ClickAt((e->Rect.left + e->Rect.right) / 2.0f, (e->Rect.top + e->Rect.bottom) / 2.0f);
    }
    GUI_Polls* Open()
    {
        GUI_Polls::Create();
        Frames(2);
        EXPECT_NE(GUI_Polls::PTheWindow, nullptr);
        return GUI_Polls::PTheWindow;
    }
    std::string Config() const { return ReadText(UserFolder() + "/config.txt"); }
    // The pointer leads into the open panel's own list, so it is good only while that panel
    // stands. Each use looks the toggle up again, and the window has to be open.
    static GUI_PollsVoterTypes::Toggle* ToggleOf(const SIM_VoterType* type)
    {
        for (GUI_PollsVoterTypes::Toggle& t : GUI_PollsVoterTypes::PTheWindow->Toggles)
            if (t.PType == type) return &t;
        return nullptr;
    }
    // The tiles of each laid-out row, top to bottom.
    template <typename Tile> static std::vector<int> RowSizes(const std::vector<Tile*>& visible)
    {
        // A new row starts wherever the top edge changes: tops of 100, 100, 100 and 180 give 3 and
        // 1. The tiles have to come in order of rows, or one row would be counted as several.
        std::vector<int> rows;
        int top = -1;
        for (const Tile* tile : visible)
        {
            if (tile->Rect.top != top) rows.push_back(0);
            top = tile->Rect.top;
            ++rows.back();
        }
        return rows;
    }

    std::vector<std::string> Sounds;
};

// Checks the frame and tab sizes against the screen the test runs on, walks through the tabs, and
// opens the window a second time over the first.
TEST_F(PollsLoopTest, TheFrameAndTabsFitTheScreenEachTabShowsAloneAndASecondOpeningIsBackOnTabZero)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    // A running count of openings, so the tests compare it with its earlier value and not with
    // fixed numbers.
    const int opened = GUI_Polls::Opened;
    ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
    ClickOn(GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_POLLS]);
    GUI_Polls* polls = GUI_Polls::PTheWindow;
    ASSERT_NE(polls, nullptr) << "the control panel opens the polls";
    EXPECT_EQ(GUI_Polls::Opened, opened + 1);
    EXPECT_EQ(GUI_Polls::PSubject, polls);

    const int w = Width(), h = Height();
    const RECT f = polls->Frame;
    // The sizes go in steps: a screen 1280 wide gets a frame of 1240, one 1600 wide gets 1500, and
    // anything narrower than 1280 gets 1024.
    EXPECT_EQ(f.right - f.left, w >= 1600 ? 1500 : (w >= 1280 ? 1240 : 1024));
    EXPECT_EQ(f.bottom - f.top, h >= 1200 ? 1040 : (h >= 1000 ? 840 : 740));
    EXPECT_EQ(polls->BLargeLayout, w >= 1280);
    // Whole-number division: 1024 less 250 is 774, and a fifth of that is 154, with the rest
    // dropped.
    const int tab = w >= 1100 ? 170 : (w - 250) / 5;
    if (w == 1024)
    {
        EXPECT_EQ(tab, 154);
    }
    for (int i = 0; i < GUI_Polls::TAB_COUNT; ++i)
    {
        const RECT b = polls->PTabButtons[i]->Rect;
        EXPECT_EQ(b.right - b.left, tab) << i;
        // The last tab ends 84 pixels from the frame's right edge, and each one before it lies a
        // tab's width further left.
        EXPECT_EQ(b.right, f.right - 84 - (GUI_Polls::TAB_COUNT - 1 - i) * tab)
            << "right to left from the close icon";
        EXPECT_EQ(b.top, f.top + 15);
    }
    EXPECT_EQ(GUI_BaseElement::GetByName("POLL_FOCUSGROUP"), polls->PTabButtons[GUI_Polls::TAB_FOCUSGROUP]);
    EXPECT_EQ(GUI_BaseElement::GetByName("POLL_POPULARITY"), polls->PTabButtons[GUI_Polls::TAB_POLICIES]);

    const char* names[] = {"voters", "focus", "policies", "changes", "compass"};
    // Begins with the same tab twice, because a second click on the shown tab must not hide it,
    // then visits the others out of order and ends on the first.
    for (int i : {2, 2, 3, 1, 4, 0})
    {
        ClickOn(polls->PTabButtons[i]);
        ASSERT_EQ(GUI_Polls::PTheWindow, polls);
        EXPECT_EQ(polls->CurrentTab, i);
        for (int j = 0; j < GUI_Polls::TAB_COUNT; ++j)
        {
            EXPECT_EQ(polls->Panel(j)->BVisible, i == j) << "tab " << i << ", panel " << j;
            EXPECT_EQ(polls->PTabButtons[j]->BSelected, i == j) << "tab " << i << ", button " << j;
        }
        Screenshot(std::string("polls_") + names[i]);
    }

    // Leaves a tab other than the first showing, so that coming back on the first tab after the
    // second opening means something.
    ClickOn(polls->PTabButtons[GUI_Polls::TAB_CHANGES]);
    GUI_Polls::Create();
    Frame();
    ASSERT_NE(GUI_Polls::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Polls::Opened, opened + 2);
    // Read through PTheWindow again, because the second opening puts a new window in the old one's
    // place.
    EXPECT_EQ(GUI_Polls::PTheWindow->CurrentTab, GUI_Polls::TAB_VOTERTYPES);
    EXPECT_TRUE(GUI_Polls::PTheWindow->PVoterTypes->BVisible);
    EXPECT_FALSE(GUI_Polls::PTheWindow->PChanges->BVisible);
    const auto& fullScreen = GUI_GetWindowManager()->FullScreenWindows;
    // The old window has to be off the list and the new one on it once.
    EXPECT_EQ(std::count(fullScreen.begin(), fullScreen.end(), GUI_Polls::PTheWindow), 1);

    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(GUI_Polls::PTheWindow, nullptr) << "Escape closes it";
    Open();
    ClickOn(GUI_Polls::PTheWindow->PCloseButton);
    EXPECT_EQ(GUI_Polls::PTheWindow, nullptr) << "and so does its close icon";
}

// Follows the sample of voters from before the tab is shown, through its layout and the choice of
// a figure, to a second sample drawn by the button.
TEST_F(PollsLoopTest, TheFocusGroupTabSamplesTheElectorateWhenShownInRowsByTheScreenAndItsButtonDrawsAgain)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    GUI_Polls* polls = Open();
    ASSERT_NE(polls, nullptr);
    GUI_PollsFocusGroup* tab = polls->PFocusGroup;
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->PFocusGroup, nullptr);
    EXPECT_EQ(tab->PFocusGroup->PVoterType, SIM_GetVoterManager()->GetVoterTypeByName(kAllVotersGroup));
    EXPECT_TRUE(tab->BNeedsLayout) << "no voter is drawn before the tab shows";

    ClickOn(polls->PTabButtons[GUI_Polls::TAB_FOCUSGROUP]);
    Frames(4);
    GUI_FocusGroup* group = tab->PFocusGroup;
    EXPECT_FALSE(tab->BNeedsLayout);
    ASSERT_NE(group->PPeople, nullptr);
    // Two rows of figures from a screen 840 high, else one.
    const int rows = group->PPeople->Rows;
    // The rows stand 68 pixels apart, so the last figure lies level with the first when there is
    // one row and 68 lower when there are two.
    EXPECT_EQ(rows, Height() < 840 ? 1 : 2);
    ASSERT_FALSE(group->PPeople->Members.empty());
    EXPECT_EQ(group->PPeople->Members.back()->Rect.top,
              group->PPeople->Members.front()->Rect.top + (rows - 1) * 68)
        << "every row filled from the electorate";
    EXPECT_LE(group->PPeople->Members.back()->Rect.bottom, polls->Frame.bottom - 13);
    ASSERT_NE(group->PCurrentVoter, nullptr);
    EXPECT_EQ(tab->PPicturedVoter, group->PCurrentVoter);
    // A voter without a strongest group has no picture, so the flag must agree with that and not
    // simply be true.
    EXPECT_EQ(tab->BHasPicture, group->PCurrentVoter->GetStrongestGroup() != nullptr);
    // The voters are kept, not the figures, because the figures belong to the old sample and go
    // with it.
    std::vector<SIM_Voter*> first;
    for (const GUI_FocusGroupMember* member : group->PPeople->Members)
        first.push_back(member->PVoter);
    ASSERT_FALSE(first.empty());
    Frames(60); // every figure revealed
    Screenshot("polls_focus_group");
    // Whichever figure the player chooses, its groups' strips end above the crowd.
    const GUI_FocusGroupMember* busiest = nullptr;
    size_t most = 0;
    // Chooses every figure in turn, since the number of strips depends on the voter. The first one
    // with the highest number is kept for the picture below.
    for (const GUI_FocusGroupMember* member : group->PPeople->Members)
    {
        group->SetCurrentVoter(member->PVoter);
        EXPECT_LE(group->PGraph->StripsEndY, group->PGraph->Rect.bottom) << group->PGraph->Strips.size();
        if (group->PGraph->Strips.size() > most) most = group->PGraph->Strips.size(), busiest = member;
    }
    ClickOn(busiest);
    EXPECT_EQ(group->PCurrentVoter, busiest->PVoter);
    Screenshot("polls_focus_group_busiest");

    ClickOn(tab->PNewSampleButton);
    Frames(4);
    // Read from the tab again: the button makes a new sample, and the earlier group pointer is not
    // used after it.
    ASSERT_NE(tab->PFocusGroup, nullptr);
    EXPECT_FALSE(tab->BNeedsLayout);
    std::vector<SIM_Voter*> second;
    for (const GUI_FocusGroupMember* member : tab->PFocusGroup->PPeople->Members)
        second.push_back(member->PVoter);
    EXPECT_NE(second, first) << "a new sample of 2000 voters";
    EXPECT_EQ(tab->PPicturedVoter, tab->PFocusGroup->PCurrentVoter);
    GUI_Polls::Close(0);
    Frame();
}

// Follows the toggles through the options file: one entry per voter group at the first opening, no
// writing at the second, one changed entry after a click, and the same state after the options are
// loaded anew.
TEST_F(PollsLoopTest, TogglesAreWrittenOnceAFlipIsSavedAtOnceAndARestartReadsItBack)
{
    PlayGame(0);
    if (HasFatalFailure()) return;
    const std::vector<SIM_VoterType*>& types = SIM_GetVoterManager()->VoterTypes;
    ASSERT_GT(types.size(), 2u);
    EXPECT_EQ(Count(Config(), "POLLTOGGLE_"), 0u) << "a fresh user folder";

    ASSERT_NE(Open(), nullptr);
    std::string config = Config();
    // One entry for each group. The loop below also looks for each by name, so one group written
    // twice and another left out would not pass.
    EXPECT_EQ(Count(config, "POLLTOGGLE_"), types.size());
    for (const SIM_VoterType* type : types)
        EXPECT_EQ(Count(config, "POLLTOGGLE_" + type->Name + " = 1.00\n"), 1u) << type->Name;
    // Nothing was missing at the next opening: the file is not written again.
    {
        // A line added from outside, which a fresh writing of the options would not keep. The
        // stream is a temporary, so it is closed and its text on disk when the statement ends.
        std::ofstream(UserFolder() + "/config.txt", std::ios::app) << "untouched = 1.00\n";
    }
    GUI_Polls::Close(0);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Count(Config(), "untouched = 1.00"), 1u);

    GUI_PollsVoterTypes* panel = GUI_Polls::PTheWindow->PVoterTypes;
    ASSERT_EQ(panel->Rows.size(), types.size());
    GUI_PollsVoterType* row = panel->Rows[1];
    SIM_VoterType* hidden = row->PType;
    // Taken before the click on the swatch, so that it can be told from a click elsewhere in the
    // row, which opens the details.
    const int details = GUI_VoterDetails::Opened;
    Sounds.clear();
    ClickAt(row->Swatch.GetCenterX(), row->Swatch.GetCenterY());
    EXPECT_EQ(GUI_VoterDetails::Opened, details) << "the swatch opens nothing";
    EXPECT_FALSE(row->BShown);
    EXPECT_FALSE(panel->GetToggle(hidden));
    // One click sound, not two: the swatch takes the click, and the row around it does not answer
    // as well.
    EXPECT_EQ(std::count(Sounds.begin(), Sounds.end(), "#0"), 1);
    EXPECT_EQ(Count(Config(), "POLLTOGGLE_" + hidden->Name + " = 0.00\n"), 1u) << "written at once";
    // A hidden group keeps its toggle; only the width of its line goes to 0.
    EXPECT_EQ(ToggleOf(hidden)->LineWidth, 0.0f) << "its line is gone";
    Screenshot("polls_hidden_line");

    // As a restarted program: the options read from the file.
    GUI_Polls::Close(0);
    // Emptied first, so that every value found afterwards comes from the file and none from
    // memory.
    APP_GetOptions()->Options.clear();
    APP_GetOptions()->Load();
    ASSERT_NE(Open(), nullptr);
    panel = GUI_Polls::PTheWindow->PVoterTypes;
    for (GUI_PollsVoterType* r : panel->Rows)
    {
        // Exactly one row is off. A toggle that fell back to its default, or one read into the
        // wrong group, would show here.
        EXPECT_EQ(r->BShown, r->PType != hidden) << r->PType->Name;
        EXPECT_EQ(ToggleOf(r->PType)->LineWidth == 0.0f, r->PType == hidden) << r->PType->Name;
    }

    // Elsewhere in a row the group's details open.
    row = panel->Rows[0];
    // 120 pixels in from the left, where the click meets the row and not the swatch.
    ClickAt(row->Rect.left + 120.0f, (row->Rect.top + row->Rect.bottom) / 2.0f);
    EXPECT_EQ(GUI_VoterDetails::Opened, details + 1);
    EXPECT_EQ(GUI_VoterDetails::PSubject, row->PType);
}

// Checks the order of the rows and the places of the markers, then moves the pointer onto a row,
// away and back, and last opens the window with no voter groups at all.
TEST_F(PollsLoopTest, RowsFollowHappinessTheHoveredLineIsThickerAndTenMarkersStandUnderThePoints)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    ASSERT_NE(Open(), nullptr);
    GUI_PollsVoterTypes* panel = GUI_Polls::PTheWindow->PVoterTypes;
    const RECT g = panel->GraphArea;
    EXPECT_EQ((g.right - g.left) % 20, 0);
    EXPECT_EQ((g.bottom - g.top) % 20, 0);
    const std::vector<GUI_PollsVoterType*>& rows = panel->Rows;
    ASSERT_EQ(rows.size(), SIM_GetVoterManager()->VoterTypes.size());
    for (size_t i = 1; i < rows.size(); ++i)
    {
        // Equal values may stand in either order. The next line shows that the rows touch, with no
        // gap and no overlap.
        EXPECT_GE(rows[i - 1]->PType->Value, rows[i]->PType->Value) << "happiest first";
        EXPECT_EQ(rows[i]->Rect.top, rows[i - 1]->Rect.bottom);
    }
    EXPECT_EQ(rows.back()->Rect.bottom, g.bottom) << "the rows end at the graph's foot";
    for (const GUI_PollsVoterType* row : rows)
        EXPECT_EQ(row->BTextsSet, Width() >= 1280);

    ASSERT_EQ(panel->Markers.size(), 10u);
    // Ten markers have nine gaps between them: a graph 900 wide puts them 100 apart.
    const float step = (g.right - g.left) / 9.0f;
    for (int k = 0; k < 10; ++k)
    {
        const GUI_TimelineCollection* marker = panel->Markers[k];
        // Marker 0 is the current turn at the right edge, and each next one is a turn older. After
        // two turns the last stands for turn -7, so the markers do not wait for the game to be
        // that old.
        EXPECT_EQ(marker->Turn, SIM_GetGameplay()->CurrentTurn - k);
        EXPECT_NEAR((marker->Home.left + marker->Home.right) / 2.0f, g.right - k * step, 1.0f) << k;
        EXPECT_EQ((marker->Home.top + marker->Home.bottom) / 2, g.bottom);
    }

    Sounds.clear();
    const GUI_PollsVoterType* hovered = rows[2];
    // The pointer rests on the third row, so that row's line alone goes from width 3 to 5.
    MoveMouse((hovered->Rect.left + hovered->Rect.right) / 2, (hovered->Rect.top + hovered->Rect.bottom) / 2);
    Frames(2);
    EXPECT_EQ(panel->PHovered, hovered);
    for (const GUI_PollsVoterTypes::Toggle& t : panel->Toggles)
        EXPECT_EQ(t.LineWidth, t.PType == hovered->PType ? 5.0f : 3.0f) << t.PType->Name;
    Screenshot("polls_hovered_row");
    MoveMouse(g.left + 10, g.top + 10);
    Frames(2);
    EXPECT_EQ(panel->PHovered, nullptr);
    // One pixel lower than before, but in the same row. The sound list was emptied before the
    // first entry, so the single "#1" covers both visits.
    MoveMouse((hovered->Rect.left + hovered->Rect.right) / 2,
              (hovered->Rect.top + hovered->Rect.bottom) / 2 + 1);
    Frames(2);
    EXPECT_EQ(std::count(Sounds.begin(), Sounds.end(), "#1"), 1) << "back onto the same row is silent";

    // Without any voter group: no rows, no toggles, and no division by zero.
    GUI_Polls::Close(0);
    std::vector<SIM_VoterType*> kept;
    // The swap empties the manager's list and keeps the groups in the local one; the second swap
    // puts them back unchanged. The window is closed before each swap, so no open panel holds rows
    // for groups that have just gone.
    kept.swap(SIM_GetVoterManager()->VoterTypes);
    ASSERT_NE(Open(), nullptr);
    Frames(2);
    EXPECT_TRUE(GUI_Polls::PTheWindow->PVoterTypes->Rows.empty());
    EXPECT_TRUE(GUI_Polls::PTheWindow->PVoterTypes->Toggles.empty());
    EXPECT_EQ(GUI_Polls::PTheWindow->PVoterTypes->Markers.size(), 10u);
    GUI_Polls::Close(0);
    kept.swap(SIM_GetVoterManager()->VoterTypes);
}

// Leaves one line on the graph and measures the colour of a pixel on it, first in a new game and
// again after nine turns.
TEST_F(PollsLoopTest, AtTheFirstTurnTheLineIsFaintButItsNewestPointAndFromTheNinthTurnItIsWhole)
{
    PlayGame(0);
    if (HasFatalFailure()) return;
    // One line alone, of the group whose colour stands out most from the grid.
    SIM_VoterType* shown = nullptr;
    int best = -1;
    for (SIM_VoterType* type : SIM_GetVoterManager()->VoterTypes)
    {
        // The darker the colour, the larger the number: 200, 40, 40 gives 729 less 280, or 449,
        // while a group coloured 243 throughout gives 0.
        const int contrast = 3 * 243 - type->Colour.r - type->Colour.g - type->Colour.b;
        if (contrast > best)
        {
            best = contrast;
            shown = type;
        }
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(Open(), nullptr);
    for (SIM_VoterType* type : SIM_GetVoterManager()->VoterTypes)
        GUI_Polls::PTheWindow->PVoterTypes->SetToggle(type, type == shown);
    // In the bottom corner of the screen, away from the rows, so that no line is drawn thicker for
    // being hovered.
    MoveMouse(1, Height() - 1);
    // Reads the middle of the line between points 4 and 5, as drawn now: how far from full colour.
    auto offColour = [&]
    {
        // Closed and opened again each time, so that the graph is built from the history as it
        // stands now.
        GUI_Polls::Close(0);
        GUI_PollsVoterTypes* panel = Open()->PVoterTypes;
        Frames(2);
        const RECT g = panel->GraphArea;
        const float dx = (g.right - g.left) / 9.0f, h = static_cast<float>(g.bottom - g.top);
        // Values run from -1 at the graph's bottom to 1 at its top, so 0 lies halfway up.
        auto y = [&](float v) { return g.bottom - (v + 1) / 2 * h; };
        const float x = g.right - 4.5f * dx, at = (y(shown->History[3]) + y(shown->History[4])) / 2;
        const std::array<uint8_t, 4> p = Pixel(static_cast<int>(x), static_cast<int>(std::lround(at)));
        // The largest difference among the three colour channels: near 0 is the line's full
        // colour, and the more the background shows through, the larger it gets.
        return std::max({std::abs(p[0] - shown->Colour.r), std::abs(p[1] - shown->Colour.g),
                         std::abs(p[2] - shown->Colour.b)});
    };
    EXPECT_GT(offColour(), 80) << "faint at turn 0";
    Screenshot("polls_line_turn0");
    GUI_Polls::Close(0);
    for (int turn = 0; turn < 9 && !HasFatalFailure(); ++turn)
        NextTurn();
    // Makes sure that the nine turns were all played before the pixel is judged.
    ASSERT_EQ(SIM_GetGameplay()->CurrentTurn, 9);
    // The two limits, above 80 and below 40, leave a gap, so a line half faded would satisfy
    // neither.
    EXPECT_LT(offColour(), 40) << "whole from turn 9";
    Screenshot("polls_line_turn9");
}

// Reads the order and the columns of the tiles, lays out seven policies, and then cancels one from
// its details window while the polls stay open beneath.
TEST_F(PollsLoopTest, PolicyTilesGoMostPopularFirstInTheScreensColumnsAndACancelRemovesItsTile)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    ASSERT_NE(Open(), nullptr);
    ClickOn(GUI_Polls::PTheWindow->PTabButtons[GUI_Polls::TAB_POLICIES]);
    GUI_PollsPolicies* panel = GUI_Polls::PTheWindow->PPolicies;
    const int active = static_cast<int>(std::count_if(SIM_GetPolicyManager()->Policies.begin(),
                                                      SIM_GetPolicyManager()->Policies.end(),
                                                      [](const SIM_Policy* p) { return p->BActive; }));
    // More than seven are needed, because the next part switches off all but seven.
    ASSERT_GT(active, 7);
    ASSERT_EQ(static_cast<int>(panel->Tiles.size()), active);
    for (size_t i = 1; i < panel->Tiles.size(); ++i)
        EXPECT_GE(panel->Tiles[i - 1]->Popularity, panel->Tiles[i]->Popularity);
    const int columns = Width() >= 1500 ? 5 : (Width() >= 1280 ? 4 : 3);
    EXPECT_EQ(panel->Columns, columns);
    for (const GUI_PollsPopularity* tile : panel->Visible)
        EXPECT_EQ(tile->CircleSprite.Width, GUI_PollsPopularity::CircleFor(tile->Popularity).Side);

    // Seven policies in force.
    std::vector<SIM_Policy*> keptOff;
    // Switches off the first ones in the list until seven are left: with 20 active, 13 go. Only
    // the flag is changed, so no price is paid, and the panel has to be refreshed by hand to
    // notice.
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
        if (p->BActive && static_cast<int>(keptOff.size()) < active - 7)
        {
            p->BActive = false;
            keptOff.push_back(p);
        }
    GUI_Polls::PTheWindow->RefreshPolicies();
    Frame();
    ASSERT_EQ(panel->Tiles.size(), 7u);
    // Seven tiles fill whole rows first and leave the rest in the last one.
    const std::vector<int> expected = columns == 3
                                          ? std::vector<int>{3, 3, 1}
                                          : (columns == 4 ? std::vector<int>{4, 3} : std::vector<int>{5, 2});
    EXPECT_EQ(RowSizes(panel->Visible), expected);
    EXPECT_EQ(panel->PScrollBar->MaxScrollPos, 0);
    Screenshot("polls_seven_policies");
    // All of them go back in force before the cancel is tried, so the count taken at the start
    // holds again.
    for (SIM_Policy* p : keptOff)
        p->BActive = true;
    GUI_Polls::PTheWindow->RefreshPolicies();
    Frame();

    // A cancel from a tile's details takes the tile away at once.
    SIM_GetPoliticalCapital()->CurrentPoints = 50;
    GUI_PollsPopularity* cancelled = nullptr;
    // The first tile on the screen whose policy can be cancelled and for which the game's own
    // check says that it would go through now.
    for (GUI_PollsPopularity* tile : panel->Visible)
        if (tile->PPolicy->BCancellable &&
            SIM_PolicyChange::CanCancel(tile->PPolicy) == SIM_PolicyChange::RESULT_DONE)
        {
            cancelled = tile;
            break;
        }
    ASSERT_NE(cancelled, nullptr);
    // Kept apart from the tile, because the tile is gone once the cancel has rebuilt the panel.
    SIM_Policy* policy = cancelled->PPolicy;
    MoveMouse((cancelled->Rect.left + cancelled->Rect.right) / 2,
              (cancelled->Rect.top + cancelled->Rect.bottom) / 2);
    Frames(2);
    // The panel remembers the hovered tile. That memory must not still point at it after the tiles
    // are rebuilt, which the check near the end looks for.
    EXPECT_EQ(panel->PLastHovered, cancelled);
    ClickOn(cancelled);
    GUI_PolicyDetails* details = GUI_PolicyDetails::Current();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->PPolicy, policy);
    ClickOn(details->PCancelButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ClickOn(GUI_ConfirmDialog::PTheWindow->POKButton);
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
    EXPECT_FALSE(policy->BActive);
    ASSERT_NE(GUI_Polls::PTheWindow, nullptr) << "the polls stay open";
    EXPECT_EQ(static_cast<int>(panel->Tiles.size()), active - 1);
    EXPECT_TRUE(std::none_of(panel->Tiles.begin(), panel->Tiles.end(),
                             [&](const GUI_PollsPopularity* t) { return t->PPolicy == policy; }));
    EXPECT_TRUE(!panel->PLastHovered ||
                std::count(panel->Visible.begin(), panel->Visible.end(), panel->PLastHovered))
        << "the hover memory went with the old tiles";
    Frames(2);
    Screenshot("polls_after_cancel");
}

// Compares the tiles with the values the game recorded, scrolls by one notch of the wheel, and
// opens a tile's details.
TEST_F(PollsLoopTest, ChangeTilesShowEveryRecordedStatisticScrollByRowsAndOpenTheirDetails)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    ASSERT_NE(Open(), nullptr);
    ClickOn(GUI_Polls::PTheWindow->PTabButtons[GUI_Polls::TAB_CHANGES]);
    GUI_PollsChanges* panel = GUI_Polls::PTheWindow->PChanges;
    const std::list<SIM_Gameplay::InheritedValue>& recorded = SIM_GetGameplay()->InheritedValues;
    ASSERT_FALSE(recorded.empty());
    ASSERT_EQ(panel->Tiles.size(), recorded.size());
    // Walks the recorded list in step with the tiles. The equal sizes asserted above keep it from
    // running past the end.
    auto name = recorded.begin();
    for (const GUI_PollsChangeStrip* tile : panel->Tiles)
        EXPECT_EQ(tile->PValue->Name, (name++)->name) << "in the recorded order";
    const int panelWidth = panel->Rect.right - panel->Rect.left;
    EXPECT_EQ(panel->Columns, panelWidth >= 1500 ? 5 : (panelWidth >= 1240 ? 4 : 3));
    EXPECT_EQ(panelWidth, Width() >= 1600 ? 1500 : (Width() >= 1280 ? 1240 : 1024));
    EXPECT_EQ(RowSizes(panel->Visible).front(), panel->Columns);

    // On a screen tall enough for all the tiles there is nothing to scroll, and this part is left
    // out.
    if (panel->PScrollBar->MaxScrollPos > 0)
    {
        MoveMouse((panel->Rect.left + panel->Rect.right) / 2, (panel->Rect.top + panel->Rect.bottom) / 2);
        Frame();
        Wheel(-1);
        Frames(2);
        EXPECT_EQ(panel->PScrollBar->ScrollPos, 1);
        ASSERT_FALSE(panel->Visible.empty());
        // One notch moves by a row and not by a tile: with four columns, tile number 4, counting
        // from 0, comes to the front.
        EXPECT_EQ(panel->Visible.front(), panel->Tiles[panel->Columns]) << "one whole row on";
        EXPECT_EQ(panel->Visible.front()->Rect.top, panel->Rect.top + GUI_PollsChanges::kFirstRow);
    }
    Screenshot("polls_changes");

    // Taken after the scrolling, so the tile clicked is one that is on the screen now.
    GUI_PollsChangeStrip* tile = panel->Visible.front();
    const int opened = GUI_SimValueDetails::Opened;
    ClickOn(tile);
    EXPECT_EQ(GUI_SimValueDetails::Opened, opened + 1);
    EXPECT_EQ(GUI_SimValueDetails::PSubject, tile->PValue);
    GUI_SimValueDetails::Close(0);
    Frame();
}

// Clicks the bar three times: while the list of allowed buttons leaves it out, once it is on that
// list, and with the map's icons faded to nothing.
TEST_F(PollsLoopTest, ThePollsBarOpensTheVotingIntentionsEvenFadedButNotWhileTheTutorialLeavesItOut)
{
    PlayGame(0);
    if (HasFatalFailure()) return;
    GUI_VoterTypeCluster* column = GUI_VoterTypeCluster::PTheWindow;
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->Children.size(), 1u);
    auto* bar = dynamic_cast<GUI_PollsBar*>(column->Children[0]);
    ASSERT_NE(bar, nullptr);
    const int drawn = GUI_PollsBar::Drawn;
    Frames(2);
    // The number rises when the bar is drawn, so this shows that the loop draws it, not only that
    // it exists.
    EXPECT_GT(GUI_PollsBar::Drawn, drawn);
    EXPECT_EQ(GUI_BaseElement::GetByName("POLLSBAR"), nullptr) << "not a named element";
    const int intentions = GUI_VotingIntentions::Opened;

    // Once the list has a name in it, elements not named there are shut out, so the click below
    // has to open nothing and make no sound.
    GUI_GetFeatureManager()->AddAllowedButton("NEXTTURNBUTTON");
    Sounds.clear();
    ClickOn(bar);
    EXPECT_EQ(GUI_VotingIntentions::Opened, intentions);
    EXPECT_TRUE(Sounds.empty());

    GUI_GetFeatureManager()->AddAllowedButton("POLLSBAR");
    ClickOn(bar);
    EXPECT_EQ(GUI_VotingIntentions::Opened, intentions + 1);
    EXPECT_EQ(std::count(Sounds.begin(), Sounds.end(), "#0"), 1);
    // An empty list shuts nothing out, so the last part runs without this limit.
    GUI_GetFeatureManager()->ClearAllowedButtons();
    GUI_VotingIntentions::Close(0); // modal over the bar

    GUI_GetIconManager()->FadeAlpha = 0;
    // Drawn by hand at the new fade, so the click comes after the bar has been through a draw with
    // nothing visible.
    bar->Draw();
    ClickAt((bar->Rect.left + bar->Rect.right) / 2.0f, (bar->Rect.top + bar->Rect.bottom) / 2.0f);
    EXPECT_EQ(GUI_VotingIntentions::Opened, intentions + 2) << "faded, it still opens them";
    GUI_VotingIntentions::Close(0);
}

// The flag is changed in the constructor because gtest runs SetUp only after it, so the set-up
// already finds the tutorial unseen.
class PollsTutorialTest : public PollsLoopTest
{
protected:
    PollsTutorialTest() { BTutorialSeen = false; }
};

// Opens the polls twice in one game; the message about them has to come the first time and stay
// away the second.
TEST_F(PollsTutorialTest, TheFirstOpeningShowsThePollingMessageAndTheNextDoesNot)
{
    PlayGame(0);
    if (HasFatalFailure()) return;
    GUI_GetTutorial()->CancelTutorial(); // whatever the new game started
    GUI_TutorialWindow::Close();
    Frame();
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(GUI_TutorialWindow::PTheWindow, nullptr);
    EXPECT_EQ(GUI_TutorialWindow::PTheWindow->PEvent->Name, "Polling");
    // Time for the window to settle before the picture is taken.
    Frames(30);
    Screenshot("polls_tutorial");
    // Both the tutorial and its window are ended, so a window found after the second opening could
    // only come from that opening.
    GUI_GetTutorial()->CancelTutorial();
    GUI_TutorialWindow::Close();
    GUI_Polls::Close(0);
    Frame();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(GUI_TutorialWindow::PTheWindow, nullptr) << "seen once";
}

// Plays two turns twice, once with every tab shown, hovered and scrolled in between, and once with
// the polls never opened, and compares the saves as text. Nothing the window does to show its data
// may touch the game or use up its random numbers.
TEST_F(PollsLoopTest, OpeningEveryTabAndScrollingThenATurnGivesTheSameSaveAsTheTurnAlone)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    ASSERT_NE(Open(), nullptr);
    for (int tab = 0; tab < GUI_Polls::TAB_COUNT; ++tab)
    {
        ClickOn(GUI_Polls::PTheWindow->PTabButtons[tab]);
        // The pointer goes to the middle first, so that the wheel turns over the panel and not
        // over the tab button just clicked.
        MoveMouse(Width() / 2, Height() / 2);
        Frames(3);
        Wheel(-1);
        Frames(2);
    }
    GUI_PollsVoterTypes* voters = GUI_Polls::PTheWindow->PVoterTypes;
    ClickOn(GUI_Polls::PTheWindow->PTabButtons[GUI_Polls::TAB_VOTERTYPES]);
    // Hovering a row changes how its line is drawn, so every row is visited as well.
    for (GUI_PollsVoterType* row : voters->Rows)
    {
        MoveMouse((row->Rect.left + row->Rect.right) / 2, (row->Rect.top + row->Rect.bottom) / 2);
        Frame();
    }
    GUI_Polls::Close(0);
    Frame();
    NextTurn();
    if (HasFatalFailure()) return;
    const std::string opened = SaveText("opened");
    // Ends the first game before the second starts from the same seed.
    SIM_GetGameplay()->Release();

    PlayGame(2);
    if (HasFatalFailure()) return;
    const std::string untouched = SaveText("untouched");
    // Guards against two empty texts passing as equal.
    ASSERT_GT(untouched.size(), 1000u);
    EXPECT_TRUE(opened == untouched) << "the saved games differ";
}
} // namespace
