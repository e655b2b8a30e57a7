// The scripted player on what a player meets in the first minutes, with clicks as a hand gives
// them (onto the target and down at once, held 120 ms): a party name typed and then one click
// on Play, one click on the advisor's Skip over the start screen, Escape over the voting
// intentions (a modal window that is no dialog) closing them, and a save named by typing and
// saved with one click.
#include "QVPlayerTest.h"

using namespace qvplayer;

namespace
{
// The edit box of the first window of that class.
Target NameBox(std::string owner)
{
    return Target{"window", "GUI_TextEditWindow", "", "", std::move(owner)};
}

class HandsTest : public PlayerTest
{
protected:
    // The index page also when the path stopped midway: its last screenshots show where.
    void TearDown() override
    {
        P->WriteIndex("The scripted player's first minutes at " + Size);
        PlayerTest::TearDown();
    }
};

TEST_F(HandsTest, ATypedNameSkipEscapeAndASaveEachTakeOneClickOrKey)
{
    StartProgram();
    if (HasFatalFailure()) return;
    Play({
        {"main_menu", Act::None, {}, Mode(kMainMenu), "", false},
        {"choose_mission", Act::HandClick, Button("MAINMENU_NEWGAME"),
         Both(Mode(kChooseMission), Open("GUI_MissionBrowser")), "", false},
        {"mission_calvera", Act::HandClick, Named("MISSION_Calvera"), Open("GUI_MissionDetails"), "", false},
        {"customise", Act::HandClick, Button("MISSION_DETAILS_PLAY", "GUI_MissionDetails"), Mode(kCustomise)},
        // A click into the party's box opens its list of names and gives the box the keys; the
        // name shown is deleted and another typed while the list stays open.
        {"party_box_cleared", Act::Clear, NameBox("GUI_CustomiseDialog"),
         Both(Reads(NameBox("GUI_CustomiseDialog"), ""), Open("GUI_DropDownListContainer"))},
        {"party_typed",
         Act::Type,
         {},
         Reads(NameBox("GUI_CustomiseDialog"), "Saltmarsh Union"),
         "Saltmarsh Union"},
        // One click on Play starts the game: the click that ends the typing is Play's.
        {"one_click_on_play", Act::HandClick, Button("MISSION_DETAILS_PLAY", "GUI_CustomiseDialog"),
         Mode(kLoading)},
        {"loading_done", Act::None, {}, LoadingReady(), "", false},
        // The start screen with the advisor's first message over it: one click on its Skip.
        {"start_screen", Act::HandClick, Window("GUI_LoadingScreen"),
         Both(Mode(kGame), Both(Shows(Named("STARTDIALOG_CLOSE")), Tutorial("Welcome")))},
        {"one_click_on_skip", Act::HandClick, Button("TUTORIAL_QUIT", "GUI_TutorialWindow"),
         Both(Tutorial(""), Closed("GUI_TutorialWindow"))},
        {"start_screen_closed", Act::HandClick, ByName("STARTDIALOG_CLOSE"), Gone(Named("STARTDIALOG")), "",
         false},
        // The voting intentions hold every click; Escape closes them, and opens nothing beside them.
        {"voting_intentions", Act::HandClick, Window("GUI_PollsBar"), Open("GUI_VotingIntentions")},
        {"escape_closes_them",
         Act::Key,
         {},
         Holds(Both(Closed("GUI_VotingIntentions"), Closed("GUI_InGameOptions")), 30),
         "Escape"},
        // The next Escape opens the in-game options; a save named by typing, then one click on Save.
        {"options", Act::Key, {}, Open("GUI_InGameOptions"), "Escape", false},
        {"save_dialog", Act::HandClick, Button("OPTIONS_SAVE", "GUI_InGameOptions"), Open("GUI_SaveGame"), "",
         false},
        {"save_name_box", Act::HandClick, NameBox("GUI_SaveGame"), Frames(2), "", false},
        {"save_named", Act::Type, {}, Reads(NameBox("GUI_SaveGame"), "saltmarsh"), "saltmarsh"},
        {"one_click_on_save", Act::HandClick, Button("OPTIONS_SAVE", "GUI_SaveGame"),
         Both(Closed("GUI_SaveGame"), LoadingReady())},
        {"back_in_game", Act::HandClick, Window("GUI_LoadingScreen"), Mode(kGame), "", false},
    });
}
} // namespace
