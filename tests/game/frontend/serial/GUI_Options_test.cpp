// The options screen as a player meets it: the music slider heard at once and kept in
// config.txt, the on/off boxes, the tutorial reset, and the display-mode picker on lists of
// modes of our own (Xvfb offers one) and on the real one.
#include "GUI_Options.h"

#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_CheckButton.h"
#include "GUI_OptionsDialog.h"
#include "GUI_OptionsSlider.h"
#include "GUI_ResolutionPicker.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowManager.h"
#include "OAL_Funcs.h"
#include "PlatformUtils.h"
#include "QVAppLoop.h"
#include "QVSoundFiles.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Mode = GEngine::VideoMode;

// Works the controls of the options screen and checks the outcome in the stored option values, the
// widgets, the sound source and the files in the user folder. A test first sets the options and
// display modes it needs and then calls Enter, because the screen takes them up when it is built.
// Picker tests click rows through ClickRow and compare prefs.ini as a whole with the text that
// PrefsText builds. Picking a mode only writes that file; the Apply button is what ends the
// program and launches it again.
class OptionsTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        // This has to come before the base SetUp, which starts the program.
        qvtest::UseNullAudio(); // the music plays into nothing, at a gain we can read back
        AppLoopTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this stops before
        // the sounds are touched.
        if (HasFatalFailure()) return;
        GUI_GetSounds()->Initialise();
    }

    // From the menu, as the player comes, and drawn.
    void Enter()
    {
        // Passing through the main menu closes an options screen that is already open, so a test
        // that calls Enter in a loop gets a new dialog and picker each time.
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_OPTIONS);
        Frames(2);
    }
    // Offers these modes instead of the displays' own; the picker reads them when built.
    static void OfferModes(const std::vector<Mode>& modes) { GEngine::GetEngine()->DisplayModes = modes; }

    // Null whenever the options screen is closed, and the same goes for its picker below.
    static GUI_OptionsDialog* Dialog() { return GUI_OptionsDialog::PTheWindow; }
    static GUI_ResolutionPicker* Picker() { return GUI_ResolutionPicker::PTheWindow; }

    void ClickRect(const RECT& r)
    {
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frame();
    }
    // Rows are matched by size and display, not by name, since one mode can go by several names.
    // Only rows that have a strip can be found, so a mode scrolled out of view counts as a
    // failure. The loop ends with the click and does not touch Strips again.
    void ClickRow(const Mode& mode)
    {
        for (GUI_ResolutionStrip* strip : Picker()->Strips)
            if (strip->Mode.Width == mode.Width && strip->Mode.Height == mode.Height &&
                strip->Mode.Display == mode.Display)
                return ClickRect(strip->Rect);
        ADD_FAILURE() << "no row for " << mode.Name;
    }

    std::string Prefs() const { return qvtest::ReadFile(UserFolder() + "/prefs.ini"); }
    // Called before a click to prove that the click writes the file anew. A file that is already
    // missing is no error to fs::remove.
    void RemovePrefs() const { fs::remove(UserFolder() + "/prefs.ini"); }
    // The whole file must match, including order and spacing. For 2048 x 1536 on display 0 in full
    // screen the lines after the section name are width = 2048, height = 1536, display = 0 and
    // windowed = 0.
    static std::string PrefsText(const Mode& mode, bool windowed)
    {
        return "[prefs]\nwidth = " + std::to_string(mode.Width) +
               "\nheight = " + std::to_string(mode.Height) + "\ndisplay = " + std::to_string(mode.Display) +
               "\nwindowed = " + (windowed ? "1" : "0") + "\n";
    }
    // A copy of the engine's current mode under a name of its own, which does no harm because rows
    // and prefs go by size and display.
    static Mode Running()
    {
        const Mode& current = GEngine::GetEngine()->CurrentMode;
        return Mode(current.Width, current.Height, current.Display, "running");
    }
};

