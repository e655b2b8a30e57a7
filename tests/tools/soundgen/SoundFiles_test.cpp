// The sound files of the build's resource folder, decoded as the game decodes them: each
// sound's format, length and level, no clipping or DC, prompt interface clicks, loops that
// wrap without a click, and the sizes the game keeps in memory.
#include "SG_Measure.h"
#include "SG_Ogg.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

fs::path const kSounds = fs::path(QV_RES_DATA) / "sounds";

enum Kind
{
    Click,  // interface sound levelled by peak, sounding at once
    Effect, // levelled by loudness
    Loop,   // levelled by loudness, wraps seamlessly
    Fade,   // levelled by loudness, ends quietly
};

struct Expect
{
    char const* name; // below data/sounds
    int channels;
    double minSeconds, maxSeconds;
    Kind kind;
    double level; // dBFS peak for clicks, LUFS otherwise
};

// Effects are mono (the game places them in space), tunes stereo. The clicks are levelled
// by peak, everything of a second or more by loudness; loops and the theme sit 2 LU under
// the one-shot tunes. The code's own gains (a quarter for the mouse-over and the
// transition, a half for the intel room) come on top.
Expect const kExpected[] = {
    {"qv_gui_click.ogg", 1, 0.02, 0.15, Click, -6},
    {"qv_mouseover.ogg", 1, 0.02, 0.15, Click, -9},
    {"qv_heavy_click.ogg", 1, 0.03, 0.25, Click, -4},
    {"qv_gui_scroll.ogg", 1, 0.02, 0.15, Click, -9},
    {"qv_transition.ogg", 1, 0.3, 0.55, Effect, -6},
    {"qv_crowd_cheer.ogg", 1, 3.0, 5.0, Effect, -18},
    {"qv_crowd_angry_2.ogg", 1, 3.0, 5.0, Effect, -18},
    {"qv_intel.ogg", 1, 30.0, 40.0, Fade, -18},
    {"qv_votecount.ogg", 1, 8.5, 12.0, Loop, -18},
    {"qv_firework_1.ogg", 1, 1.0, 4.0, Effect, -18},
    {"qv_firework_3bangs.ogg", 1, 1.0, 4.0, Effect, -18},
    {"qv_firework_loudbang.ogg", 1, 1.0, 4.0, Effect, -18},
    {"qv_firework_firecracker.ogg", 1, 1.0, 4.0, Effect, -18},
    {"qv_event_good.ogg", 1, 1.0, 2.0, Effect, -18},
    {"qv_event_bad.ogg", 1, 1.0, 2.0, Effect, -18},
    {"qv_event_disaster.ogg", 1, 1.0, 2.0, Effect, -18},
    {"music/qv_theme.ogg", 2, 60.0, 90.0, Loop, -20},
    {"music/qv_loop_normal.ogg", 2, 60.0, 90.0, Loop, -20},
    {"music/qv_loop_good.ogg", 2, 60.0, 90.0, Loop, -20},
    {"music/qv_loop_bad.ogg", 2, 60.0, 90.0, Loop, -20},
    {"music/qv_election_win.ogg", 2, 8.0, 12.0, Effect, -18},
    {"music/qv_failure.ogg", 2, 6.0, 10.0, Effect, -18},
};

// The transition is short, so it goes by peak although it is no click.
bool ByPeak(Expect const& e)
{
    return e.kind == Click || e.maxSeconds < 1.0;
}

void PrintTo(Expect const& e, std::ostream* os)
{
    *os << e.name;
}

class SoundFile : public testing::TestWithParam<Expect>
{
};
} // namespace

TEST_P(SoundFile, DecodesToItsFormatLengthAndLevel)
{
    Expect const& e = GetParam();
    fs::path path = kSounds / e.name;
    SG_Buffer sound;
    long rate = 0;
    ASSERT_TRUE(SG_ReadOgg(path.string(), sound, rate)) << path << " is missing or cannot be decoded";
    EXPECT_EQ(rate, 44100);
    ASSERT_EQ(static_cast<int>(sound.Channels()), e.channels);
    double seconds = sound.Frames() / static_cast<double>(rate);
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);

    double truePeakDb = SG_GainToDb(SG_TruePeak(sound));
    if (ByPeak(e))
    {
        EXPECT_NEAR(truePeakDb, e.level, 1.0) << "peak, dBFS";
    }
    else
    {
        EXPECT_NEAR(SG_IntegratedLoudness(sound), e.level, 1.0) << "loudness, LUFS";
    }
    EXPECT_LE(truePeakDb, -1.0) << "true peak, dBFS";
    EXPECT_LT(SG_SamplePeak(sound), 0.999) << "clipped";
    EXPECT_LT(SG_LargestMean(sound), 0.002) << "DC offset";
}

TEST_P(SoundFile, StartsAndEndsAsThePlayerNeeds)
{
    Expect const& e = GetParam();
    SG_Buffer sound;
    long rate = 0;
    ASSERT_TRUE(SG_ReadOgg((kSounds / e.name).string(), sound, rate));
    double peak = SG_SamplePeak(sound);
    switch (e.kind)
    {
    case Click:
        // Heard with the press: within 6 dB of its peak inside the first 5 ms.
        EXPECT_GE(SG_OnsetRatio(sound, 0.005), 0.5);
        break;
    case Loop:
    {
        // Wraps with no click, and starts from its first sample without one.
        EXPECT_LT(SG_SeamScore(sound), 2.0) << "click at the loop seam";
        double first = 0.0;
        for (auto const& channel : sound.channels)
            first = std::max(first, static_cast<double>(std::fabs(channel[0])));
        EXPECT_LT(first, 0.1 * peak) << "the first sample jumps from silence";
        break;
    }
    case Fade:
    {
        // Ends quietly: the last second stays 20 dB under the peak.
        SG_Buffer last(1, 0);
        last.channels[0].assign(sound.channels[0].end() - static_cast<long>(rate), sound.channels[0].end());
        EXPECT_LT(SG_SamplePeak(last), 0.1 * peak);
        break;
    }
    case Effect:
    {
        // Ends in silence, not cut off mid-sound.
        SG_Buffer tail(1, 0);
        tail.channels[0].assign(sound.channels[0].end() - 64, sound.channels[0].end());
        EXPECT_LT(SG_SamplePeak(tail), 0.05 * peak);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFile, testing::ValuesIn(kExpected),
                         [](auto const& info)
                         {
                             std::string name = fs::path(info.param.name).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(SoundFolder, SizesFitTheGamesMemory)
{
    // Effects are read whole into memory: none above 100 KB but the two long beds, and
    // the whole folder under 6 MB.
    uintmax_t total = 0;
    for (auto const& entry : fs::recursive_directory_iterator(kSounds))
    {
        if (!entry.is_regular_file()) continue;
        total += entry.file_size();
        std::string rel = fs::relative(entry.path(), kSounds).generic_string();
        bool effect = rel.find('/') == std::string::npos;
        if (effect && rel != "qv_intel.ogg" && rel != "qv_votecount.ogg")
        {
            EXPECT_LE(entry.file_size(), 100u * 1024u) << rel;
        }
    }
    EXPECT_LT(total, 6u * 1024u * 1024u);
}

TEST(SoundFolder, HoldsEveryListedSoundAndNoOther)
{
    std::set<std::string> expected, found;
    for (Expect const& e : kExpected)
        expected.insert(e.name);
    for (auto const& entry : fs::recursive_directory_iterator(kSounds))
        if (entry.is_regular_file()) found.insert(fs::relative(entry.path(), kSounds).generic_string());
    EXPECT_EQ(found, expected);
}
