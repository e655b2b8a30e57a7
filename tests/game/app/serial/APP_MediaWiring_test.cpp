// The program's loop drives the media: a mode switch under a transition plays its sound and
// draws it over the new screen; losing the focus pauses the sounds and the play clock.
#include "GUI_GameModeBase.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "OAL_Funcs.h"
#include "QVAppLoop.h"
#include "QVSoundFiles.h"
#include "SIM_Statistics.h"
#include "app_game.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Log;

struct RecordingScreen : GUI_GameModeBase
{
    explicit RecordingScreen(const char* name) : Name(name) {}
    void Draw() override { Log.push_back(std::string("draw ") + Name); }
    const char* Name;
};

RecordingScreen Menu("menu");
RecordingScreen Options("options");

class MediaWiringTest : public qvtest::AppLoopTest
{
public:
    MediaWiringTest() { BStartInSetUp = false; }
    void RegisterScreens() override
    {
        AppLoopTest::RegisterScreens();
        GetGame()->RegisterMode(APP_Game::GAMEMODE_MAINMENU,
                                [] { return static_cast<GUI_GameModeBase*>(&Menu); });
        GetGame()->RegisterMode(APP_Game::GAMEMODE_OPTIONS,
                                [] { return static_cast<GUI_GameModeBase*>(&Options); });
    }

protected:
    void SetUp() override
    {
        Log.clear();
        Played.clear();
        // A device that plays into nothing, so the start-up really opens one.
        qvtest::UseNullAudio();
        AppLoopTest::SetUp();
        ASSERT_EQ(StartApp(), 0);
        GUI_Sounds::SetPlayHook([this](std::string const& name, float) { Played.push_back(name); });
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
        Log.clear();
    }
    void TearDown() override
    {
        GUI_Sounds::SetPlayHook({});
        AppLoopTest::TearDown();
    }
    std::vector<std::string> Played;
};

TEST_F(MediaWiringTest, ASwitchUnderATransitionCapturesTheOldScreenThenDrawsOverTheNew)
{
    ASSERT_TRUE(GUI_GetSounds()->BDeviceOpen);
    GUI_GetTransition()->InitiateTransition();
    // The capture draws the screen that is leaving, through the shell's hook.
    EXPECT_EQ(Log, (std::vector<std::string>{"draw menu"}));
    GetGame()->SetGameMode(APP_Game::GAMEMODE_OPTIONS);
    Frame();
    EXPECT_EQ(Log.back(), "draw options");
    EXPECT_EQ(Played, (std::vector<std::string>{"qv_transition.ogg"}));
    EXPECT_TRUE(GUI_GetTransition()->BRunning);

    // Frames go on drawing it until its time is up, and the sound plays once.
    Advance(GUI_Transition::kDurationMs + 20);
    Frame();
    EXPECT_FALSE(GUI_GetTransition()->BRunning);
    EXPECT_EQ(Played.size(), 1u);
}

TEST_F(MediaWiringTest, WithTransitionsOffASwitchPlaysAndDrawsNothing)
{
    APP_GetOptions()->Set("OPTIONS_TRANSITIONS", 0.0f);
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_OPTIONS);
    Frames(2);
    EXPECT_TRUE(Played.empty());
    EXPECT_FALSE(GUI_GetTransition()->BRunning);
}

TEST_F(MediaWiringTest, LosingTheFocusPausesTheSoundsAndThePlayClockWithoutStoppingThem)
{
    const int source = GUI_GetSounds()->Play2DSound("qv_transition.ogg", 1.0f, false, false);
    ASSERT_GE(source, 0);
    SIM_GetStatistics()->PauseAppTimer(false);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    for (int i = 0; i < 3; ++i)
        Pass();
    EXPECT_TRUE(SIM_GetStatistics()->AppTimer.BPaused);
    // Paused, the effect stays listed and is still there to resume, however long it waits.
    Advance(5000);
    Pass();
    EXPECT_TRUE(OAL_Source_IsPlaying(source));
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(source));

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(SIM_GetStatistics()->AppTimer.BPaused);
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(source));
}

TEST_F(MediaWiringTest, AShutDownClosesTheSoundDevice)
{
    ASSERT_TRUE(GUI_GetSounds()->BDeviceOpen);
    GetGame()->ReleaseResources();
    EXPECT_FALSE(GUI_GetSounds()->BDeviceOpen);
    EXPECT_LT(GUI_GetSounds()->Play2DSound("qv_transition.ogg", 1.0f, false, false), 0);
}
} // namespace
