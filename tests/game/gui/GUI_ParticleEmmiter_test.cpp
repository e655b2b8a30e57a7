// Particles without a window, on a clock the test drives: configs as read and saved, the initial burst,
// emission with and without a lifetime, motion, and the manager's reuse of finished emitters.
#include "GUI_ParticleEmmiter.h"

#include "GRandom.h"
#include "GTimer.h"
#include "GUI_ParticleConfig.h"
#include "GUI_ParticleManager.h"
#include "QVInFolder.h"
#include "QVLogCapture.h"
#include "QVTestClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A reference to the test clock's own counter, so adding to it moves the time. It is not reset
// between cases, so they may rely only on elapsed time, not on the starting 5000.
uint64_t& gNowMs = qvtest::StartClockAt(5000);
using qvtest::kTestClock;

// A config file; keys not given are left out (they read 0).
std::string Config(const std::string& name, const std::string& lines)
{
    // Values go in as raw text, so `lines` must end each key with its own newline.
    return "[config]\nName = " + name + "\nTextureName = particle_spark.dds\n" + lines;
}

class GUI_ParticleTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        // The order matters: the clock and the random seed are set before an emitter can exist,
        // and the config files are written before Open reads them. The fixed seed makes the random
        // angles the same in each run.
        LoggedTest::SetUp();
        GTimer::SetClock(&kTestClock);
        GRandom::Init(40000, 1);
        ASSERT_TRUE(Folder.Ok);
        // Long-lived particles (no falloff) unless a case fades them.
        Write("steady",
              "MinSize = 4\nMaxSize = 4\nMinXVelocity = 2\nMaxXVelocity = 2\nInitialParticles = 3\n");
        // Serves two cases: the fraction shows truncation to 500, and 500 is more than an
        // emitter's 256 slots.
        Write("huge", "MinSize = 4\nMaxSize = 4\nInitialParticles = 500.9\n");
        // The high rate and unlimited lifetime are there so that only the empty burst can end this
        // emitter.
        Write("none",
              "MinSize = 4\nMaxSize = 4\nInitialParticles = 0\nParticlesPerSecond = 100\nLifetime = 0\n");
        Write("forever",
              "MinSize = 4\nMaxSize = 4\nInitialParticles = 1\nParticlesPerSecond = 10\nLifetime = 0\n");
        // The lifetime is in milliseconds: half a second of emission.
        Write("brief",
              "MinSize = 4\nMaxSize = 4\nInitialParticles = 1\nParticlesPerSecond = 10\nLifetime = 500\n");
        Write("fading", "MinSize = 4\nMaxSize = 4\nInitialParticles = 20\nAlphaFalloff = 0.5\n");
        GUI_ParticleManager::Open();
    }
    void TearDown() override
    {
        GUI_ParticleManager::Close();
        GTimer::SetClock(nullptr);
    }

    void Write(const std::string& name, const std::string& lines)
    {
        qvtest::WriteFile(Work / ("data/particles/" + name + ".txt"), Config(name, lines));
    }
    // Counts the live slots of the whole pool; dead ones stay in place and add 0.
    static int Live(const GUI_ParticleEmmiter& e)
    {
        int n = 0;
        for (const GUI_BaseParticle& p : e.Particles)
            n += p.BAlive;
        return n;
    }
    // One frame of `ms` milliseconds, drawn by the manager.
    static void Frame(int ms)
    {
        // The clock moves first, so that the draw sees these milliseconds as elapsed.
        gNowMs += uint64_t(ms);
        GUI_ParticleManager::Draw();
    }

    // The base class owns Work, so the folder exists before this member enters it and outlasts it.
    // The relative data paths depend on it.
    qvtest::InFolder Folder{Work.Path()};
};
} // namespace

