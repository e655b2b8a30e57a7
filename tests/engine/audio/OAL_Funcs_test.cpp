// The sound layer on OpenAL Soft's null backend (and with no device): handles and stale handles, free and
// reused sources, voices taken by priority and age, sources started paused, streamed tunes that loop, and
// closing with samples still held.
#include "OAL_Funcs.h"

#include "QVOwnProcess.h"
#include "QVSoundFiles.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
void Wait(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class OAL_FuncsTest : public testing::Test
{
protected:
    void SetUp() override { qvtest::UseNullAudio(); }
    void TearDown() override
    {
        for (cOAL_Sample* sample : Samples)
            OAL_Sample_Unload(sample);
        OAL_Close();
    }

    bool Open(bool voiceManagement = true, int bufferBytes = 66560)
    {
        cOAL_Init_Params params;
        params.VoiceManagement = voiceManagement;
        params.StreamBufferSize = bufferBytes;
        return OAL_Init(params);
    }
    cOAL_Sample* Sample(double seconds, int channels = 1)
    {
        const std::string wav = qvtest::WavBytes(channels, 16, 22050, seconds);
        cOAL_Sample* sample = OAL_Sample_LoadFromBuffer(wav.data(), wav.size(), eOAL_SampleFormat_Detect);
        if (sample) Samples.push_back(sample);
        return sample;
    }

    std::vector<cOAL_Sample*> Samples;
    qvtest::TempDir Work;
};
} // namespace

TEST_F(OAL_FuncsTest, OpensWithThirtyTwoSourcesAndReportsTheDevice)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(OAL_Info_GetNumSources(), 32);
    EXPECT_EQ(OAL_Info_GetMajorVersion() * 10 + OAL_Info_GetMinorVersion(), 11);
    EXPECT_FALSE(OAL_Info_GetDeviceName().empty());
    EXPECT_FALSE(OAL_Info_GetVendorName().empty());
}

TEST_F(OAL_FuncsTest, AHandleNamesOnePlayAndGoesStaleWhenItsSourceIsReused)
{
    ASSERT_TRUE(Open());
    cOAL_Sample* sample = Sample(2.0);
    ASSERT_NE(sample, nullptr);
    const int first = OAL_Sample_Play(OAL_FREE, sample, 1.0f, false, 10);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(OAL_Source_IsPlaying(first));
    const int other = OAL_Sample_Play(OAL_FREE, sample, 1.0f, false, 10);
    EXPECT_NE(other, first);

    // The earlier handle's source serves a new play; the old handle names nothing now.
    const int again = OAL_Sample_Play(first, sample, 1.0f, false, 10);
    ASSERT_GE(again, 0);
    EXPECT_NE(again, first);
    EXPECT_FALSE(OAL_Source_IsPlaying(first));
    OAL_Source_Stop(first); // stale: the new play goes on
    OAL_Source_SetPaused(first, true);
    EXPECT_TRUE(OAL_Source_IsPlaying(again));
    OAL_Source_Stop(again);
    EXPECT_FALSE(OAL_Source_IsPlaying(again));
    EXPECT_TRUE(OAL_Source_IsPlaying(other));

    for (int invalid : {-1, -3, -2, 1 << 30})
    {
        SCOPED_TRACE(invalid);
        EXPECT_FALSE(OAL_Source_IsPlaying(invalid));
        OAL_Source_SetGain(invalid, 0.5f);
        OAL_Source_Stop(invalid);
    }
    EXPECT_EQ(OAL_Sample_Play(-1, sample, 1.0f, false, 10), -1);
    EXPECT_EQ(OAL_Sample_Play(OAL_FREE, nullptr, 1.0f, false, 10), -1);
}

TEST_F(OAL_FuncsTest, ASourceStartedPausedPlaysOnlyOnceUnpaused)
{
    ASSERT_TRUE(Open());
    cOAL_Sample* sample = Sample(0.1);
    const int held = OAL_Sample_Play(OAL_FREE, sample, 1.0f, true, 10);
    ASSERT_GE(held, 0);
    Wait(400);
    EXPECT_TRUE(OAL_Source_IsPlaying(held)); // still waiting, well past its length
    OAL_Source_SetPaused(held, true);        // pausing a held source keeps it held
    EXPECT_TRUE(OAL_Source_IsPlaying(held));
    OAL_Source_SetPaused(held, false);
    EXPECT_TRUE(OAL_Source_IsPlaying(held));
    EXPECT_TRUE(qvtest::WaitUntil([&] { return !OAL_Source_IsPlaying(held); }));

    // Paused mid-play it counts as playing and resumes where it was.
    const int paused = OAL_Sample_Play(OAL_FREE, Sample(0.3), 1.0f, false, 10);
    OAL_Source_SetPaused(paused, true);
    Wait(600);
    EXPECT_TRUE(OAL_Source_IsPlaying(paused));
    OAL_Source_SetPaused(paused, false);
    Wait(100);
    EXPECT_TRUE(OAL_Source_IsPlaying(paused));
    EXPECT_TRUE(qvtest::WaitUntil([&] { return !OAL_Source_IsPlaying(paused); }));
}

