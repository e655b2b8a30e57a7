// The sound service on OpenAL Soft's null backend, with no device, and on the wave-file backend where what
// the player would hear is checked: effects that stop or overlap their copies, the playing list, mods, the
// music's name rule, focus pauses, volumes and broken files.
#include "GUI_Sounds.h"

#include "GDebugEngine.h"
#include "GUI_MusicManager.h"
#include "OAL_Funcs.h"
#include "QVInFolder.h"
#include "QVLogCapture.h"
#include "QVOwnProcess.h"
#include "QVSoundFiles.h"
#include "SIM_Script.h"
#include "app_game.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <atomic>
#include <thread>

namespace
{
void Wait(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class GUI_SoundsTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        GetGame()->SetUserFolder(User.Path());
        ASSERT_TRUE(Folder.Ok);
        // Effects of different lengths, a tune, and a mod with one sound of its own and one
        // that the base data has too.
        Effect("data/sounds/short.ogg", qvtest::OggBytes(1, 22050, 0.1));
        Effect("data/sounds/long.wav", qvtest::WavBytes(1, 16, 22050, 2.0));
        Effect("data/sounds/qv_gui_click.ogg", qvtest::OggBytes(1, 44100, 0.15, 880.0, 0.8));
        Effect("data/sounds/qv_mouseover.ogg", qvtest::OggBytes(1, 22050, 0.05));
        Effect("data/sounds/both.wav", qvtest::WavBytes(1, 16, 22050, 0.5));
        Effect("data/sounds/music/qv_win.wav", qvtest::WavBytes(2, 16, 22050, 0.2));
        Effect("data/sounds/music/tune.wav", qvtest::WavBytes(2, 16, 44100, 0.5));
        Effect("mod/data/sounds/modonly.wav", qvtest::WavBytes(1, 16, 22050, 0.5));
        Effect("mod/data/sounds/both.wav", qvtest::WavBytes(1, 16, 22050, 0.5));
        APP_GetModSupport()->ModPaths = {"mod"};
        APP_Options* options = APP_GetOptions();
        options->Set("OPTIONS_SFX", 0.5f);
        options->Set("OPTIONS_MUSIC", 1.0f);
        options->Set("OPTIONS_MASTERVOLUME", 0.8f);
    }
    void TearDown() override { Sounds->Shutdown(); }

    void Effect(const std::string& relative, const std::string& bytes)
    {
        qvtest::WriteFile(Work / relative, bytes);
    }
    void Open()
    {
        qvtest::UseNullAudio();
        Sounds->Initialise();
        ASSERT_TRUE(Sounds->BDeviceOpen);
    }

    GUI_Sounds* Sounds = GUI_GetSounds();
    qvtest::InFolder Folder{Work.Path()};
};

// The peak of the 16-bit frames of one channel (or both, -1) in a time window of the mix.
int Peak(const std::vector<int16_t>& frames, double from, double to, int channel = -1)
{
    int peak = 0;
    const size_t first = size_t(from * 44100) * 2, last = std::min(frames.size(), size_t(to * 44100) * 2);
    for (size_t i = first; i < last; ++i)
        if (channel < 0 || int(i % 2) == channel) peak = std::max(peak, std::abs(int(frames[i])));
    return peak;
}
} // namespace