TEST_F(GUI_ParticleTest, ConfigsReadEveryKeyDefaultToZeroAndSaveInTheirOwnLayout)
{
    Write("full", "MinXVelocity = 1.5\nMaxXVelocity = 2.5\nMinYVelocity = -1\nMaxYVelocity = 1\nMinSize = 3\n"
                  "MaxSize = 6\nAlphaFalloff = 0.02\nSizeFalloff = 0.01\nSpeedFalloff = 0.05\nXScatter = 4\n"
                  "YScatter = 5\nParticlesPerSecond = 30\nInitialParticles = 120\nLifetime = 250\n");
    // SetUp has already opened the manager; a second Open is needed to pick up the file just
    // written.
    GUI_ParticleManager::Open();
    GUI_ParticleConfig* full = GUI_ParticleConfig::GetConfig("full");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->TextureName, "particle_spark.dds");
    // Both arrays must keep the same order, as a failure prints only the index. InitialParticles
    // is an integer and is checked apart.
    const float read[] = {
        full->MinXVelocity, full->MaxXVelocity,       full->MinYVelocity, full->MaxYVelocity, full->MinSize,
        full->MaxSize,      full->AlphaFalloff,       full->SizeFalloff,  full->SpeedFalloff, full->XScatter,
        full->YScatter,     full->ParticlesPerSecond, full->Lifetime};
    const float expected[] = {1.5f, 2.5f, -1, 1, 3, 6, 0.02f, 0.01f, 0.05f, 4, 5, 30, 250};
    for (size_t i = 0; i < std::size(read); ++i)
        EXPECT_FLOAT_EQ(read[i], expected[i]) << i;
    EXPECT_EQ(full->InitialParticles, 120);
    EXPECT_EQ(GUI_ParticleConfig::GetConfig("huge")->InitialParticles, 500); // truncated
    EXPECT_FLOAT_EQ(GUI_ParticleConfig::GetConfig("steady")->Lifetime, 0.0f);

    // Saved and read back under another name: the same config.
    full->Name = "copy";
    full->Save((Work / "data/particles/copy.txt").c_str());
    GUI_ParticleManager::Open();
    GUI_ParticleConfig* copy = GUI_ParticleConfig::GetConfig("copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->SpeedFalloff, 0.05f);
    EXPECT_FLOAT_EQ(copy->MinYVelocity, -1.0f);
    EXPECT_EQ(copy->InitialParticles, 120);
    EXPECT_FLOAT_EQ(copy->Lifetime, 250.0f);
}

TEST_F(GUI_ParticleTest, AMissingConfigIsReportedOnceAndMakesNoEmitter)
{
    EXPECT_EQ(GUI_ParticleManager::CreateEmmiter("nosuch", V2{1, 2}), nullptr);
    EXPECT_EQ(GUI_ParticleManager::CreateEmmiter("nosuch", V2{1, 2}), nullptr);
    EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
    const std::string errors = ErrorLog();
    EXPECT_NE(errors.find("Particle config not found: nosuch"), std::string::npos);
    // First and last match at the same place mean a single report. With no match the two would
    // also be equal, so the check above is needed too.
    EXPECT_EQ(errors.find("not found"), errors.rfind("not found"));
}

TEST_F(GUI_ParticleTest, TheInitialBurstIsCappedAndAnEmptyOneFinishesAtOnce)
{
    GUI_ParticleEmmiter* huge = GUI_ParticleManager::CreateEmmiter("huge", V2{100, 100});
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(Live(*huge), 256);
    GUI_ParticleEmmiter* none = GUI_ParticleManager::CreateEmmiter("none", V2{100, 100});
    EXPECT_EQ(Live(*none), 0);
    // Creation does not judge the emitter finished; the first draw does. By then 16 ms at 100 a
    // second would be worth 1.6 particles, yet it still ends.
    EXPECT_TRUE(none->BAlive);
    Frame(16);
    EXPECT_EQ(huge->DrawnCount, 256);
    // Nothing drawn: finished, whatever its rate and lifetime, and now in the cache.
    EXPECT_FALSE(none->BAlive);
    EXPECT_EQ(GUI_ParticleManager::CachedEmmiters, std::list<GUI_ParticleEmmiter*>{none});
    EXPECT_EQ(GUI_ParticleManager::Emmiters, std::list<GUI_ParticleEmmiter*>{huge});
}

