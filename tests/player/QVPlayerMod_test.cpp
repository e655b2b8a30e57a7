// The scripted player on a mod: a mission shipped by a mod that the game's own packer packed and
// unpacked into the user's mods folder (tests/player/modfixture, the mod's content folder); its
// second game, the mods screen, and the developer panels of a "-devpanels" run.
#include "QVPlayerTest.h"

#include "APP_WorkshopPacker.h"
#include "app_game.h"

#include <set>

using namespace qvplayer;

namespace
{
namespace fs = std::filesystem;

constexpr int kMods = 8; // the mods screen's game mode

// The mod's description names it "Brannock Isle"; its mission is "Brannock".
const char* const kModName = "Brannock Isle";

// Packs the fixture mod as its author would (from a working folder holding it at
// "data/mods/brannock") and unpacks the pack into the user's mods folder, before the program starts.
void InstallFixtureMod(const std::string& work, const std::string& userFolder)
{
    const std::string source = work + "/modsource";
    fs::remove_all(source);
    fs::create_directories(source + "/data/mods");
    fs::copy(std::string(QV_SOURCE_DIR) + "/tests/player/modfixture", source + "/data/mods/brannock",
             fs::copy_options::recursive);
    GetGame()->SetUserFolder(work + "/packer"); // the packer writes its pack below "_temp" there
    const fs::path here = fs::current_path();
    fs::current_path(source);
    APP_WorkshopPacker packer;
    const std::string pack = packer.PackFolder(
        "data/mods/brannock", kModName, "A small island mission: plots, a fire and a gunman.", "QV tests");
    fs::current_path(here);
    ASSERT_NE(pack, "") << "the packer made no pack";
    fs::create_directories(userFolder + "/mods");
    ASSERT_TRUE(packer.UnPackFile(pack, userFolder + "/mods"));
    ASSERT_TRUE(fs::exists(userFolder + "/mods/data/mods/brannock/data/missions/brannock/brannock.txt"));
}

// From the main menu to the game screen of a new game on the mod's mission, the tutorial quit.
std::vector<Step> NewBrannockGame()
{
    return {
        {"main_menu", Act::None, {}, Mode(kMainMenu)},
        {"choose_mission", Act::Click, Button("MAINMENU_NEWGAME"),
         Both(Mode(kChooseMission), Shows(Named("MISSION_Brannock")))},
        {"mission_brannock", Act::Click, Named("MISSION_Brannock"), Open("GUI_MissionDetails")},
        {"customise", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_MissionDetails"), Mode(kCustomise)},
        {"loading", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_CustomiseDialog"), Mode(kLoading), "",
         false},
        {"loading_done", Act::None, {}, LoadingReady(), "", false},
        {"start_screen", Act::Click, Window("GUI_LoadingScreen"),
         Both(Mode(kGame), Shows(Named("STARTDIALOG_CLOSE")))},
        {"welcome", Act::Click, ByName("STARTDIALOG_CLOSE"),
         Both(Gone(Named("STARTDIALOG")), Tutorial("Welcome")), "", false},
        {"tutorial_quit", Act::Click, Button("TUTORIAL_QUIT"), Tutorial(""), "", false},
    };
}

// The fixture's situation, by its name in the data.
const char* const kStrike = "BrannockFerryStrike";

// The map icon of the situation of that name where a click reaches it, or null.
const Element* SituationIcon(const Report& r, const std::string& name)
{
    for (const Element& e : r.Elements)
        if (e.Kind == "named" && e.Name == "SITICON" && e.Text == name && e.Flags == "drawn" && !r.Covered(e))
            return &e;
    return nullptr;
}

// The details of the situation of that name show.
Condition SituationShown(std::string name)
{
    return [name](const Report& r)
    { return r.HasWindow("GUI_SituationDetails") && DetailsSubject(r) == name; };
}

// The windows a report entry opens that the fixture's turns force, by class.
const std::set<std::string> kForced = {"GUI_Event", "GUI_SituationMessage", "GUI_MinisterWarning"};

// The mission forces, turn by turn: its ferry strike starts with the left's anger (turn 2), the
// lighthouse burns (an event, turn 3) and the strike ends (turn 4); ministers' loyalty sinks below
// the warning line (about turn 8); the left's revolutionary cell grows until it carries out a plot
// (about turn 12); at the first event after turn 12 a gunman ends the game.
TEST_F(PlayerTest, PlaysTheModMissionToAnAssassination)
{
    InstallFixtureMod(Work, P->UserFolder());
    if (HasFatalFailure()) return;
    StartProgram();
    if (HasFatalFailure()) return;
    Play(NewBrannockGame());
    if (HasFatalFailure()) return;

    std::set<std::string> seen;
    bool plot = false;
    int strikeTurns = 0;       // turns the strike's details were opened from its map icon
    bool strikeMarker = false; // a change marker of the strike's graph unfolded
    for (int turn = 1;; ++turn)
    {
        ASSERT_LE(turn, 24) << "no game over within 24 turns; windows seen: " << seen.size();
        const std::string label = "turn_" + std::to_string(turn);
        SCOPED_TRACE(label);
        // Next Turn, each decision it opens first answered, and the loading screen's click.
        EndTurn(label);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(P->WaitFor(Both(Mode(kGame), Either(Open("GUI_NextTurn"), Either(Open("GUI_AttackDialog"),
                                                                                     Open("GUI_GameOver")))),
                               P->Timeout))
            << P->Read().Raw;
        ExpectClean(label.c_str());

        if (P->Read().HasWindow("GUI_AttackDialog"))
        {
            plot = true;
            Shoot(label + "_attack_report");
            Play({{"attack_report_closed", Act::Click, Button("ATTACKDIALOG_FINISH", "GUI_AttackDialog"),
                   Both(Closed("GUI_AttackDialog"), Either(Open("GUI_NextTurn"), Open("GUI_GameOver"))), "",
                   false}});
            if (HasFatalFailure()) return;
        }
        if (P->Read().HasWindow("GUI_GameOver"))
        {
            // The leader is dead: the game-over window stands alone (behind a plot's report of the
            // same turn), and its button ends the game.
            EXPECT_TRUE(plot) << "the game ended before the plot";
            EXPECT_GT(strikeTurns, 0) << "the strike's map icon never showed";
            // The change markers show from 900 pixels high; the lighthouse fire's grudge on the
            // strike is the change its graph marks.
            if (P->ScreenHeight >= 900)
            {
                EXPECT_TRUE(strikeMarker) << "the strike's graph never had a change marker";
            }
            for (const std::string& cls : kForced)
                EXPECT_TRUE(seen.count(cls)) << cls << " never opened before the game ended";
            Shoot(label + "_game_over");
            Play({{"killed_ok", Act::Click, Button("KILLED_OK", "GUI_GameOver"), Mode(kMainMenu)}});
            break;
        }
        // The report's first showing starts its tutorial sequence over it.
        ASSERT_TRUE(FollowTutorial());
        // An achievement won this turn shows over the report until its close icon is clicked.
        for (int popups = 0; P->Read().HasWindow("GUI_AchievementUnlocked"); ++popups)
        {
            ASSERT_LT(popups, 10) << "achievement pop-ups without end";
            Shoot(label + "_achievement");
            Play({{"achievement_closed", Act::Click,
                   Target{"button", "GUI_IconButton", "", "", "GUI_AchievementUnlocked"}, Frames(2), "",
                   false}});
            if (HasFatalFailure()) return;
        }
        Shoot(label + "_report");
        // The report's notices: each one the fixture forces is opened, shot and closed.
        for (const char* kind : {"GUI_Issue", "GUI_NextTurnSituation", "GUI_Loyalty"})
            for (int i = 0;; ++i)
            {
                const Element* entry = P->Find(Target{"window", kind, "", "", "GUI_NextTurn", i});
                if (!entry) break;
                const std::vector<std::string> before = TopClasses(P->Read());
                P->Click(entry->Box.X(), entry->Box.Y());
                std::string opened;
                P->WaitFor(
                    [&](const Report& r)
                    {
                        for (const std::string& cls : TopClasses(r))
                            if (std::find(before.begin(), before.end(), cls) == before.end())
                            {
                                opened = cls;
                                return true;
                            }
                        return false;
                    },
                    P->Timeout);
                ASSERT_FALSE(opened.empty()) << "a report entry opened nothing:\n" << P->Read().Raw;
                if (kForced.count(opened) && !seen.count(opened)) Shoot(label + "_" + opened);
                seen.insert(opened);
                P->Key("Escape");
                ASSERT_TRUE(P->WaitFor(Closed(opened), P->Timeout))
                    << "Escape did not close " << opened << ":\n"
                    << P->Read().Raw;
                // A details window replaces the report; the control panel's button brings it back.
                if (!P->Read().HasWindow("GUI_NextTurn"))
                    Play({{"report_again", Act::Click, Button("CPANEL_REPORT_TT"), Open("GUI_NextTurn"), "",
                           false}});
                if (HasFatalFailure()) return;
            }
        Play({{"report_continue", Act::Click, Button("NEXT_TURN_CONTINUE", "GUI_NextTurn"),
               Closed("GUI_NextTurn"), "", false}});
        if (HasFatalFailure()) return;

        // While the strike lasts, on the game screen once the report's closing transition is over:
        // its details from its map icon (clicked again should a click be lost), their change
        // markers, and a strip click into the next details window.
        ASSERT_TRUE(P->WaitFor([](const Report& r) { return !r.BTransition; }, P->Timeout)) << P->Read().Raw;
        if (!SituationIcon(P->Read(), kStrike)) continue;
        ++strikeTurns;
        for (int clicks = 0; !SituationShown(kStrike)(P->Read()); ++clicks)
        {
            ASSERT_LT(clicks, 5) << "the strike's icon opens no details:\n" << P->Read().Raw;
            const Element* icon = SituationIcon(P->Read(), kStrike);
            ASSERT_NE(icon, nullptr) << P->Read().Raw;
            P->Click(icon->Box.X(), icon->Box.Y());
            P->WaitFor(Either(SituationShown(kStrike), Frames(60)), P->Timeout);
        }
        // The window's first opening may start its tutorial sequence over it.
        ASSERT_TRUE(FollowTutorial());
        ExpectClean((label + "_situation").c_str());
        Shoot(label + "_situation");
        const Target marker{"window", "GUI_TimelinePopup", "", "", "GUI_SituationDetails"};
        if (P->ScreenHeight >= 900 && P->Find(marker))
        {
            strikeMarker = true;
            Play({{"situation_markers", Act::Hover, marker, Holds(MarkersUnfolded(), 10)}});
            if (HasFatalFailure()) return;
        }
        auto strike = std::make_shared<std::string>(kStrike);
        Play({{"situation_strip", Act::Click,
               Target{"window", "GUI_EffectStrip", "", "", "GUI_SituationDetails"}, NextDetails(strike)},
              {"situation_closed",
               Act::Key,
               {},
               [](const Report& r) { return DetailsSubject(r).empty(); },
               "Escape",
               false}});
        if (HasFatalFailure()) return;
    }
    ExpectClean("game over");
    P->WriteIndex("The mod's mission at " + Size);
}

// Disabling the mod on the mods screen takes its mission out of the browser; enabling it brings
// the mission back.
TEST_F(PlayerTest, ModsScreenSwitchesTheModsMission)
{
    InstallFixtureMod(Work, P->UserFolder());
    if (HasFatalFailure()) return;
    StartProgram();
    if (HasFatalFailure()) return;
    const Target entry{"window", "GUI_Mod", "", kModName, ""};
    // The browser is filled once Calvera shows.
    const Condition browser = Both(Mode(kChooseMission), Shows(Named("MISSION_Calvera")));
    Play({
        {"main_menu", Act::None, {}, Mode(kMainMenu)},
        {"browser_with_mod", Act::Click, Button("MAINMENU_NEWGAME"),
         Both(browser, Shows(Named("MISSION_Brannock")))},
        {"back", Act::Key, {}, Mode(kMainMenu), "Escape", false},
        {"mods", Act::Click, Button("MAINMENU_MODS"), Both(Mode(kMods), Shows(entry))},
        {"mod_details", Act::Click, entry, Shows(Button("MOD_DISABLE", "GUI_ModsDialog"))},
        {"mod_disabled", Act::Click, Button("MOD_DISABLE", "GUI_ModsDialog"),
         Shows(Button("MOD_ENABLE", "GUI_ModsDialog"))},
        {"mods_closed", Act::Key, {}, Mode(kMainMenu), "Escape", false},
        {"browser_without_mod", Act::Click, Button("MAINMENU_NEWGAME"),
         Both(browser, Gone(Named("MISSION_Brannock")))},
        {"back_again", Act::Key, {}, Mode(kMainMenu), "Escape", false},
        {"mods_again", Act::Click, Button("MAINMENU_MODS"), Both(Mode(kMods), Shows(entry)), "", false},
        {"mod_details_again", Act::Click, entry, Shows(Button("MOD_ENABLE", "GUI_ModsDialog")), "", false},
        {"mod_enabled", Act::Click, Button("MOD_ENABLE", "GUI_ModsDialog"),
         Shows(Button("MOD_DISABLE", "GUI_ModsDialog"))},
        {"mods_closed_again", Act::Key, {}, Mode(kMainMenu), "Escape", false},
        {"browser_with_mod_again", Act::Click, Button("MAINMENU_NEWGAME"),
         Both(browser, Shows(Named("MISSION_Brannock")))},
    });
    P->WriteIndex("The mods screen at " + Size);
}

// A program started with "-devpanels": F10 on the game screen opens the developer panels,
// F10 again closes them.
TEST_F(PlayerTest, DeveloperPanelsOpenWithF10)
{
    InstallFixtureMod(Work, P->UserFolder());
    if (HasFatalFailure()) return;
    StartProgram({"-devpanels"});
    if (HasFatalFailure()) return;
    Play(NewBrannockGame());
    if (HasFatalFailure()) return;
    Play({
        {"developer_panels", Act::Key, {}, Open("GUI_DebugControls"), "F10"},
        {"developer_panels_closed", Act::Key, {}, Closed("GUI_DebugControls"), "F10", false},
        {"game_screen", Act::None, {}, Both(Mode(kGame), Closed("GUI_InGameOptions"))},
    });
    P->WriteIndex("The developer panels at " + Size);
}
} // namespace
