// The scripted player in the menus: the achievements and compass screens, the options screen with a
// display-mode change and its silent restart, a restart by hand, the tutorial reset and the
// menu's quit button.
#include "QVPlayerTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace qvplayer;

namespace
{
constexpr int kOptions = 3, kCompass = 9;
constexpr const char* kSetting = "OPTIONS_HONEYMOON"; // an on/off option that starts on

Target SettingBox()
{
    return Check(kSetting, "GUI_OptionsDialog");
}
Target FullScreenBox()
{
    return Check("OPTIONS_FULLSCREEN", "GUI_ResolutionPicker");
}

// Out of a game: the tutorial stopped by its Quit, then Escape's in-game options and their quit.
std::vector<Step> GameToMenu()
{
    return {
        {"tutorial_quit", Act::Click, Button("TUTORIAL_QUIT", "GUI_TutorialWindow"), Tutorial(""), "", false},
        {"game_options", Act::Key, {}, Open("GUI_InGameOptions"), "Escape", false},
        {"quit_to_menu", Act::Click, Button("OPTIONS_QUIT", "GUI_InGameOptions"), Mode(kMainMenu), "", false},
    };
}

// The display's record as the window shows it after the switch: windowed asked for. (A window of
// the desktop's own size is a full-desktop one, as on the test's X server, where the picker offers
// the screen's one mode.)
Condition Windowed()
{
    return [](const Report& r)
    {
        const std::vector<std::string> display = Record(r, "display");
        return display.size() == 3 && display[0] == "windowed";
    };
}

// The options screen as the choices left it: the setting off and full screen off.
Condition OptionsKept()
{
    return Both(Both(Mode(kOptions), Unflagged(SettingBox(), 's')),
                Both(Unflagged(FullScreenBox(), 's'), Windowed()));
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MenusTest : public PlayerTest
{
protected:
    // The index page also when the path stopped midway: its last screenshots show where.
    void TearDown() override
    {
        P->WriteIndex("The scripted player in the menus at " + Size);
        PlayerTest::TearDown();
    }

    // The user's own files say so too: the option in "config.txt", the window in "prefs.ini".
    void ExpectFilesKept(const char* when)
    {
        SCOPED_TRACE(when);
        const std::string config = ReadText(P->UserFolder() + "/config.txt");
        EXPECT_NE(config.find(std::string(kSetting) + " = 0.00\n"), std::string::npos) << config;
        const std::string prefs = ReadText(P->UserFolder() + "/prefs.ini");
        EXPECT_NE(prefs.find("windowed = 1\n"), std::string::npos) << prefs;
    }

    // The main menu's quit button ends the program with status 0.
    void QuitFromMenu()
    {
        Play({{"menu_quit", Act::Click, Button("MAINMENU_QUIT"), [](const Report&) { return true; }, "",
               false}});
        if (HasFatalFailure()) return;
        EXPECT_EQ(P->WaitExit(P->Timeout), 0);
        EXPECT_EQ(P->ProgramFaults(), "");
    }
};

TEST_F(MenusTest, AchievementsCompassOptionsWithADisplayChangeAndTheTutorialAgain)
{
    StartProgram();
    if (HasFatalFailure()) return;
    const std::string seenFile = P->UserFolder() + "/tut_seen.ini";

    // A first game shows the tutorial's welcome, and the control panel the achievements screen
    // (the main menu has no way there).
    Play({{"main_menu", Act::None, {}, Mode(kMainMenu)}});
    if (HasFatalFailure()) return;
    Play(NewGameToWelcome("welcome_first"));
    if (HasFatalFailure()) return;
    EXPECT_NE(ReadText(seenFile).find("Welcome"), std::string::npos);
    Play({{"tutorial_quit", Act::Click, Button("TUTORIAL_QUIT", "GUI_TutorialWindow"), Tutorial(""), "",
           false},
          {"achievements", Act::EachEntry, Button("CPANEL_ACHIEVEMENTS_TT", "GUI_ControlPanel"),
           Mode(kGame)}});
    if (HasFatalFailure()) return;
    const std::vector<Step> out = GameToMenu();
    Play({out.begin() + 1, out.end()}); // the tutorial was stopped already
    if (HasFatalFailure()) return;

    // The compass from the main menu: the player's own view and the clear question, cancelled.
    Play({
        {"compass", Act::Click, Button("MAINMENU_COMPASS"), Both(Mode(kCompass), Open("GUI_CompassDialog"))},
        {"compass_own", Act::Click, Button("COMPASS_LOCAL_BUTTON", "GUI_CompassDialog"), Frames(2)},
        {"compass_clear", Act::Click, Button("COMPASS_CLEAR_BUTTON", "GUI_CompassDialog"),
         Open("GUI_ConfirmDialog")},
        {"compass_kept", Act::Click, Button("CONFIRM_CANCEL", "GUI_ConfirmDialog"),
         Closed("GUI_ConfirmDialog"), "", false},
        {"compass_closed", Act::Key, {}, Mode(kMainMenu), "Escape", false},
    });
    if (HasFatalFailure()) return;

    // The options screen: a setting off, then windowed in the display-mode picker; applying it
    // restarts the program silently, straight back to this screen.
    Play({
        {"options", Act::Click, Button("MAINMENU_OPTIONS"), Both(Mode(kOptions), Open("GUI_OptionsDialog"))},
        {"setting_off", Act::Click, SettingBox(), Unflagged(SettingBox(), 's')},
        {"windowed_picked", Act::Click, FullScreenBox(),
         Both(Unflagged(FullScreenBox(), 's'),
              Enabled(Button("OPTIONS_APPLY_CHANGES", "GUI_ResolutionPicker")))},
    });
    if (HasFatalFailure()) return;
    const pid_t first = P->Pid();
    Player* player = P.get();
    Play({{"silent_restart", Act::Click, Button("OPTIONS_APPLY_CHANGES", "GUI_ResolutionPicker"),
           Both(
               [player, first](const Report& r)
               {
                   const std::vector<std::string> pid = Record(r, "pid");
                   return player->Pid() != first && !pid.empty() && pid[0] == std::to_string(player->Pid());
               },
               OptionsKept())}});
    if (HasFatalFailure()) return;
    ASSERT_EQ(P->Restarts.size(), 1u);
    EXPECT_EQ(P->Restarts[0], 0) << "the instance that restarted";
    ExpectFilesKept("after the silent restart");
    Play({{"options_left", Act::Key, {}, Mode(kMainMenu), "Escape", false}});
    if (HasFatalFailure()) return;
    QuitFromMenu();
    if (HasFatalFailure()) return;
    ExpectFilesKept("after the quit");

    // Started again by hand with the same user folder: both choices hold.
    StartProgram({}, true);
    if (HasFatalFailure()) return;
    Play({{"main_menu_again", Act::None, {}, Mode(kMainMenu), "", false},
          {"options_again", Act::Click, Button("MAINMENU_OPTIONS"), OptionsKept()}});
    if (HasFatalFailure()) return;
    ExpectFilesKept("after a restart");

    // The tutorial's reset: a new game shows the welcome again. The reset shows nothing on the
    // screen; its sign is the file of the messages seen gone.
    ASSERT_TRUE(std::filesystem::exists(seenFile));
    Play({{"tutorial_reset", Act::Click, Button("OPTIONS_RESET_TUTORIAL", "GUI_OptionsDialog"),
           [seenFile](const Report&) { return !std::filesystem::exists(seenFile); }, "", false}});
    if (HasFatalFailure()) return;
    Play({{"options_closed", Act::Key, {}, Mode(kMainMenu), "Escape", false}});
    if (HasFatalFailure()) return;
    Play(NewGameToWelcome("welcome_again"));
    if (HasFatalFailure()) return;
    Play(GameToMenu());
    if (HasFatalFailure()) return;
    QuitFromMenu();
}
} // namespace
