// The music manager on the null audio backend with a clock the test drives: the mood table, fades, forced
// modes, one-shot tunes and what follows their end.
#include "GUI_MusicManager.h"

#include "GDebugEngine.h"
#include "GTimer.h"
#include "GUI_Sounds.h"
#include "OAL_Funcs.h"
#include "QVInFolder.h"
#include "QVLogCapture.h"
#include "QVPlatformHooks.h"
#include "QVSoundFiles.h"
#include "SIM_PollsManager.h"
#include "app_game.h"
#include "app_options.h"
#include "QVTestClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
uint64_t& gNowMs = qvtest::StartClockAt(1000);
using qvtest::kTestClock;

using MM = GUI_MusicManager;

class GUI_MusicManagerTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        GTimer::SetClock(&kTestClock);
        GetGame()->SetUserFolder(User.Path());
        GetGame()->GameMode = APP_Game::GAMEMODE_GAME;
        ASSERT_TRUE(Folder.Ok);
        for (const char* loop : {"qv_loop_normal.ogg", "qv_loop_good.ogg", "qv_loop_bad.ogg", "qv_theme.ogg"})
            qvtest::WriteFile(Work / (std::string("data/sounds/music/") + loop),
                              qvtest::OggBytes(1, 22050, 0.3));
        qvtest::WriteFile(Work / "data/sounds/music/qv_election_win.ogg", qvtest::OggBytes(2, 22050, 0.2));
        qvtest::WriteFile(Work / "data/sounds/music/qv_failure.ogg", qvtest::OggBytes(2, 22050, 0.2));
        APP_GetOptions()->Set("OPTIONS_MUSIC", 0.5f);
        APP_GetOptions()->Set("OPTIONS_MASTERVOLUME", 1.0f);
        qvtest::UseNullAudio();
        Sounds->Initialise();
        ASSERT_TRUE(Sounds->BDeviceOpen);
    }
    void TearDown() override
    {
        Sounds->Shutdown();
        GTimer::SetClock(nullptr);
    }

    // One frame as the per-frame procedure runs it: the music, then the sounds.
    void Frame(int ms)
    {
        gNowMs += uint64_t(ms);
        Music.Process();
        Sounds->Process();
    }
    void Polls(float voteRate) { SIM_GetPollsManager()->VoteRate = voteRate; }
    std::string Playing() const { return Sounds->PMusicStream ? Sounds->CurrentMusicName : std::string(); }
    float MusicGain() const { return OAL_Source_GetGain(Sounds->MusicSource); }

    GUI_Sounds* Sounds = GUI_GetSounds();
    GUI_MusicManager Music;
    qvtest::InFolder Folder{Work.Path()};
};
} // namespace