TEST_F(OptionsTest, TheMusicSliderIsHeardAtOnceAndEscapeWritesItToTheConfigFile)
{
    APP_GetOptions()->Set("OPTIONS_MUSIC", 1.0f);
    // A master volume other than 1 shows that the gain is a product: music at 0.3 gives about 0.3
    // * 0.8 = 0.24.
    APP_GetOptions()->Set("OPTIONS_MASTERVOLUME", 0.8f);
    Enter();
    GUI_Sounds* sounds = GUI_GetSounds();
    ASSERT_TRUE(sounds->PMusicStream != nullptr); // the menu's tune goes on playing here
    ASSERT_NE(Dialog(), nullptr);

    GUI_OptionsSlider* slider = Dialog()->PMusicSlider;
    const RECT track = slider->TrackRect();
    // The handle's centre can travel only from half a handle inside the left end of the track to
    // half a handle inside the right end.
    const float half = GUI_OptionsSlider::kHandleWidth / 2;
    const int y = static_cast<int>(slider->Handle.GetCenterY());
    MoveMouse(static_cast<int>(slider->Handle.GetCenterX()), y);
    Frame();
    ButtonDown();
    Frame();
    // Aims at 30% of that travel. With a track 200 wide and a handle 20 wide, that would be 10 +
    // 180 * 0.3 = 64 pixels from the left.
    MoveMouse(static_cast<int>(track.left + half + (track.right - track.left - 2 * half) * 0.3f), y);
    Frames(2);
    ButtonUp();
    Frames(2);
    const float music = APP_GetOptions()->Get("OPTIONS_MUSIC");
    // The mouse moves in whole pixels, so the value may be slightly off 0.3. The checks below use
    // the value read back.
    EXPECT_NEAR(music, 0.3f, 0.03f);
    EXPECT_NEAR(OAL_Source_GetGain(sounds->MusicSource), music * 0.8f, 1e-4);

    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(Dialog(), nullptr);
    char line[64];
    // The file keeps two decimals, so 0.3 is looked for as 0.30. The line break in the pattern
    // rules out a number with more digits.
    std::snprintf(line, sizeof(line), "OPTIONS_MUSIC = %.2f\n", music);
    EXPECT_NE(qvtest::ReadFile(UserFolder() + "/config.txt").find(line), std::string::npos) << line;
}

TEST_F(OptionsTest, ABoxIsCheckedExactlyWhenTheGameReadsItsOptionOnAndAClickStoresOneOrZero)
{
    struct Case
    {
        float Stored;
        bool Checked;
        // The option's value after the first and after the second click.
        float AfterOne, AfterTwo;
    };
    // On means greater than zero, so 0.5 is on and -1 is off. Clicks do not bring the odd values
    // back: 0.5 becomes 0 and then 1, while -1 becomes 1 and then 0.
    const Case cases[] = {{0.5f, true, 0, 1}, {-1.0f, false, 1, 0}, {1.0f, true, 0, 1}, {0.0f, false, 1, 0}};
    constexpr int kCases = static_cast<int>(std::size(cases));
    // The values are stored before Enter so that the boxes are built from them. The same index
    // picks the option name here and its box in PBoxes below.
    for (int i = 0; i < kCases; ++i)
        APP_GetOptions()->Set(GUI_OptionsDialog::kBoxOptions[i], cases[i].Stored);
    Enter();
    ASSERT_NE(Dialog(), nullptr);
    for (int i = 0; i < kCases; ++i)
    {
        const Case& c = cases[i];
        const char* option = GUI_OptionsDialog::kBoxOptions[i];
        SCOPED_TRACE(std::string(option) + " stored as " + std::to_string(c.Stored));
        GUI_CheckButton* box = Dialog()->PBoxes[i];
        EXPECT_EQ(box->BChecked, c.Checked);
        for (float expected : {c.AfterOne, c.AfterTwo})
        {
            ClickRect(box->BoxRect());
            EXPECT_EQ(APP_GetOptions()->Get(option), expected);
            EXPECT_EQ(box->BChecked, expected > 0);
        }
    }
}