TEST_F(GUI_ParticleTest, EmissionCarriesFractionsAndStopsWithTheLifetime)
{
    // 10 a second in frames of 50 ms: one particle every second frame.
    GUI_ParticleEmmiter* forever = GUI_ParticleManager::CreateEmmiter("forever", V2{0, 0});
    GUI_ParticleEmmiter* brief = GUI_ParticleManager::CreateEmmiter("brief", V2{0, 0});
    // One second in all: 20 frames of half a particle each give 10 on top of the initial one.
    for (int frame = 0; frame < 20; ++frame)
        Frame(50);
    EXPECT_EQ(Live(*forever), 1 + 10);
    EXPECT_EQ(Live(*brief), 1 + 4); // the frames at 100 to 400 ms; at 500 its lifetime is over
    for (int frame = 0; frame < 200; ++frame)
        Frame(50);
    // Ten more seconds add 100 to the earlier 10. The brief emitter keeps its 5: the end of its
    // lifetime stops emission but does not kill particles without falloff.
    EXPECT_EQ(Live(*forever), 1 + 110);
    EXPECT_EQ(Live(*brief), 5);
    // All 256 slots alive: further particles are skipped, not queued.
    for (int frame = 0; frame < 400; ++frame)
        Frame(50);
    // 400 frames would add 200 to the 111 alive, making 311, so the pool fills on the way.
    EXPECT_EQ(Live(*forever), 256);
    EXPECT_TRUE(forever->BAlive);
}

TEST_F(GUI_ParticleTest, ParticlesFlyTheirAngleDriftDownAndDrawAsTurnedSquares)
{
    GUI_ParticleEmmiter* e = GUI_ParticleManager::CreateEmmiter("steady", V2{300, 200});
    // A single frame, so the distance from the start is one step of the fixed speed 2. At angle 90
    // that is 2 to the right and only the 0.16 drift down.
    Frame(16);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const GUI_BaseParticle& p = e->Particles[i];
        const float radians = p.Angle * 3.14159265f / 180.0f;
        EXPECT_NEAR(p.X - p.StartX, 2.0f * std::sin(radians), 1e-4); // angle 0 is up, 90 is right
        EXPECT_NEAR(p.Y - p.StartY, -2.0f * std::cos(radians) + 0.16f, 1e-4);
        EXPECT_EQ(p.PVerts[0].color >> 24, 255u);
        // The quad: four corners at half-side 4 from the centre, turned by the angle.
        for (int v = 0; v < 4; ++v)
            EXPECT_NEAR(std::hypot(p.PVerts[v].sx - p.X, p.PVerts[v].sy - p.Y), 4.0f * std::sqrt(2.0f), 1e-3);
        // Equal distances from the centre would also fit a flat rectangle; a side of 8, twice the
        // half-side, makes it a square.
        EXPECT_NEAR(std::hypot(p.PVerts[0].sx - p.PVerts[1].sx, p.PVerts[0].sy - p.PVerts[1].sy), 8.0f, 1e-3);
    }
}

TEST_F(GUI_ParticleTest, AFinishedEmitterIsReusedForItsOwnConfigOnly)
{
    GUI_ParticleEmmiter* first = GUI_ParticleManager::CreateEmmiter("fading", V2{10, 10});
    int frames = 0;
    // The limit of 100 turns an emitter that never finishes into a failed count instead of a hang.
    while (!GUI_ParticleManager::Emmiters.empty() && frames < 100)
    {
        Frame(16);
        ++frames;
    }
    // After seven frames alpha is still 1.99; after the eighth it is 0.996, so nothing is drawn
    // and the emitter moves to the cache.
    EXPECT_EQ(frames, 8); // alpha halves each frame: 255 x 0.5^8 is below one step
    ASSERT_EQ(GUI_ParticleManager::CachedEmmiters, std::list<GUI_ParticleEmmiter*>{first});

    // The cache holds an emitter at this point, but of another config, so a new one must be made.
    GUI_ParticleEmmiter* other = GUI_ParticleManager::CreateEmmiter("steady", V2{0, 0});
    EXPECT_NE(other, first);
    GUI_ParticleEmmiter* again = GUI_ParticleManager::CreateEmmiter("fading", V2{50, 60});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(GUI_ParticleManager::CachedEmmiters.empty());
    EXPECT_EQ(GUI_ParticleManager::Emmiters.back(), first);
    EXPECT_TRUE(again->BAlive);
    // Read before another frame is drawn: reuse itself must clear the old count, refill the burst
    // and take the new position.
    EXPECT_EQ(again->DrawnCount, 0);
    EXPECT_EQ(Live(*again), 20);
    EXPECT_FLOAT_EQ(again->X, 50.0f);

    // Both emitters are still active here, and the list must empty at once, without waiting for a
    // draw.
    GUI_ParticleManager::KillActiveEmmiters();
    EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
}
