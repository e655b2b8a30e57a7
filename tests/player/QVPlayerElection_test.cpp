// The scripted player: a whole game of Calvera on its shortest terms, played by clicks through two
// elections to the term limit and back to the main menu.
#include "QVPlayerTest.h"

#include <deque>

using namespace qvplayer;

namespace
{
// Labels of steps made in a loop; a deque keeps each text where it was put.
const char* Label(std::string text)
{
    static std::deque<std::string> labels;
    return labels.emplace_back(std::move(text)).c_str();
}

// A new game of Calvera with three-year terms (twelve turns), up to its first turn's map with
// the "Welcome" tutorial followed to its last message.
std::vector<Step> NewGame()
{
    return Then(
        {
            {"main_menu", Act::None, {}, Mode(kMainMenu)},
            {"choose_mission", Act::Click, Button("MAINMENU_NEWGAME"),
             Both(Mode(kChooseMission), Open("GUI_MissionBrowser"))},
            {"mission_calvera", Act::Click, Named("MISSION_Calvera"), Open("GUI_MissionDetails")},
            {"customise", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_MissionDetails"), Mode(kCustomise)},
            {"term_length", Act::Click, Check("3", "GUI_CheckBoxGroup"),
             Flagged(Check("3", "GUI_CheckBoxGroup"), 's')},
        },
        PlayToTheWelcomeTutorial());
}

// The policy's map icon, its slider held to the top setting, applied and confirmed.
std::vector<Step> RaiseToTop(const std::string& policy)
{
    const Target icon{"named", "", "POLICYICON", policy, ""};
    return {
        {Label("policy_" + policy), Act::Click, icon, Open("GUI_PolicyDetails")},
        {Label("slider_" + policy), Act::HoldUntil, {}, Reads(Window("GUI_PolicySlider"), "1.00"), "Right"},
        {Label("apply_" + policy), Act::Click, Button("POLICY_APPLY_BUTTON", "GUI_PolicyDetails"),
         Open("GUI_ConfirmDialog")},
        {Label("confirmed_" + policy), Act::Click, Button("CONFIRM_OK", "GUI_ConfirmDialog"),
         Both(Closed("GUI_ConfirmDialog"), Closed("GUI_PolicyDetails")), "", false},
    };
}

const Condition kResults = Open("GUI_ElectionResults");

inline Target Results(std::string key)
{
    return Button(std::move(key), "GUI_ElectionResults");
}

// The count, then how each group voted and the polls' changes since the last election.
std::vector<Step> Count(const std::string& term, Condition counted)
{
    return {
        {Label(term + "_election"), Act::None, {}, Shows(Results("ELECTION_STARTCOUNT_BUTTON"))},
        {Label(term + "_counting"), Act::Click, Results("ELECTION_STARTCOUNT_BUTTON"),
         Both(Gone(Results("ELECTION_STARTCOUNT_BUTTON")), Frames(60))},
        {Label(term + "_counted"), Act::None, {}, counted},
        {Label(term + "_by_voter_type"), Act::Click, Results("ELECTION_BREAKDOWN"),
         Flagged(Results("ELECTION_BREAKDOWN"), 's')},
        {Label(term + "_poll_changes"), Act::Click, Results("POLLS_BUT_CHANGES"),
         Flagged(Results("POLLS_BUT_CHANGES"), 's')},
    };
}

class ElectionPlayerTest : public PlayerTest
{
protected:
    // Quick turns until an election's results show.
    void PlayToElection(const std::string& term)
    {
        for (int turn = 0; !P->Read().HasWindow("GUI_ElectionResults"); ++turn)
        {
            ASSERT_LT(turn, 20) << "no election in a term's turns";
            Play({{Label(term + "_turn_" + std::to_string(P->Read().Turn + 1)),
                   Act::QuickTurn,
                   {},
                   Either(kResults, Closed("GUI_NextTurn")),
                   "",
                   false}});
            if (HasFatalFailure()) return;
        }
    }

    // Reads each achievement's pop-up and closes it by its icon.
    void CloseAchievements(const std::string& term)
    {
        const Target close{"button", "GUI_IconButton", "", "", "GUI_AchievementUnlocked"};
        // The pop-ups come with the frame after the click that earned them.
        P->WaitFrames(10);
        for (int popups = 0; P->Read().HasWindow("GUI_AchievementUnlocked"); ++popups)
        {
            ASSERT_LT(popups, 10) << "pop-ups without end";
            const int before = P->Read().TopWindows();
            Shoot(term + "_achievement");
            const Element* icon = P->Find(close);
            ASSERT_NE(icon, nullptr) << P->Read().Raw;
            P->Click(icon->Box.X(), icon->Box.Y());
            ASSERT_TRUE(P->WaitFor([before](const Report& r) { return r.TopWindows() < before; }, P->Timeout))
                << P->Read().Raw;
            ExpectClean("achievement closed");
        }
    }
};

TEST_F(ElectionPlayerTest, PlaysTwoTermsToTheEndOfTheGame)
{
    StartProgram();
    if (HasFatalFailure()) return;
    Play(NewGame());
    if (HasFatalFailure()) return;
    // The first quarter ends the "Welcome" tutorial, which keeps the policies shut. With nothing
    // changed the first election is lost; three public services at their top setting in the
    // second quarter win it and the second.
    Play({{"first_turn", Act::QuickTurn, {}, Closed("GUI_NextTurn"), "", false}});
    if (HasFatalFailure()) return;
    for (const char* policy : {"StateSchools", "PublicHealthService", "ChildBenefit"})
    {
        Play(RaiseToTop(policy));
        if (HasFatalFailure()) return;
    }

    PlayToElection("first");
    if (HasFatalFailure()) return;
    Play(Count("first",
               Either(Shows(Results("ELECTION_WON_BUTTON")), Shows(Results("ELECTION_LOST_BUTTON")))));
    if (HasFatalFailure()) return;
    ASSERT_NE(P->Find(Results("ELECTION_WON_BUTTON")), nullptr) << "the first election was lost";
    Play({
        {"first_compass", Act::Click, Results("MAINMENU_COMPASS"), Open("GUI_CompassDialog")},
        {"first_compass_closed", Act::Click, Target{"button", "GUI_IconButton", "", "", "GUI_CompassDialog"},
         Both(Closed("GUI_CompassDialog"), kResults), "", false},
        {"first_continue", Act::Click, Results("ELECTION_WON_BUTTON"),
         Both(Closed("GUI_ElectionResults"), Open("GUI_NextTurn")), "", false},
    });
    if (HasFatalFailure()) return;
    CloseAchievements("first");
    if (HasFatalFailure()) return;
    Play({
        {"second_term_report", Act::None, {}, Open("GUI_NextTurn")},
        {"second_term_begins", Act::Click, Button("NEXT_TURN_CONTINUE", "GUI_NextTurn"),
         Closed("GUI_NextTurn"), "", false},
    });
    if (HasFatalFailure()) return;

    // The second term, to the election that the term limit makes the last.
    PlayToElection("second");
    if (HasFatalFailure()) return;
    Play(Count("second",
               Either(Shows(Results("ELECTION_WON_LAST_TERM")), Shows(Results("ELECTION_LOST_BUTTON")))));
    if (HasFatalFailure()) return;
    const bool won = P->Find(Results("ELECTION_WON_LAST_TERM")) != nullptr;
    EXPECT_TRUE(won) << "the second election was lost";
    // Both wins are on the compass now.
    Play({
        {"second_compass", Act::Click, Results("MAINMENU_COMPASS"), Open("GUI_CompassDialog")},
        {"second_compass_closed", Act::Click, Target{"button", "GUI_IconButton", "", "", "GUI_CompassDialog"},
         Both(Closed("GUI_CompassDialog"), kResults), "", false},
    });
    if (HasFatalFailure()) return;
    Play({{"game_over", Act::Click, Results(won ? "ELECTION_WON_LAST_TERM" : "ELECTION_LOST_BUTTON"),
           Closed("GUI_ElectionResults"), "", false}});
    if (HasFatalFailure()) return;
    CloseAchievements("second");
    if (HasFatalFailure()) return;
    Play({{"back_at_main_menu", Act::None, {}, Mode(kMainMenu)}});
    P->WriteIndex("Two terms of Calvera at " + Size);
}
} // namespace