TEST_F(OptionsTest, TheTutorialResetDeletesTheSeenStepsAndReloadsTheTutorialWithoutAQuestion)
{
    const std::string seen = UserFolder() + "/tut_seen.ini";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the first click.
    std::ofstream(seen) << "[seen]\nSTARTDIALOG = 1\n";
    Enter();
    // The counter is compared with its value from before the clicks, because the tutorial may
    // already have been initialised earlier.
    const int before = GUI_GetTutorial()->Initialisations;
    for (int click = 1; click <= 2; ++click) // the second finds no file, harmlessly
    {
        ClickRect(Dialog()->PResetTutorial->Rect);
        EXPECT_FALSE(fs::exists(seen));
        EXPECT_EQ(GUI_GetTutorial()->Initialisations, before + click);
    }
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_OPTIONS);
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(OptionsTest, ThePickerOffersEachModeOfAtLeast1024x768OncePerDisplay)
{
    using Rows = std::vector<std::tuple<int, int, unsigned>>;
    struct Case
    {
        const char* What;
        std::vector<Mode> Offered;
        Rows Listed;
    };
    // 1280 x 720 is wide enough but too low, while 1024 x 768 sits exactly on the limit and stays.
    // The same size on the same display is listed once even under another name, but a second
    // display gets its own row.
    const Case cases[] = {
        {"too small left out",
         {Mode(1366, 768, 0, "a"), Mode(1280, 720, 0, "b"), Mode(1024, 768, 0, "c")},
         {{1366, 768, 0}, {1024, 768, 0}}},
        {"reported twice", {Mode(1024, 768, 0, "a"), Mode(1024, 768, 0, "another name")}, {{1024, 768, 0}}},
        {"two displays",
         {Mode(1024, 768, 0, "a"), Mode(1024, 768, 1, "b")},
         {{1024, 768, 0}, {1024, 768, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        OfferModes(c.Offered);
        Enter();
        ASSERT_NE(Picker(), nullptr);
        Rows listed;
        for (const Mode& m : Picker()->Modes)
            listed.emplace_back(m.Width, m.Height, m.Display);
        // Both sides are ordered lists, so the rows must also keep the order in which the modes
        // were offered.
        EXPECT_EQ(listed, c.Listed);
        EXPECT_EQ(Picker()->Strips.size(), c.Listed.size());
    }
}

TEST_F(OptionsTest, PickingTheRunningModeKeepsApplyDisabledYetRewritesPrefs)
{
    const Mode other(2048, 1536, 0, "2048 x 1536");
    OfferModes({Running(), other});
    Enter();
    ASSERT_NE(Picker(), nullptr);
    // The expected prefs and Apply states below hold only for a program running in full screen.
    ASSERT_FALSE(GEngine::GetEngine()->BWindowed);
    struct Step
    {
        Mode Picked;
        bool Apply;
    };
    // Going to the other mode and back shows that Apply follows the difference from the running
    // mode, not the mere fact of a click.
    for (const Step& step : {Step{Running(), false}, Step{other, true}, Step{Running(), false}})
    {
        SCOPED_TRACE(step.Picked.Name);
        RemovePrefs();
        ClickRow(step.Picked);
        EXPECT_EQ(Prefs(), PrefsText(step.Picked, false));
        EXPECT_EQ(Picker()->PApplyButton->BEnabled, step.Apply);
    }
}

TEST_F(OptionsTest, TheFullScreenBoxTwiceRestoresTheApplyStateAndWritesPrefsBothTimes)
{
    OfferModes({Running()});
    Enter();
    ASSERT_NE(Picker(), nullptr);
    GUI_CheckButton* box = Picker()->PFullscreenBox;
    EXPECT_TRUE(box->BChecked); // the program runs full screen
    EXPECT_FALSE(Picker()->PApplyButton->BEnabled);
    // The first click clears the box, which asks for a window and so differs from the running
    // state. The second brings the running state back, and Apply goes off again.
    for (bool windowed : {true, false})
    {
        RemovePrefs();
        ClickRect(box->BoxRect());
        EXPECT_EQ(Prefs(), PrefsText(Running(), windowed));
        EXPECT_EQ(box->BChecked, !windowed);
        EXPECT_EQ(Picker()->PApplyButton->BEnabled, windowed);
    }
}

TEST_F(OptionsTest, TwentyModesScrollOneRowPerWheelStepUpToTheFourThatDoNotFit)
{
    std::vector<Mode> modes;
    // The widths run from 2100 down to 2100 - 50 * 19 = 1150, so all twenty modes pass the minimum
    // size.
    for (int i = 0; i < 20; ++i)
        modes.emplace_back(2100 - 50 * i, 1000, 0, std::to_string(2100 - 50 * i) + " x 1000");
    OfferModes(modes);
    Enter();
    GUI_ResolutionPicker* picker = Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Strips.size(), 16u);
    // Twenty modes less sixteen visible rows leave four positions to scroll.
    EXPECT_EQ(picker->PScrollBar->MaxScrollPos, 4);
    // The wheel anywhere over the dialog reaches the list.
    MoveMouse(Dialog()->Rect.right - 40, Dialog()->Rect.top + 40);
    Frame();
    for (int step = 1; step <= 6; ++step)
    {
        Wheel(-1);
        Frames(2);
        // The six steps give 1, 2, 3, 4, 4, 4. At position 3 the top row is the mode 2100 - 150 =
        // 1950 wide.
        const int expected = std::min(step, 4);
        EXPECT_EQ(picker->PScrollBar->ScrollPos, expected) << "step " << step;
        ASSERT_FALSE(picker->Strips.empty());
        EXPECT_EQ(picker->Strips.front()->Mode.Width, modes[expected].Width) << "step " << step;
    }
    // One step back gives 3 at once, so the two steps beyond the end were not stored up.
    Wheel(1);
    Frames(2);
    EXPECT_EQ(picker->PScrollBar->ScrollPos, 3);
    EXPECT_EQ(GUI_GetSounds()->MusicVolume, APP_GetOptions()->Get("OPTIONS_MUSIC")); // no slider moved
}

TEST_F(OptionsTest, RunningWindowedAtASizeNotListedNoRowIsWhiteAndApplyIsDisabled)
{
    GEngine::GetEngine()->BWindowed = true; // as after a start in a window
    OfferModes({Mode(2560, 1440, 0, "a"), Mode(2048, 1536, 0, "b"), Mode(1280, 1024, 1, "c")});
    // Parks the mouse in the corner, away from the rows, so that hovering does not highlight one.
    MoveMouse(1, 1);
    Enter();
    ASSERT_NE(Picker(), nullptr);
    ASSERT_EQ(Picker()->Strips.size(), 3u);
    for (GUI_ResolutionStrip* strip : Picker()->Strips)
        EXPECT_FALSE(strip->IsHighlighted()) << strip->Mode.Name;
    EXPECT_FALSE(Picker()->PApplyButton->BEnabled);
    EXPECT_FALSE(Picker()->PFullscreenBox->BChecked);
    // With no listed mode to match, the current mode is named after the window's own size.
    EXPECT_EQ(Picker()->CurrentMode.Name, std::to_string(Width()) + " x " + std::to_string(Height()));
    GEngine::GetEngine()->BWindowed = false;
}

TEST_F(OptionsTest, ApplyRestartsTheProgramSilentlyWithTheChoiceInPrefs)
{
    const Mode other(2048, 1536, 0, "2048 x 1536");
    OfferModes({Running(), other});
    Enter();
    ClickRow(other);
    ASSERT_TRUE(Picker()->PApplyButton->BEnabled);
    ClickRect(Picker()->PApplyButton->Rect);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_EQ(Dialog(), nullptr); // shut-down left the screen, which saved the options
    // The launch is looked for only after the loop has been shut down.
    EndLoop();
    ASSERT_EQ(Launches.Launches.size(), 1u);
    EXPECT_EQ(Launches.Launches[0],
              (std::vector<std::string>{PlatformUtils::GetSelfExecutable(), "-silent"}));
    // Shutting down must leave the picked mode in prefs, since the new start is meant to use it.
    EXPECT_EQ(Prefs(), PrefsText(other, false));
    EXPECT_TRUE(fs::exists(UserFolder() + "/config.txt"));
}

TEST_F(OptionsTest, TheRealListShowsTheScreensOwnModeWhite)
{
    MoveMouse(1, 1);
    Enter();
    ASSERT_NE(Picker(), nullptr);
    int running = 0;
    for (GUI_ResolutionStrip* strip : Picker()->Strips)
        if (strip->Mode.Width == Width() && strip->Mode.Height == Height())
        {
            ++running;
            EXPECT_TRUE(strip->IsHighlighted());
        }
    // The checks in the loop would pass if no row matched, so the count makes sure that exactly
    // one did.
    EXPECT_EQ(running, 1);
    EXPECT_FALSE(Picker()->PApplyButton->BEnabled);
    Screenshot("options_screen");
}
} // namespace