TEST_F(GUI_MusicManagerTest, ThePollsPickTheMoodLoop)
{
    struct Case
    {
        float VoteRate;
        MM::MUSICMODE Mode;
        const char* Loop;
    } cases[] = {
        {0.0f, MM::MUSIC_BAD, "qv_loop_bad.ogg"},        {0.3299f, MM::MUSIC_BAD, "qv_loop_bad.ogg"},
        {0.33f, MM::MUSIC_NORMAL, "qv_loop_normal.ogg"}, {0.6599f, MM::MUSIC_NORMAL, "qv_loop_normal.ogg"},
        {0.66f, MM::MUSIC_GOOD, "qv_loop_good.ogg"},     {1.0f, MM::MUSIC_GOOD, "qv_loop_good.ogg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.VoteRate);
        Music.ForceMusicMode(MM::MUSIC_THEME);
        Polls(c.VoteRate);
        Music.UpdateMood();
        EXPECT_EQ(Music.DesiredMode, c.Mode);
        Frame(3000);
        EXPECT_EQ(Music.CurrentMode, c.Mode);
        EXPECT_EQ(Playing(), c.Loop);
    }
}

TEST_F(GUI_MusicManagerTest, AFadeTakesThreeSecondsAndTheNewLoopStartsAtFullVolume)
{
    Music.ForceMusicMode(MM::MUSIC_THEME);
    EXPECT_EQ(Playing(), "qv_theme.ogg");
    EXPECT_FLOAT_EQ(MusicGain(), 0.5f);
    Polls(0.5f);
    Music.UpdateMood();
    Frame(0);
    Frame(1500);
    EXPECT_EQ(Playing(), "qv_theme.ogg");
    EXPECT_NEAR(MusicGain(), 0.25f, 1e-4);

    // A new mood during the fade changes nothing: it ends where it was headed.
    Polls(0.9f);
    Music.UpdateMood();
    EXPECT_EQ(Music.DesiredMode, MM::MUSIC_NORMAL);
    // Forcing the mode already current neither restarts the tune nor stops the fade.
    const int source = Sounds->MusicSource;
    Music.ForceMusicMode(MM::MUSIC_THEME);
    EXPECT_EQ(Sounds->MusicSource, source);
    EXPECT_TRUE(Music.BFading);

    Frame(1499);
    EXPECT_EQ(Playing(), "qv_theme.ogg");
    Frame(1);
    EXPECT_EQ(Playing(), "qv_loop_normal.ogg");
    EXPECT_FLOAT_EQ(MusicGain(), 0.5f);
    EXPECT_FALSE(Music.BFading);
    // The mood of the polls now differs from the loop: the next update fades again.
    Music.UpdateMood();
    EXPECT_EQ(Music.DesiredMode, MM::MUSIC_GOOD);
    // The same mood as the loop starts nothing.
    Frame(3000);
    Music.UpdateMood();
    EXPECT_FALSE(Music.BFading);
}

TEST_F(GUI_MusicManagerTest, AOneShotTuneEndsIntoTheMoodLoopOnlyOnTheGameScreen)
{
    struct Case
    {
        APP_Game::GAMEMODE Screen;
        MM::MUSICMODE Tune;
        const char* After; // "" for silence
    } cases[] = {
        {APP_Game::GAMEMODE_GAME, MM::MUSIC_ELECTIONWIN, "qv_loop_normal.ogg"},
        {APP_Game::GAMEMODE_GAME, MM::MUSIC_FAILURE, "qv_loop_normal.ogg"},
        {APP_Game::GAMEMODE_MAINMENU, MM::MUSIC_FAILURE, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.Screen) * 10 + int(c.Tune));
        // The loop before the tune is the mood's own: it starts again from its top.
        Polls(0.5f);
        Music.ForceMusicMode(MM::MUSIC_NORMAL);
        GetGame()->GameMode = c.Screen;
        Music.ForceMusicMode(c.Tune);
        EXPECT_EQ(Playing(), "");
        ASSERT_GE(Music.OneShotSource, 0);
        Frame(16);
        EXPECT_EQ(Music.CurrentMode, c.Tune);
        const int tune = Music.OneShotSource;
        EXPECT_TRUE(qvtest::WaitUntil([&] { return !OAL_Source_IsPlaying(tune); }));
        Frame(16); // the sound service notices the end
        Frame(16); // and the manager sees it no longer listed
        EXPECT_EQ(Music.OneShotSource, -1);
        EXPECT_EQ(Playing(), c.After);
        EXPECT_EQ(Music.CurrentMode, *c.After ? MM::MUSIC_NORMAL : c.Tune);
    }
}

TEST_F(GUI_MusicManagerTest, ModeNoneStopsEverythingAndAFailedOneShotNeverEnds)
{
    Music.ForceMusicMode(MM::MUSIC_THEME);
    Music.ForceMusicMode(MM::MUSIC_ELECTIONWIN);
    const int tune = Music.OneShotSource;
    EXPECT_TRUE(OAL_Source_IsPlaying(tune));
    Music.ForceMusicMode(MM::MUSIC_NONE);
    EXPECT_FALSE(OAL_Source_IsPlaying(tune));
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(Music.OneShotSource, -1);

    qvtest::WriteFile(Work / "data/sounds/music/qv_failure.ogg", ""); // plays nothing
    Music.ForceMusicMode(MM::MUSIC_FAILURE);
    EXPECT_EQ(Music.OneShotSource, -1);
    for (int i = 0; i < 5; ++i)
        Frame(1000);
    EXPECT_EQ(Music.CurrentMode, MM::MUSIC_FAILURE);
    EXPECT_EQ(Playing(), "");
    // Silence lasts until the next mood change.
    Polls(0.1f);
    Music.UpdateMood();
    Frame(3000);
    EXPECT_EQ(Playing(), "qv_loop_bad.ogg");
}

// Off the main thread the mood is left alone (the frame's fade would race it), and the fault is
// reported once, its box shown by the main thread.
TEST_F(GUI_MusicManagerTest, AMoodUpdateOffTheMainThreadIsReportedOnceAndChangesNothing)
{
    qvtest::BoxRecorder boxes(1);
    Polls(0.1f);
    for (int turn = 0; turn < 3; ++turn)
        std::thread([&] { Music.UpdateMood(); }).join();
    EXPECT_FALSE(Music.BFading);
    EXPECT_EQ(Music.DesiredMode, MM::MUSIC_NONE);
    EXPECT_TRUE(boxes.Boxes.empty());
    GShowPendingAssertions();
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    const std::string log = ErrorLog();
    const std::size_t first = log.find("UpdateMood off the main thread");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("UpdateMood off the main thread", first + 1), std::string::npos);
}