TEST_F(GUI_SoundsTest, AnEffectStopsItsOwnCopyWhileInterfaceAndPannedSoundsOverlap)
{
    Open();
    const int first = Sounds->Play2DSound("long.wav", 1.0f, false, false);
    const int second = Sounds->Play2DSound("long.wav", 1.0f, true, true);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_FALSE(OAL_Source_IsPlaying(first));
    EXPECT_TRUE(Sounds->IsPlaying(first)); // listed until the next Process
    Sounds->Process();
    EXPECT_FALSE(Sounds->IsPlaying(first));
    EXPECT_TRUE(Sounds->IsPlaying(second));

    struct Case
    {
        const char* What;
        std::function<int()> Play;
    } cases[] = {
        {"interface sound", [&] { return Sounds->PlayGUISound(SOUND_CLICK, 1.0f); }},
        {"panned sound", [&] { return Sounds->PlayPannedSound("long.wav", 1.0f, -4.0f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const int a = c.Play(), b = c.Play();
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        Sounds->Process();
        EXPECT_TRUE(Sounds->IsPlaying(a));
        EXPECT_TRUE(Sounds->IsPlaying(b));
    }
    EXPECT_TRUE(Sounds->IsPlaying(second)); // a panned copy of the name does not stop it
}

TEST_F(GUI_SoundsTest, AnEndedSoundIsListedUntilTheNextProcess)
{
    Open();
    const int source = Sounds->Play2DSound("short.ogg", 1.0f, false, false);
    ASSERT_GE(source, 0);
    EXPECT_TRUE(qvtest::WaitUntil([&] { return !OAL_Source_IsPlaying(source); }));
    EXPECT_TRUE(Sounds->IsPlaying(source));
    Sounds->Process();
    EXPECT_FALSE(Sounds->IsPlaying(source));
    EXPECT_TRUE(Sounds->PlayingSounds.empty());
}

TEST_F(GUI_SoundsTest, EffectsComeFromTheBaseDataFirstThenFromMods)
{
    Open();
    struct Case
    {
        const char* Name;
        const char* Path; // null: not found
    } cases[] = {
        {"modonly.wav", "mod/data/sounds/modonly.wav"},
        {"both.wav", "data/sounds/both.wav"},
        {"nowhere.wav", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const int source = Sounds->Play2DSound(c.Name, 1.0f, false, false);
        if (!c.Path)
        {
            EXPECT_EQ(source, -1);
            EXPECT_NE(DebugLog().find("Sound not found:[nowhere.wav]"), std::string::npos);
            continue;
        }
        EXPECT_GE(source, 0);
        EXPECT_EQ(Sounds->SampleCache.count(c.Path), 1u);
    }
    EXPECT_EQ(Sounds->SampleCache.count("mod/data/sounds/both.wav"), 0u);
    // A sound not found is not listed; the others are.
    EXPECT_EQ(Sounds->PlayingSounds.size(), 2u);
}

TEST_F(GUI_SoundsTest, EmptyAndUndecodableFilesPlayNothingAndAreReadOnce)
{
    Open();
    Effect("data/sounds/empty.ogg", "");
    Effect("data/sounds/broken.ogg", "OggS and then nothing a decoder wants");
    Effect("data/sounds/cut.wav", qvtest::WavBytes(1, 16, 22050, 0.2).substr(0, 100));
    for (const char* name : {"empty.ogg", "broken.ogg", "cut.wav"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Sounds->Play2DSound(name, 1.0f, false, false), -1);
        const std::string path = std::string("data/sounds/") + name;
        ASSERT_EQ(Sounds->SampleCache.count(path), 1u);
        EXPECT_EQ(Sounds->SampleCache[path], nullptr);
        // Mended on disk, it still is not read again in this run: a sample is decoded once per path.
        Effect(path, qvtest::WavBytes(1, 16, 22050, 0.2));
        EXPECT_EQ(Sounds->Play2DSound(name, 1.0f, false, false), -1);
    }
    Sounds->Process(); // the failed plays' records go
    EXPECT_TRUE(Sounds->PlayingSounds.empty());
}

TEST_F(GUI_SoundsTest, TheCurrentTuneIsNotRestartedUntilTheMusicStops)
{
    Open();
    Sounds->StartMusic("tune.wav", false, true);
    const int music = Sounds->MusicSource;
    ASSERT_GE(music, 0);
    EXPECT_TRUE(OAL_Source_IsPlaying(music));
    Sounds->StartMusic("tune.wav", false, true);
    EXPECT_EQ(Sounds->MusicSource, music);
    Wait(800); // past the tune's length: it loops
    EXPECT_TRUE(OAL_Source_IsPlaying(music));

    Sounds->StopMusic();
    EXPECT_FALSE(OAL_Source_IsPlaying(music));
    Sounds->StartMusic("tune.wav", false, false);
    EXPECT_NE(Sounds->MusicSource, music);
    EXPECT_TRUE(OAL_Source_IsPlaying(Sounds->MusicSource));

    // A missing tune plays nothing, and its name is still remembered.
    Sounds->StartMusic("missing.ogg", false, true);
    EXPECT_EQ(Sounds->PMusicStream, nullptr);
    EXPECT_EQ(Sounds->CurrentMusicName, "missing.ogg");
    // By full path, with the backslashes of old data.
    Sounds->StartMusic("data\\sounds\\music\\tune.wav", true, true);
    EXPECT_NE(Sounds->PMusicStream, nullptr);
}

// A tune whose file has valid headers and no audio plays nothing, and the next tune still plays:
// first thing after start-up and after a tune that played.
TEST_F(GUI_SoundsTest, ATuneWithNothingToPlayLeavesTheMusicFreeForTheNext)
{
    Open();
    Effect("data/sounds/music/silent.ogg", qvtest::OggBytes(2, 44100, 0.0));
    for (const bool afterATune : {false, true})
    {
        SCOPED_TRACE(afterATune ? "after a tune" : "first tune");
        if (afterATune)
        {
            Sounds->StartMusic("tune.wav", false, true);
            ASSERT_TRUE(OAL_Source_IsPlaying(Sounds->MusicSource));
        }
        Sounds->StartMusic("silent.ogg", false, true);
        EXPECT_EQ(Sounds->CurrentMusicName, "silent.ogg");
        EXPECT_EQ(Sounds->PMusicStream, nullptr);
        Sounds->StartMusic("tune.wav", false, true);
        ASSERT_GE(Sounds->MusicSource, 0);
        EXPECT_TRUE(OAL_Source_IsPlaying(Sounds->MusicSource));
        Sounds->StopMusic();
    }
}

// A theme that is a FIFO would hold the first frame for ever; the music manager starts it again
// at every change of mode. It is refused at once each time, and reported once.
TEST_F(GUI_SoundsTest, AThemeThatCannotPlayHoldsNothingUpAndIsReportedOnce)
{
    Open();
    const std::string theme = Work / "data/sounds/music/qv_theme.ogg";
    ASSERT_TRUE(qvtest::MakeFifo(theme));
    GUI_MusicManager* music = GUI_GetMusic();
    EXPECT_TRUE(qvtest::ReturnsWithin(10000,
                                      [&]
                                      {
                                          for (int mode = 0; mode < 3; ++mode)
                                          {
                                              music->ForceMusicMode(GUI_MusicManager::MUSIC_THEME);
                                              EXPECT_EQ(Sounds->PMusicStream, nullptr);
                                              music->ForceMusicMode(GUI_MusicManager::MUSIC_NONE);
                                          }
                                      },
                                      {theme}))
        << "the theme held the main thread";
    const std::string report = "The tune data/sounds/music/qv_theme.ogg cannot be played";
    const std::string log = ErrorLog();
    const size_t first = log.find(report);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(report, first + 1), std::string::npos) << "reported at every start";

    Sounds->StartMusic("tune.wav", false, true);
    EXPECT_TRUE(OAL_Source_IsPlaying(Sounds->MusicSource));
    music->ForceMusicMode(GUI_MusicManager::MUSIC_NONE);
}

TEST_F(GUI_SoundsTest, LosingFocusPausesEffectsAndMusicAndRegainingResumesThem)
{
    Open();
    const int effect = Sounds->Play2DSound("both.wav", 1.0f, false, false);
    Sounds->StartMusic("tune.wav", false, false);
    const int music = Sounds->MusicSource;
    Sounds->PauseSounds();
    Wait(900); // longer than either
    Sounds->Process();
    EXPECT_TRUE(Sounds->IsPlaying(effect));
    EXPECT_TRUE(OAL_Source_IsPlaying(music));
    Sounds->ResumeSounds();
    Wait(100);
    EXPECT_TRUE(OAL_Source_IsPlaying(effect));
    EXPECT_TRUE(OAL_Source_IsPlaying(music));
    EXPECT_TRUE(
        qvtest::WaitUntil([&] { return !OAL_Source_IsPlaying(effect) && !OAL_Source_IsPlaying(music); }));
    Sounds->Process();
    EXPECT_FALSE(Sounds->IsPlaying(effect));
    EXPECT_FALSE(OAL_Source_IsPlaying(music));
}

TEST_F(GUI_SoundsTest, EffectGainsAreFixedAtTheStartWhileTheMusicFollowsTheOptions)
{
    Open();
    const int effect = Sounds->Play2DSound("long.wav", 0.5f, false, false);
    const int tune = Sounds->PlayMusicSound("music/qv_win.wav");
    Sounds->StartMusic("tune.wav", false, true);
    EXPECT_FLOAT_EQ(OAL_Source_GetGain(effect), 0.8f * 0.5f * 0.5f); // master x effects x volume
    EXPECT_FLOAT_EQ(OAL_Source_GetGain(tune), 0.8f * 1.0f);          // master x music
    EXPECT_FLOAT_EQ(OAL_Source_GetGain(Sounds->MusicSource), 0.8f);

    APP_GetOptions()->Set("OPTIONS_MUSIC", 0.25f);
    APP_GetOptions()->Set("OPTIONS_SFX", 1.0f);
    Sounds->UpdateVolumes();
    EXPECT_FLOAT_EQ(OAL_Source_GetGain(Sounds->MusicSource), 0.2f);
    EXPECT_FLOAT_EQ(OAL_Source_GetGain(effect), 0.2f);
    Sounds->ForceMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(OAL_Source_GetGain(Sounds->MusicSource), 0.1f);
    APP_GetOptions()->Set("OPTIONS_MASTERVOLUME", 3.0f);
    Sounds->RefreshMusicVolume(); // clamped
    Sounds->UpdateVolumes();
    EXPECT_FLOAT_EQ(OAL_Source_GetGain(Sounds->MusicSource), 0.75f);
    Sounds->ForceMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(OAL_Source_GetGain(Sounds->MusicSource), 1.0f);
}

TEST_F(GUI_SoundsTest, BeforeStartUpAndWithoutADevicePlaysReturnMinusOneQuietly)
{
    if (qvtest::RanAlone()) return; // OpenAL takes its backend once per process
    std::vector<std::string> heard;
    GUI_Sounds::SetPlayHook([&](std::string const& name, float) { heard.push_back(name); });
    // Before start-up (the headless runner, the game's tests): nothing is looked up or opened.
    EXPECT_EQ(Sounds->Play2DSound("nowhere.wav", 1.0f, false, false), -1);
    EXPECT_EQ(Sounds->PlayGUISound(SOUND_SCROLL, 1.0f), -1);
    EXPECT_EQ(DebugLog().find("Sound not found"), std::string::npos);
    EXPECT_EQ(heard, (std::vector<std::string>{"nowhere.wav", "#3"}));
    GUI_Sounds::SetPlayHook(nullptr);

    qvtest::UseNoAudio();
    Sounds->Initialise();
    EXPECT_FALSE(Sounds->BDeviceOpen);
    Sounds->Initialise();
    const std::string errors = ErrorLog();
    EXPECT_NE(errors.find("Error Opening OpenAL Device"), std::string::npos);
    EXPECT_EQ(errors.find("Error Opening OpenAL Device"), errors.rfind("Error Opening OpenAL Device"));
    EXPECT_EQ(Sounds->Play2DSound("long.wav", 1.0f, false, false), -1);
    EXPECT_EQ(Sounds->PlayGUISound(SOUND_CLICK, 1.0f), -1);
    EXPECT_EQ(Sounds->PlayPannedSound("long.wav", 1.0f, 3.0f), -1);
    EXPECT_EQ(Sounds->PlayMusicSound("music/qv_win.wav"), -1);
    // A turn's event script plays its sound on the worker.
    std::thread([] { SIM_GetScript()->RunScript("PlaySound(long.wav)"); }).join();
    EXPECT_TRUE(Sounds->PlayingSounds.empty());
    Sounds->StartMusic("tune.wav", false, true);
    Sounds->PauseSounds();
    Sounds->ResumeSounds();
    Sounds->Process();
    EXPECT_EQ(Sounds->Play2DSound("nowhere.wav", 1.0f, false, false), -1);
    EXPECT_NE(DebugLog().find("Sound not found:[nowhere.wav]"), std::string::npos);
}

TEST_F(GUI_SoundsTest, ScriptSoundsOnTheWorkerShareTheListWithTheFrame)
{
    Open();
    std::atomic<bool> done{false};
    std::thread worker(
        [&]
        {
            for (int i = 0; i < 200; ++i)
                SIM_GetScript()->RunScript(i % 2 ? "PlaySound(short.ogg)" : "PlaySound(both.wav)");
            done = true;
        });
    int frames = 0;
    while (!done || frames < 50)
    {
        Sounds->PlayGUISound(SOUND_MOUSEOVER, 0.25f);
        Sounds->Process();
        ++frames;
    }
    worker.join();
    // Each name stops its own earlier copy: at most one of each effect still sounds.
    int effects = 0;
    for (const GUI_Sounds::GUI_PlayingSound& sound : Sounds->PlayingSounds)
        if (sound.Name != "qv_mouseover.ogg" && OAL_Source_IsPlaying(sound.Source)) ++effects;
    EXPECT_LE(effects, 2);
}

TEST_F(GUI_SoundsTest, AClickIsHeard)
{
    if (qvtest::RanAlone()) return; // the wave file is OpenAL's setting, read once per process
    const std::string mix = Work / "mix.wav";
    qvtest::UseWaveAudio(mix);
    Sounds->Initialise();
    ASSERT_TRUE(Sounds->BDeviceOpen);
    ASSERT_GE(Sounds->PlayGUISound(SOUND_CLICK, 1.0f), 0);
    Wait(400);
    Sounds->Shutdown(); // the wave file is complete once the device closes
    const std::vector<int16_t> frames = qvtest::WaveFrames(mix);
    // 0.8 amplitude x master 0.8 x effects 0.5 x listener 0.75: about 0.24 of full scale.
    EXPECT_GT(Peak(frames, 0.0, 0.4), 4000);
    EXPECT_LT(Peak(frames, 0.0, 0.4), 14000);
}

TEST_F(GUI_SoundsTest, APausedSecondIsSilent)
{
    if (qvtest::RanAlone()) return; // the wave file is OpenAL's setting, read once per process
    const std::string mix = Work / "mix.wav";
    qvtest::UseWaveAudio(mix);
    Sounds->Initialise();
    ASSERT_GE(Sounds->Play2DSound("long.wav", 1.0f, false, false), 0);
    Wait(300);
    Sounds->PauseSounds();
    Wait(1000);
    Sounds->ResumeSounds();
    Wait(400);
    Sounds->Shutdown();
    const std::vector<int16_t> frames = qvtest::WaveFrames(mix);
    EXPECT_GT(Peak(frames, 0.05, 0.25), 1000);
    EXPECT_EQ(Peak(frames, 0.5, 1.1), 0);
    EXPECT_GT(Peak(frames, 1.45, 1.65), 1000);
}

TEST_F(GUI_SoundsTest, AMusicVolumeChangeIsHeardAtOnceAndPositivePansSoundLeft)
{
    if (qvtest::RanAlone()) return; // the wave file is OpenAL's setting, read once per process
    const std::string mix = Work / "mix.wav";
    qvtest::UseWaveAudio(mix);
    Sounds->Initialise();
    Sounds->StartMusic("tune.wav", false, true);
    Wait(500);
    APP_GetOptions()->Set("OPTIONS_MUSIC", 0.1f);
    Sounds->UpdateVolumes();
    Wait(500);
    Sounds->StopMusic();
    Sounds->PlayPannedSound("long.wav", 1.0f, 10.0f);
    Wait(400);
    Sounds->Shutdown();
    const std::vector<int16_t> frames = qvtest::WaveFrames(mix);
    const int loud = Peak(frames, 0.1, 0.4), quiet = Peak(frames, 0.65, 0.95);
    EXPECT_GT(loud, 4000);
    EXPECT_NEAR(double(quiet) / loud, 0.1, 0.03);
    // The panned effect: the left channel (0) carries it, the right far less.
    EXPECT_GT(Peak(frames, 1.15, 1.35, 0), 2 * Peak(frames, 1.15, 1.35, 1));
}