TEST_F(OAL_FuncsTest, WhenEverySourceIsBusyTheOldestOfLowestPriorityIsTaken)
{
    struct Case
    {
        const char* What;
        bool VoiceManagement;
        int LowPriority; // the priority of source 0's play; the others play at 10
        int NewPriority;
        int Taken; // index into the plays of the one taken, -1 for none
    } cases[] = {
        {"equal priority: the oldest", true, 10, 10, 0},
        {"a lower priority goes first, though younger plays are older", true, 5, 10, 0},
        {"nothing below the new play's priority", true, 10, 5, -1},
        {"voice management off", false, 10, 10, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Open(c.VoiceManagement));
        cOAL_Sample* sample = Sample(3.0);
        std::vector<int> plays;
        for (int i = 0; i < 32; ++i)
            plays.push_back(OAL_Sample_Play(OAL_FREE, sample, 1.0f, false, i == 0 ? c.LowPriority : 10));
        for (int handle : plays)
            ASSERT_GE(handle, 0);
        const int extra = OAL_Sample_Play(OAL_FREE, sample, 1.0f, false, c.NewPriority);
        int stale = -1;
        for (size_t i = 0; i < plays.size(); ++i)
            if (!OAL_Source_IsPlaying(plays[i])) stale = int(i);
        EXPECT_EQ(stale, c.Taken);
        EXPECT_EQ(extra >= 0, c.Taken >= 0);
        for (cOAL_Sample* s : Samples)
            OAL_Sample_Unload(s);
        Samples.clear();
        OAL_Close();
    }
}

TEST_F(OAL_FuncsTest, StreamsLoopThroughTheirRingAndEndWhenNotLooping)
{
    // Small buffers, so a second of play needs many refills by the updater thread.
    ASSERT_TRUE(Open(true, 4096));
    for (const char* kind : {"ogg", "wav"})
    {
        SCOPED_TRACE(kind);
        const std::string path = Work / (std::string("tune.") + kind);
        qvtest::WriteFile(path, kind == std::string("ogg") ? qvtest::OggBytes(2, 44100, 0.3)
                                                           : qvtest::WavBytes(2, 16, 44100, 0.3));
        cOAL_Stream* stream = OAL_Stream_Load(path, eOAL_SampleFormat_Detect);
        ASSERT_NE(stream, nullptr);
        const int looping = OAL_Stream_Play(OAL_FREE, stream, 1.0f, true);
        ASSERT_GE(looping, 0);
        OAL_Source_SetLoop(looping, true);
        OAL_Source_SetPaused(looping, false);
        Wait(1200);
        EXPECT_TRUE(OAL_Source_IsPlaying(looping));

        // Played again on its source: from the start, once.
        const int once = OAL_Stream_Play(looping, stream, 1.0f, false);
        ASSERT_GE(once, 0);
        EXPECT_FALSE(OAL_Source_IsPlaying(looping));
        EXPECT_TRUE(OAL_Source_IsPlaying(once));
        EXPECT_TRUE(qvtest::WaitUntil([&] { return !OAL_Source_IsPlaying(once); }));
        OAL_Stream_Unload(stream);
    }
    EXPECT_EQ(OAL_Stream_Load(Work / "missing.ogg", eOAL_SampleFormat_Detect), nullptr);
    qvtest::WriteFile(Work / "noise.ogg", "OggS but nothing more");
    EXPECT_EQ(OAL_Stream_Load(Work / "noise.ogg", eOAL_SampleFormat_Detect), nullptr);
}

