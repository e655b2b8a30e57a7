// The scripted player: the real program played from its splash screen on, only by pointer, wheel and keys.
#include "QVPlayerTest.h"

using namespace qvplayer;

namespace
{
// The name of the nth map sector the report lists, "" when there are fewer.
std::string SectorName(const Report& r, int index)
{
    for (const Element& e : r.Elements)
        if (e.Kind == "area" && e.Name.rfind("SECTOR_", 0) == 0 && index-- == 0) return e.Name.substr(7);
    return "";
}

// The new-policies window shows the nth sector's policies.
Condition SectorShown(int index)
{
    return [index](const Report& r)
    {
        const Element* w = r.Find(Window("GUI_NewPolicies"), *GStrings);
        return w && !SectorName(r, index).empty() && w->Text == SectorName(r, index);
    };
}

// The focus group shows a voter's facts; the name is kept for VoterChanged.
Condition VoterShown(std::shared_ptr<std::string> name)
{
    return [name](const Report& r)
    {
        const Element* data =
            r.Find(Target{"window", "GUI_FocusGroupData", "", "", "GUI_VoterDetails"}, *GStrings);
        if (!data || data->Text.empty()) return false;
        *name = data->Text;
        return true;
    };
}
Condition VoterChanged(std::shared_ptr<std::string> before)
{
    return [before](const Report& r)
    {
        const Element* data =
            r.Find(Target{"window", "GUI_FocusGroupData", "", "", "GUI_VoterDetails"}, *GStrings);
        return data && !data->Text.empty() && data->Text != *before;
    };
}

// The first game: the front end's road to Calvera and its first screens.
std::vector<Step> FirstGame()
{
    return Then(
        Then(
            {
                {"main_menu", Act::None, {}, Mode(kMainMenu)},
                {"credits", Act::Click, {"area", "", "credits", "", ""}, Open("GUI_Credits")},
                {"credits_closed", Act::Key, {}, Closed("GUI_Credits"), "Escape", false},
                {"choose_mission", Act::Click, Button("MAINMENU_NEWGAME"),
                 Both(Mode(kChooseMission), Open("GUI_MissionBrowser"))},
                {"mission_calvera", Act::Click, Named("MISSION_Calvera"), Open("GUI_MissionDetails")},
                {"customise", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_MissionDetails"),
                 Mode(kCustomise)},
                {"term_length", Act::Click, Check("5", "GUI_CheckBoxGroup"),
                 Flagged(Check("5", "GUI_CheckBoxGroup"), 's'), "", false},
                // The player's party: the list opens on a click into its box, and a name is picked from it.
                {"party_list", Act::Click, Window("GUI_TextEditWindow"), Open("GUI_DropDownListContainer")},
                {"party_name", Act::Click, Target{"window", "GUI_DropDownListEntry", "", "Lantern Party", ""},
                 Both(Closed("GUI_DropDownListContainer"),
                      Reads(Window("GUI_TextEditWindow"), "Lantern Party"))},
            },
            PlayToTheWelcomeTutorial()),
        {
            {"next_turn", Act::Click, ByName("NEXTTURNBUTTON"), Mode(kLoading)},
            {"turn_loaded", Act::None, {}, LoadingReady()},
            {"report", Act::Click, Window("GUI_LoadingScreen"),
             Both(Mode(kGame), Both(Open("GUI_NextTurn"), Tutorial("Report")))},
            // The report's sequence quit at its first message: its second never shows.
            {"report_tutorial_quit", Act::Click, Button("TUTORIAL_QUIT", "GUI_TutorialWindow"),
             Holds(Tutorial(""), 60)},
            // Every entry of the report, then a key indicator's details.
            {"report_entry", Act::EachEntry, Target{"window", "GUI_NextTurnItem", "", "", "GUI_NextTurn"},
             Open("GUI_NextTurn")},
            {"report_issue", Act::EachEntry, Target{"window", "GUI_Issue", "", "", "GUI_NextTurn"},
             Open("GUI_NextTurn")},
            {"indicator_details", Act::Click, Target{"window", "GUI_KeyIndicator", "", "", "GUI_NextTurn"},
             Open("GUI_SimValueDetails")},
            {"indicator_closed", Act::Click, ByName("SIM_QUIT"), Closed("GUI_SimValueDetails"), "", false},
            {"report_continue", Act::Click, Button("NEXT_TURN_CONTINUE", "GUI_NextTurn"),
             Closed("GUI_NextTurn")},
            // The map: an icon's lines, a sector's right click (the new policies of that sector), the
            // timeline's tooltip, the capital box, every control-panel button.
            {"policy_hover", Act::Hover, ByName("POLICYICON"), LinesShow()},
            {"sector_menu", Act::RightClick, Target{"area", "", "SECTOR_*", "", "", 1}, SectorShown(1)},
            {"sector_menu_closed", Act::Key, {}, Closed("GUI_NewPolicies"), "Escape", false},
            {"timeline_tooltip", Act::Hover, Window("GUI_TimeLine"),
             Holds(TooltipShows("TOOLTIP_TIMELINE"), 10)},
            {"capital_box", Act::EachEntry, Target{"window", "", "TOPSTRIP_POLITICAL_CAPITAL", "", ""},
             Closed("GUI_NextTurn")},
            {"control_panel", Act::EachEntry,
             Target{"button", "GUI_ControlPanelButton", "-", "", "GUI_ControlPanel"}, Closed("GUI_NextTurn")},
            // A policy changed by its slider and confirmed, then one cancelled.
            {"policy_details", Act::Click, ByName("POLICYICON"), Open("GUI_PolicyDetails")},
            {"policy_slider",
             Act::HoldKey,
             {},
             Enabled(Button("POLICY_APPLY_BUTTON", "GUI_PolicyDetails")),
             "Right"},
            {"policy_apply", Act::Click, Button("POLICY_APPLY_BUTTON", "GUI_PolicyDetails"),
             Open("GUI_ConfirmDialog")},
            {"policy_confirmed", Act::Click, Button("CONFIRM_OK", "GUI_ConfirmDialog"),
             Both(Closed("GUI_ConfirmDialog"), Closed("GUI_PolicyDetails"))},
            {"policy_to_cancel", Act::Click, Target{"", "", "POLICYICON", "", "", 1},
             Open("GUI_PolicyDetails")},
            {"policy_cancel", Act::Click, Button("POLICY_CANCEL_BUTTON", "GUI_PolicyDetails"),
             Open("GUI_ConfirmDialog")},
            {"policy_cancelled", Act::Click, Button("CONFIRM_OK", "GUI_ConfirmDialog"),
             Both(Closed("GUI_ConfirmDialog"), Closed("GUI_PolicyDetails"))},
            // A new policy introduced from the new-policies window.
            {"new_policies", Act::Click, ByName("NEWPOLICYBUTTON"), Open("GUI_NewPolicies")},
            {"new_policy_details", Act::Click, ByName("NEWPOLICYSTRIP"), Shows(ByName("IMPLEMENTPOLICY"))},
            {"new_policy_introduced", Act::Click, ByName("IMPLEMENTPOLICY"),
             Both(Closed("GUI_NewPolicies"), Open("GUI_PolicyDetails"))},
            {"new_policy_set", Act::Click, Button("POLICY_APPLY_BUTTON", "GUI_PolicyDetails"),
             Closed("GUI_PolicyDetails"), "", false},
            // A minister sacked, and another appointed to the empty post.
            {"cabinet", Act::Click, Button("CPANEL_CABINET_TT"), Open("GUI_Cabinet")},
            {"minister_selected", Act::Click, Target{"window", "GUI_Minister", "", "", "GUI_CabinetPost"},
             Enabled(Button("CABINET_FIRE", "GUI_Cabinet"))},
            {"minister_sacked", Act::Click, Button("CABINET_FIRE", "GUI_Cabinet"),
             Enabled(Button("CABINET_HIRE", "GUI_Cabinet"))},
            {"candidates", Act::Click, Button("CABINET_HIRE", "GUI_Cabinet"), Open("GUI_PotentialMinisters")},
            // Closing the candidates goes back to the cabinet.
            {"minister_appointed", Act::Click, Button("CABINET_HIRE", "GUI_PotentialMinisters"),
             Both(Closed("GUI_PotentialMinisters"), Open("GUI_Cabinet"))},
            {"cabinet_closed",
             Act::Key,
             {},
             Both(Closed("GUI_Cabinet"), Closed("GUI_PotentialMinisters")),
             "Escape",
             false},
            // The parties screen, the intel window and the finance window's three tabs.
            {"parties", Act::Click, Button("CPANEL_PARTIES_TT"), Open("GUI_PartyManager")},
            {"parties_closed", Act::Key, {}, Closed("GUI_PartyManager"), "Escape", false},
            {"intel", Act::Click, Button("CPANEL_SECURITY_TT"), Open("GUI_Intel")},
            {"intel_closed", Act::Key, {}, Closed("GUI_Intel"), "Escape", false},
            {"finance", Act::Click, Button("CPANEL_FINANCE_TT"), Open("GUI_Finance")},
            {"finance_income", Act::Click, Button("FINANCE_INCOME_TAB", "GUI_Finance"),
             Flagged(Button("FINANCE_INCOME_TAB", "GUI_Finance"), 's')},
            {"finance_charts", Act::Click, Button("FINANCE_CHART_TAB", "GUI_Finance"),
             Flagged(Button("FINANCE_CHART_TAB", "GUI_Finance"), 's')},
            {"finance_spending", Act::Click, Button("FINANCE_EXPENSES_TAB", "GUI_Finance"),
             Flagged(Button("FINANCE_EXPENSES_TAB", "GUI_Finance"), 's')},
            {"finance_closed", Act::Key, {}, Closed("GUI_Finance"), "Escape", false},
            {"turn_2", Act::NextTurn, {}, Turn(2)},
            {"turn_3", Act::NextTurn, {}, Turn(3)},
            // Escape: the in-game options, a save, back to the main menu.
            {"options", Act::Key, {}, Open("GUI_InGameOptions"), "Escape"},
            {"save_dialog", Act::Click, Button("OPTIONS_SAVE", "GUI_InGameOptions"), Open("GUI_SaveGame")},
            {"save_name_box", Act::Click, Target{"window", "GUI_TextEditWindow", "", "", "GUI_SaveGame"},
             Frames(2), "", false},
            {"save_name",
             Act::Type,
             {},
             Reads(Target{"window", "GUI_TextEditWindow", "", "", "GUI_SaveGame"}, "first"),
             "first"},
            // Saving runs behind the loading screen, which waits for a click.
            {"saved", Act::Click, Button("OPTIONS_SAVE", "GUI_SaveGame"),
             Both(Closed("GUI_SaveGame"), LoadingReady())},
            {"save_done", Act::Click, Window("GUI_LoadingScreen"), Mode(kGame), "", false},
            {"options_again", Act::Key, {}, Open("GUI_InGameOptions"), "Escape", false},
            {"quit_to_menu", Act::Click, Button("OPTIONS_QUIT", "GUI_InGameOptions"), Mode(kMainMenu)},
            // The load screen: another save deleted (confirmed), this one loaded back.
            {"load_screen", Act::Click, Button("MAINMENU_LOADGAME"),
             Both(Mode(kLoadGame), Shows(ByName("LOADGAME_first")))},
            {"delete_other", Act::Click, Target{"button", "GUI_IconButton", "", "", "LOADGAME_autosave", 1},
             Open("GUI_ConfirmDialog")},
            {"delete_confirmed", Act::Click, Button("CONFIRM_OK", "GUI_ConfirmDialog"),
             Both(Gone(ByName("LOADGAME_autosave")), Shows(ByName("LOADGAME_first")))},
            {"loading_save", Act::Click, Target{"button", "GUI_IconButton", "", "", "LOADGAME_first"},
             Mode(kLoading)},
            {"save_loaded", Act::None, {}, LoadingReady()},
            {"back_in_game", Act::Click, Window("GUI_LoadingScreen"),
             Both(Mode(kGame), Both(Turn(3), Open("GUI_NextTurn")))},
            {"loaded_report_closed", Act::Click, Button("NEXT_TURN_CONTINUE", "GUI_NextTurn"),
             Closed("GUI_NextTurn"), "", false},
        });
}

// The loaded game: a statistic's details (opened by the test), the polls and a voter group.
std::vector<Step> LoadedGame(std::shared_ptr<std::string> statistic)
{
    auto voter = std::make_shared<std::string>();
    return {
        // A click on one of the statistic's strips into the next details window.
        {"statistic_strip", Act::Click, Target{"window", "GUI_EffectStrip", "", "", "GUI_SimValueDetails", 1},
         NextDetails(statistic)},
        {"statistic_closed",
         Act::Key,
         {},
         Both(Closed("GUI_SimValueDetails"), Closed("GUI_PolicyDetails")),
         "Escape",
         false},
        // The polls window's tabs, the polls bar's voting intentions, a voter group's details.
        {"polls", Act::Click, Button("CPANEL_POLLS_TT"), Open("GUI_Polls")},
        // Each tab in turn, its button then selected, and back to the first.
        {"polls_focus_group", Act::Click, Button("POLLS_BUT_FOCUSGROUP", "GUI_Polls"),
         Flagged(Button("POLLS_BUT_FOCUSGROUP", "GUI_Polls"), 's')},
        {"polls_policies", Act::Click, Button("POLLS_BUT_POLICIES", "GUI_Polls"),
         Flagged(Button("POLLS_BUT_POLICIES", "GUI_Polls"), 's')},
        {"polls_changes", Act::Click, Button("POLLS_BUT_CHANGES", "GUI_Polls"),
         Flagged(Button("POLLS_BUT_CHANGES", "GUI_Polls"), 's')},
        {"polls_compass", Act::Click, Button("MAINMENU_COMPASS", "GUI_Polls"),
         Flagged(Button("MAINMENU_COMPASS", "GUI_Polls"), 's')},
        {"polls_voter_groups", Act::Click, Button("POLLS_BUT_VOTERTYPES", "GUI_Polls"),
         Flagged(Button("POLLS_BUT_VOTERTYPES", "GUI_Polls"), 's')},
        {"polls_closed", Act::Key, {}, Closed("GUI_Polls"), "Escape", false},
        {"polls_bar", Act::Click, Window("GUI_PollsBar"), Open("GUI_VotingIntentions")},
        {"polls_bar_closed", Act::Click, Target{"button", "GUI_IconButton", "", "", "GUI_VotingIntentions"},
         Closed("GUI_VotingIntentions"), "", false},
        // A voter group's details: its focus group, one of its voters chosen, back to the summary.
        {"voter_group", Act::Click, ByName("VOTERSTRIP_*"), Open("GUI_VoterDetails")},
        {"focus_group", Act::Click, Button("VOTDET_FOCUSGROUP", "GUI_VoterDetails"),
         Both(Shows(Window("GUI_FocusGroup")), VoterShown(voter))},
        {"focus_group_voter", Act::Click,
         Target{"window", "GUI_FocusGroupMember", "", "", "GUI_VoterDetails", 3}, VoterChanged(voter)},
        {"voter_summary", Act::Click, Button("VOTDET_SUMMARY", "GUI_VoterDetails"),
         Both(Gone(Window("GUI_FocusGroup")), Shows(Window("GUI_VoterDetailsSummary")))},
        {"voter_group_closed", Act::Key, {}, Closed("GUI_VoterDetails"), "Escape", false},
    };
}

// What a click reaches: a window covers what lies under it, unless it passes clicks beside its
// own parts (flag p) on; hidden windows and the element's own window cover nothing.
TEST(ReportTest, FindsOnlyWhatAClickReaches)
{
    const std::string report = "frame\t1\nmode\t1\tGAME\n"
                               "window\t0\tGUI_Dialog\t-\t0,0,100,100\t-\t\n"
                               "window\t0\tGUI_Hidden\t-\t200,0,300,100\th\t\n"
                               "window\t0\tGUI_Column\t-\t400,0,600,100\tp\t\n"
                               "window\t1\tGUI_Bar\tBAR\t400,80,600,100\t-\t\n"
                               "window\t0\tGUI_Panel\tPANEL\t700,0,800,100\t-\t\n"
                               "named\tUNDER_DIALOG\t40,40,60,60\tdrawn\n"
                               "named\tUNDER_HIDDEN\t240,40,260,60\tdrawn\n"
                               "named\tIN_COLUMN\t440,40,460,60\tdrawn\n"
                               "named\tBAR\t400,80,600,100\tdrawn\n"
                               "named\tPANEL\t700,0,800,100\tdrawn\n"
                               "named\tON_MAP\t900,40,920,60\tdrawn\n"
                               "end\n";
    Report r;
    ASSERT_TRUE(r.Parse(report));
    const std::map<std::string, std::string> strings;
    const struct
    {
        const char* Name;
        bool Reached;
    } cases[] = {{"UNDER_DIALOG", false}, {"UNDER_HIDDEN", true}, {"IN_COLUMN", true},
                 {"BAR", true},           {"PANEL", true},        {"ON_MAP", true}};
    for (const auto& c : cases)
        EXPECT_EQ(r.Find(ByName(c.Name), strings) != nullptr, c.Reached) << c.Name;
    EXPECT_FALSE(Report{}.Parse("frame\t1\n")) << "a report without its end is incomplete";
}

// Which texts the covered-text check takes as covered, on a report of a screen with a corner icon
// over a panel's text, an advisor's message beside a modal dialog, the map's voter column and a figure.
TEST(ReportTest, FindsTextsUnderOtherElements)
{
    const std::string report = "frame\t1\nmode\t1\tGAME\n"
                               "window\t0\tGUI_Game\tmode\t0,0,1000,800\t-\t\t-\n"
                               "window\t0\tGUI_TutorialWindow\t-\t0,0,200,100\t-\t\t50\n"
                               "window\t0\tGUI_Modal\t-\t300,0,500,100\tm\t\t40\n"
                               "window\t0\tGUI_Screen\t-\t0,0,1000,800\tf\t\t10\n"
                               "button\t0\tGUI_IconButton\tQUIT\t900,10,960,70\t-\tClose\t30\n"
                               "window\t1\tGUI_Panel\t-\t600,0,1000,300\t-\t\t11\n"
                               "window\t0\tGUI_Column\t-\t0,60,300,200\tp\t\t5\n"
                               "window\t0\tGUI_Report\t-\t400,400,900,700\t-\t\t60\n"
                               "picture\t300,300,500,800\tfigure.png\n"
                               "window\t1\tGUI_Marker\t-\t650,400,680,430\t-\t\t61\n"
                               "window\t1\tGUI_Marker\t-\t652,400,682,430\t-\t\t63\n"
                               "named\tQUIT\t900,10,960,70\tdrawn\n"
                               "text\t20\t610,20,700,40\t5\tHeading\n"
                               "text\t20\t880,20,950,40\t5\tMinister\n"
                               "text\t12\t20,20,150,40\t3\tBriefing\n"
                               "text\t12\t320,20,450,40\t3\tBehind the dialog\n"
                               "text\t12\t20,75,150,95\t6\tVoters\n"
                               "text\t70\t450,450,600,470\t7\tBeside the figure\n"
                               "text\t70\t600,450,700,470\t7\tClear of it\n"
                               "text\t25\t957,20,990,40\t5\tTouching\n"
                               "text\t62\t655,405,670,425\t8\tOne marker's\n";
    const struct
    {
        const char* Text;
        bool Covered;
    } cases[] = {
        {"Heading", false},
        {"Minister", true},           // the panel's own icon drawn after it
        {"Briefing", true},           // an advisor's message that is not modal
        {"Behind the dialog", false}, // a modal dialog is in front by design
        {"Voters", false},            // the map's see-through column
        {"Beside the figure", true},
        {"Clear of it", false},  // a figure
        {"Touching", false},     // meets the icon by 3 pixels
        {"One marker's", false}, // under another of its kind: one plot
    };
    auto covered = [](const Report& r, const std::string& text)
    {
        for (const std::string& line : r.CoveredTexts())
            if (line.compare(0, text.size() + 2, "\"" + text + "\"") == 0) return true;
        return false;
    };
    Report r;
    ASSERT_TRUE(r.Parse(report + "end\n"));
    for (const auto& c : cases)
        EXPECT_EQ(covered(r, c.Text), c.Covered) << c.Text;
    // Under the tutorial's darkening, drawn at 15, what was drawn before it is dimmed on purpose.
    ASSERT_TRUE(r.Parse(report + "shade\t15\nend\n"));
    EXPECT_FALSE(covered(r, "Briefing"));
    EXPECT_TRUE(covered(r, "Minister"));
}

TEST_F(PlayerTest, PlaysTheFirstGameByClicks)
{
    StartProgram();
    if (HasFatalFailure()) return;
    Play(FirstGame());
    if (HasFatalFailure()) return;
    auto statistic = std::make_shared<std::string>(); // the statistic whose details open
    if (P->ScreenHeight >= 900)
    {
        // The change markers show from 900 pixels high: the statistics are opened in turn
        // until one has a marker under its graph, whose pile then unfolds under the pointer.
        for (int i = 0;; ++i)
        {
            const Element* icon = P->Find(Target{"", "", "SIMICON", "", "", i});
            ASSERT_NE(icon, nullptr) << "no statistic has a change marker:\n" << P->Read().Raw;
            P->Click(icon->Box.X(), icon->Box.Y());
            ASSERT_TRUE(P->WaitFor(Open("GUI_SimValueDetails"), P->Timeout)) << P->Read().Raw;
            if (P->Find(Target{"window", "GUI_TimelinePopup", "", "", "GUI_SimValueDetails"})) break;
            const Element* close = P->Find(ByName("SIM_QUIT"));
            ASSERT_NE(close, nullptr) << P->Read().Raw;
            P->Click(close->Box.X(), close->Box.Y());
            ASSERT_TRUE(P->WaitFor(Closed("GUI_SimValueDetails"), P->Timeout)) << P->Read().Raw;
        }
        ASSERT_TRUE(DetailsShown(statistic)(P->Read())) << P->Read().Raw;
        Shoot("statistic");
        Play({{"statistic_markers", Act::Hover,
               Target{"window", "GUI_TimelinePopup", "", "", "GUI_SimValueDetails"},
               Holds(MarkersUnfolded(), 10)}});
    }
    else
        Play({{"statistic", Act::Click, ByName("SIMICON"),
               Both(Open("GUI_SimValueDetails"), DetailsShown(statistic))}});
    if (HasFatalFailure()) return;
    Play(LoadedGame(statistic));
    if (HasFatalFailure()) return;
    // A sequence quit midway never comes back, neither its next message nor on a later opening.
    for (const char* name : {"Report", "ReportMore"})
        EXPECT_EQ(std::count(TutorialsRead.begin(), TutorialsRead.end(), name), 0) << name << " came back";
    P->WriteIndex("The scripted player at " + Size);
}
} // namespace
