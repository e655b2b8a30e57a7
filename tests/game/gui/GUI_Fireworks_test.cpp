// A fireworks show on the game's own particle configs, without a window, on a clock the test drives: launch
// timing, the bangs, the simulation's random sequence left alone, and the two ways to end a show.
#include "GUI_Fireworks.h"

#include "GRandom.h"
#include "GTimer.h"
#include "GUI_ParticleConfig.h"
#include "GUI_ParticleEmmiter.h"
#include "GUI_ParticleManager.h"
#include "GUI_Sounds.h"
#include "QVInFolder.h"
#include "QVLogCapture.h"
#include "QVSoundFiles.h"
#include "app_game.h"
#include "app_options.h"
#include "QVTestClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace
{
uint64_t& gNowMs = qvtest::StartClockAt(5000);
using qvtest::kTestClock;

const char* const kBangs[] = {"qv_firework_1.ogg", "qv_firework_3bangs.ogg", "qv_firework_loudbang.ogg",
                              "qv_firework_firecracker.ogg"};

class GUI_FireworksTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        GTimer::SetClock(&kTestClock);
        GRandom::Init(40000, 1);
        GetGame()->SetUserFolder(User.Path());
        std::filesystem::create_directories(Work / "data");
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/data/particles", Work / "data/particles");
        for (const char* bang : kBangs)
            qvtest::WriteFile(Work / (std::string("data/sounds/") + bang), qvtest::OggBytes(1, 22050, 0.1));
        ASSERT_TRUE(Folder.Ok);
        GUI_ParticleManager::Open();
    }
    void TearDown() override
    {
        GUI_GetSounds()->Shutdown();
        GUI_ParticleManager::Close();
        GTimer::SetClock(nullptr);
    }
    void Frame()
    {
        gNowMs += 16;
        Show.Draw();
    }

    GUI_Fireworks Show;
    qvtest::InFolder Folder{Work.Path()};
};
} // namespace

TEST_F(GUI_FireworksTest, ASixSecondShowLaunchesEveryFewHundredMillisecondsWithABang)
{
    qvtest::UseNullAudio();
    GUI_GetSounds()->Initialise();
    const int simulationDraws = GRandom::PrecalcIndex;
    Show.Start(6000);
    std::vector<double> launches = {Show.LastLaunch};
    std::set<GUI_ParticleEmmiter*> emitters;
    for (int frame = 0; frame * 16 < 6000; ++frame)
    {
        Frame();
        if (Show.LastLaunch != launches.back()) launches.push_back(Show.LastLaunch);
        for (GUI_ParticleEmmiter* e : GUI_ParticleManager::Emmiters)
            emitters.insert(e);
    }
    EXPECT_FALSE(Show.BActive);
    for (size_t i = 1; i < launches.size(); ++i)
    {
        const double gap = launches[i] - launches[i - 1];
        EXPECT_GT(gap, GUI_Fireworks::kMinDelayMs) << i;
        EXPECT_LE(gap, GUI_Fireworks::kMaxDelayMs + 16) << i;
    }
    EXPECT_GE(launches.size(), 6000u / 366);
    EXPECT_LE(launches.size(), 6000u / 100 + 1);
    // Bursts that finished during the show were reused: fewer emitters than launches.
    EXPECT_LT(emitters.size(), launches.size());

    // One bang per launch, from the four.
    size_t bangs = 0;
    for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->PlayingSounds)
    {
        EXPECT_NE(std::find(std::begin(kBangs), std::end(kBangs), sound.Name), std::end(kBangs))
            << sound.Name;
        EXPECT_GE(sound.Source, 0);
        ++bangs;
    }
    EXPECT_EQ(bangs, launches.size());

    // Launching has stopped; what flies fades out and every emitter ends in the cache.
    const double lastLaunch = Show.LastLaunch;
    for (int frame = 0; frame < 1000 && !GUI_ParticleManager::Emmiters.empty(); ++frame)
        Frame();
    EXPECT_EQ(Show.LastLaunch, lastLaunch);
    EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
    EXPECT_FALSE(GUI_ParticleManager::CachedEmmiters.empty());
    // The show drew only from the interface table: a seeded game replays the same.
    EXPECT_EQ(GRandom::PrecalcIndex, simulationDraws);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(GUI_FireworksTest, StopDisplayLetsBurstsFinishAndForceEndRemovesThem)
{
    // No sound service started: the bangs return -1 and the show goes on.
    Show.Start(6000);
    for (int frame = 0; frame < 40; ++frame)
        Frame();
    Show.StopDisplay();
    const size_t flying = GUI_ParticleManager::Emmiters.size();
    ASSERT_GT(flying, 0u);
    const double lastLaunch = Show.LastLaunch;
    Frame();
    EXPECT_FALSE(Show.BActive);
    EXPECT_EQ(Show.LastLaunch, lastLaunch);
    EXPECT_EQ(GUI_ParticleManager::Emmiters.size(), flying);

    Show.Start(6000);
    Frame();
    Show.ForceEnd();
    EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
    EXPECT_FALSE(Show.BActive);
    Frame();
    EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
}

TEST_F(GUI_FireworksTest, AShowWithAConfigMissingSkipsThoseBursts)
{
    std::filesystem::remove(Work / "data/particles/redsparks.txt");
    GUI_ParticleManager::Open();
    Show.Start(2000);
    for (int frame = 0; frame * 16 < 2000; ++frame)
        Frame();
    for (GUI_ParticleEmmiter* e : GUI_ParticleManager::Emmiters)
        EXPECT_NE(e->PConfig->Name, "redsparks");
    const std::string errors = ErrorLog();
    EXPECT_NE(errors.find("Particle config not found: redsparks"), std::string::npos);
    EXPECT_EQ(errors.find("not found"), errors.rfind("not found"));
}