// Damaged tunes cost a moment at most: a FIFO is refused without waiting on it, a file past the
// bound from its size, and junk after a tune's last page is never scanned whole. Opening a
// tune with a zero tail used to take a time that grows with the square of the tail (seconds
// for the tail here), reading a WAVE header that declares GBs read them all.
TEST_F(OAL_FuncsTest, ADamagedTuneOpensOrIsRefusedInAMoment)
{
    ASSERT_TRUE(Open());
    constexpr long long kZeroTail = 24 * 1024 * 1024; // sparse: cheap to make
    const auto sparseAfter = [](const std::string& path, const std::string& bytes, long long size)
    { return qvtest::WriteFile(path, bytes) && truncate(path.c_str(), size) == 0; };
    const std::string tune = qvtest::OggBytes(2, 44100, 0.3);
    std::string hugeWave = qvtest::WavBytes(2, 16, 44100, 0.0);
    for (const auto& [at, size] : {std::pair<size_t, uint32_t>{4, 0xFFFFFFF0u}, {40, 0xFFFFFFC0u}})
        for (int i = 0; i < 4; ++i)
            hugeWave[at + size_t(i)] = char(size >> (8 * i));

    ASSERT_TRUE(qvtest::MakeFifo(Work / "fifo.ogg"));
    ASSERT_TRUE(sparseAfter(Work / "tail.ogg", tune, static_cast<long long>(tune.size()) + kZeroTail));
    ASSERT_TRUE(sparseAfter(Work / "silent.ogg", qvtest::OggBytes(2, 44100, 0.0), kZeroTail));
    ASSERT_TRUE(sparseAfter(Work / "huge.wav", hugeWave, 3LL << 30));
    ASSERT_TRUE(sparseAfter(Work / "large.ogg", tune, kOAL_MaxTuneBytes + 1));
    ASSERT_TRUE(sparseAfter(Work / "junk.ogg", "OggS", kZeroTail));
    const struct
    {
        const char* What;
        std::string Path;
        bool Opens; // and plays its sound
    } cases[] = {
        {"a FIFO", Work / "fifo.ogg", false},
        {"a tune with a tail of zeros", Work / "tail.ogg", true},
        {"headers and zeros", Work / "silent.ogg", false},
        {"a WAVE header declaring GBs", Work / "huge.wav", false},
        {"a tune past the bound", Work / "large.ogg", false},
        {"a capture pattern and zeros", Work / "junk.ogg", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        cOAL_Stream* stream = nullptr;
        int play = -1;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(qvtest::ReturnsWithin(10000,
                                          [&]
                                          {
                                              stream = OAL_Stream_Load(c.Path, eOAL_SampleFormat_Detect);
                                              if (stream)
                                                  play = OAL_Stream_Play(OAL_FREE, stream, 1.0f, false);
                                          },
                                          {Work / "fifo.ogg"}));
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        EXPECT_LT(ms, 1500) << "a damaged tune held its caller";
        EXPECT_EQ(play >= 0, c.Opens);
        if (c.Opens)
        {
            // It plays to its end and, looping, starts again from its top.
            OAL_Source_SetLoop(play, true);
            Wait(800);
            EXPECT_TRUE(OAL_Source_IsPlaying(play));
        }
        OAL_Stream_Unload(stream);
    }
}

TEST_F(OAL_FuncsTest, ClosingSilencesWhatIsHeldAndTheLayerOpensAgain)
{
    ASSERT_TRUE(Open());
    cOAL_Sample* sample = Sample(1.0);
    const std::string path = Work / "tune.ogg";
    qvtest::WriteFile(path, qvtest::OggBytes(1, 22050, 0.5));
    cOAL_Stream* stream = OAL_Stream_Load(path, eOAL_SampleFormat_Detect);
    const int music = OAL_Stream_Play(OAL_FREE, stream, 1.0f, false);
    ASSERT_GE(music, 0);
    OAL_Close();
    EXPECT_FALSE(OAL_Source_IsPlaying(music));
    EXPECT_EQ(OAL_Sample_Play(OAL_FREE, sample, 1.0f, false, 10), -1);
    EXPECT_EQ(OAL_Stream_Play(OAL_FREE, stream, 1.0f, false), -1);

    ASSERT_TRUE(Open());
    // What was loaded before stays silent; the owner frees it as usual.
    EXPECT_EQ(OAL_Sample_Play(OAL_FREE, sample, 1.0f, false, 10), -1);
    OAL_Stream_Unload(stream);
    EXPECT_GE(OAL_Sample_Play(OAL_FREE, Sample(0.1), 1.0f, false, 10), 0);
}

TEST(OAL_FuncsNoDeviceTest, WithoutADeviceEveryCallDoesNothingAndPlaysFail)
{
    if (qvtest::RanAlone()) return; // a process whose OpenAL has found its backend has a device
    qvtest::UseNoAudio();
    cOAL_Init_Params params;
    EXPECT_FALSE(OAL_Init(params));
    const std::string wav = qvtest::WavBytes(1, 16, 22050, 0.1);
    EXPECT_EQ(OAL_Sample_LoadFromBuffer(wav.data(), wav.size(), eOAL_SampleFormat_Detect), nullptr);
    EXPECT_EQ(OAL_Stream_Load("data/sounds/music/qv_theme.ogg", eOAL_SampleFormat_Detect), nullptr);
    EXPECT_EQ(OAL_Stream_Play(OAL_FREE, nullptr, 1.0f, false), -1);
    EXPECT_EQ(OAL_Info_GetNumSources(), 0);
    EXPECT_EQ(OAL_Info_GetDeviceName(), "");
    const float zero[3] = {0, 0, 0};
    OAL_Listener_SetMasterVolume(0.75f);
    OAL_Listener_SetAttributes(nullptr, zero, zero, zero);
    OAL_Source_SetPosition(0, zero);
    OAL_Source_SetPaused(0, false);
    EXPECT_FALSE(OAL_Source_IsPlaying(0));
    OAL_Update();
    OAL_Close();
}
