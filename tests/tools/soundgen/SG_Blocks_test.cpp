// The synthesiser's building blocks against known answers: the loudness meter on the
// standard's reference signals, true peak, the limiter, loop seams, onsets and tuning.
#include "SG_Dsp.h"
#include "SG_Master.h"
#include "SG_Measure.h"
#include "SG_Voices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A sine of `db` dBFS amplitude appended to every channel of `sound` for `seconds`.
void AddSine(SG_Buffer& sound, double freq, double db, double seconds, double phase = 0.0)
{
    // The cast drops any fraction of a frame, so 1.0 + 1/880 s gives 44150 frames.
    size_t n = static_cast<size_t>(seconds * kRate);
    for (auto& channel : sound.channels)
    {
        // Taken before the loop grows the channel. The phase counts from the buffer's first frame,
        // not the segment's, so a later segment of the same frequency and phase carries the wave
        // on and only its amplitude changes.
        size_t start = channel.size();
        for (size_t i = 0; i < n; ++i)
            channel.push_back(static_cast<float>(SG_DbToGain(db) *
                                                 std::sin(2.0 * kPi * freq * (start + i) / kRate + phase)));
    }
}

// Period of a pitched sound by autocorrelation, in Hz.
double EstimatePitch(std::vector<float> const& x, double lo, double hi)
{
    // Skips the first quarter, where the attack would disturb the match. The caller must supply at
    // least from + n + longest lag samples, as nothing checks the reads at x[i + lag]: for 22050
    // samples at 110 Hz that is 5512 + 8192 + 501.
    size_t from = x.size() / 4, n = std::min<size_t>(8192, x.size() / 2);
    double best = -1e30;
    double bestLag = 0;
    // The higher frequency gives the shorter lag. For 440 Hz searched from 352 to 550 Hz the lags
    // run from 80 to 125 around a true period of 100.2. Keep the range under an octave, or twice
    // the period could win.
    for (size_t lag = static_cast<size_t>(kRate / hi); lag <= static_cast<size_t>(kRate / lo); ++lag)
    {
        double sum = 0.0;
        for (size_t i = from; i < from + n; ++i)
            sum += x[i] * x[i + lag];
        if (sum > best) best = sum, bestLag = static_cast<double>(lag);
    }
    // Parabolic refinement around the best lag.
    auto r = [&](double lag)
    {
        double sum = 0.0;
        for (size_t i = from; i < from + n; ++i)
            sum += x[i] * x[i + static_cast<size_t>(lag)];
        return sum;
    };
    double a = r(bestLag - 1), b = r(bestLag), c = r(bestLag + 1);
    // Offset of the vertex of the parabola through the three sums, in samples. With a = 8, b = 10,
    // c = 9 it is 0.5 * -1 / -3 = 0.17, a little towards the longer lag.
    double shift = 0.5 * (a - c) / (a - 2 * b + c);
    return kRate / (bestLag + shift);
}
} // namespace

TEST(SG_Loudness, WeightingAt48kHzIsTheStandardsFilter)
{
    // The published 48 kHz coefficients of the two stages.
    SG_KWeighting k = SG_KWeighting::For(48000.0);
    struct Row
    {
        double got, want;
    } rows[] = {
        {k.shelf.b0, 1.53512485958697},
        {k.shelf.b1, -2.69169618940638},
        {k.shelf.b2, 1.19839281085285},
        {k.shelf.a1, -1.69065929318241},
        {k.shelf.a2, 0.73248077421585},
        {k.highPass.b0, 1.0},
        {k.highPass.b1, -2.0},
        {k.highPass.b2, 1.0},
        {k.highPass.a1, -1.99004745483398},
        {k.highPass.a2, 0.99007225036621},
    };
    for (auto const& row : rows)
        EXPECT_NEAR(row.got, row.want, 1e-8);
}

// A sine's mean square lies 3 dB under its peak, and two equal channels add those 3 dB back. So
// -23 dBFS in stereo reads -23 LUFS and the same tone in mono -26.01.
TEST(SG_Loudness, ReferenceSignalsReadTheirLoudness)
{
    struct Segment
    {
        double db, seconds;
    };
    struct Case
    {
        char const* what;
        int channels;
        double freq;
        std::vector<Segment> segments;
        double lufs;
    } cases[] = {
        {"stereo 1 kHz at -23 dBFS", 2, 1000, {{-23, 10}}, -23.0},
        {"mono 1 kHz at -23 dBFS: one channel, 3 dB less", 1, 1000, {{-23, 10}}, -26.01},
        {"quiet ends fall under the relative gate", 2, 1000, {{-36, 5}, {-23, 30}, {-36, 5}}, -23.0},
        {"near-silence falls under the absolute gate",
         2,
         1000,
         {{-72, 5}, {-36, 5}, {-23, 30}, {-36, 5}, {-72, 5}},
         -23.0},
        {"the treble shelf lifts 10 kHz", 2, 10000, {{-23, 5}}, -19.66},
        {"the high-pass drops 30 Hz", 2, 30, {{-23, 5}}, -32.0},
    };
    for (auto const& c : cases)
    {
        // Starts with no frames, so the segments lie end to end. In the relative gate case the
        // ungated mean is about -24.2, which puts the gate 10 LU lower at -34.2 and leaves the -36
        // ends out.
        SG_Buffer sound(c.channels, 0);
        for (auto const& s : c.segments)
            AddSine(sound, c.freq, s.db, s.seconds);
        EXPECT_NEAR(SG_IntegratedLoudness(sound), c.lufs, 0.15) << c.what;
    }
}

TEST(SG_Loudness, NoLoudnessWithoutAWholeGatedBlock)
{
    // The two buffers fail for different reasons: 0.3 s is shorter than one 0.4 s block, while the
    // second of silence has whole blocks that all fall under the absolute gate.
    SG_Buffer shortSound(1, 0), silence(2, 44100);
    AddSine(shortSound, 1000, -6, 0.3);
    EXPECT_EQ(SG_IntegratedLoudness(shortSound), kSilenceLufs);
    EXPECT_EQ(SG_IntegratedLoudness(silence), kSilenceLufs);
}

TEST(SG_Peak, TruePeakFindsThePeakBetweenSamples)
{
    // A quarter-rate sine at 45 degrees: every sample sits at 0.707, the wave reaches 1.
    SG_Buffer sound(1, 0);
    AddSine(sound, kRate / 4.0, 0.0, 0.1, kPi / 4.0);
    EXPECT_NEAR(SG_SamplePeak(sound), std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(SG_TruePeak(sound), 1.0, 0.03);
}

TEST(SG_Limiter, HoldsTheCeilingAndLeavesQuietSoundAlone)
{
    // An amplitude of 0.708. The burst reaches 1.41, the sound around it only 0.1.
    double ceiling = SG_DbToGain(-3.0);
    SG_Buffer loud(2, 0);
    AddSine(loud, 440, -20, 0.5);
    AddSine(loud, 3000, 3, 0.2); // a burst 6 dB over the ceiling
    AddSine(loud, 440, -20, 0.5);
    SG_Limit(loud, ceiling, false);
    EXPECT_LE(SG_TruePeak(loud), ceiling * SG_DbToGain(0.1));
    // Well after the burst the gain has recovered.
    EXPECT_NEAR(std::fabs(loud.channels[0][static_cast<size_t>(1.15 * kRate)]), 0.0, 0.11);
    // The check above bounds the sample only from above. Recovery shows here: the last 4410 frames
    // start 0.4 s after the burst and must be back within half a decibel of their -20 dBFS.
    SG_Buffer after(1, 0);
    after.channels[0].assign(loud.channels[0].end() - 4410, loud.channels[0].end());
    EXPECT_GT(SG_SamplePeak(after), SG_DbToGain(-20.5));

    SG_Buffer quiet(1, 0);
    AddSine(quiet, 440, -12, 0.5);
    SG_Buffer before = quiet;
    SG_Limit(quiet, ceiling, false);
    // Exact equality, so below the ceiling the limiter may neither scale by a gain close to 1 nor
    // shift the samples.
    EXPECT_EQ(quiet.channels, before.channels);
}

TEST(SG_Master, LevelsAtTheTarget)
{
    SG_Buffer sound(2, 0);
    AddSine(sound, 200, -6, 3.0);
    SG_Master(sound, {SG_Level::Loudness, -20.0}, false);
    EXPECT_NEAR(SG_IntegratedLoudness(sound), -20.0, 0.05);

    // At 0.05 s this is too short for a loudness block, so it can only be levelled by peak. Here
    // the gain goes up by about 24 dB, where the tone above is turned down.
    SG_Buffer click(1, 0);
    AddSine(click, 2000, -30, 0.05);
    SG_Master(click, {SG_Level::Peak, -6.0}, false);
    EXPECT_NEAR(SG_GainToDb(SG_TruePeak(click)), -6.0, 0.05);
}

TEST(SG_Seam, AContinuousWrapPassesAndABrokenOneStandsOut)
{
    struct Case
    {
        char const* what;
        double seconds; // 440 Hz: whole cycles in 0.25 s, half a cycle over in 0.25 + 1/880
        double stepAtEnd;
        bool click;
    } cases[] = {
        {"whole cycles", 1.0, 0.0, false},
        {"cut mid-cycle", 1.0 + 1.0 / 880.0, 0.0, true},
        {"a step in the last samples", 1.0, 0.2, true},
    };
    // The half-cycle cut ends close to zero, where the sound also starts, so the value hardly
    // jumps but the slope turns over. The score has to catch that as well as the plain step of
    // 0.2.
    for (auto const& c : cases)
    {
        SG_Buffer sound(2, 0);
        AddSine(sound, 440, -6, c.seconds);
        for (auto& channel : sound.channels)
            for (size_t i = channel.size() - 20; i < channel.size(); ++i)
                channel[i] += static_cast<float>(c.stepAtEnd);
        double score = SG_SeamScore(sound);
        if (c.click)
        {
            EXPECT_GT(score, 3.0) << c.what;
        }
        else
        {
            EXPECT_LT(score, 1.5) << c.what;
        }
    }
    // Silence has no movement to measure a seam against. The score must still be a number, since
    // NaN would fail this comparison.
    EXPECT_LE(SG_SeamScore(SG_Buffer(1, 44100)), 1.0) << "silence";
}

TEST(SG_Seam, FoldingCarriesTheTailOntoTheStart)
{
    // A tone that rings on past the loop's end: folded, it wraps with no break.
    SG_Buffer sound(1, 0);
    AddSine(sound, 440.25, -6, 1.5); // the loop's second ends a quarter cycle on
    auto& x = sound.channels[0];
    // The start fades in over 2000 frames and the tail dies away from frame 44100. Added together
    // at the start, the tail's first sample follows on from the loop's last one while the tone
    // itself is still near zero.
    for (size_t i = 0; i < x.size(); ++i)
        x[i] *= static_cast<float>(i < 44100 ? 1.0 : std::exp(-(i - 44100.0) / 2000.0)) *
                static_cast<float>(std::min(1.0, i / 2000.0));
    // Copied first, because folding shortens the sound in place.
    SG_Buffer unfolded = sound;
    unfolded.channels[0].resize(44100);
    SG_FoldLoop(sound, 44100);
    ASSERT_EQ(sound.Frames(), 44100u);
    EXPECT_LT(SG_SeamScore(sound), 1.5);
    EXPECT_GT(SG_SeamScore(unfolded), 3.0);
}

TEST(SG_Onset, SoundingAtOnceOrLate)
{
    SG_Buffer prompt(1, 0), late(1, 0);
    AddSine(prompt, 1000, -6, 0.05);
    // The quiet lead-in lasts 882 frames, so the 5 ms looked at, about 220 frames, lie wholly
    // inside it.
    AddSine(late, 1000, -100, 0.02);
    AddSine(late, 1000, -6, 0.05);
    EXPECT_GT(SG_OnsetRatio(prompt, 0.005), 0.9);
    EXPECT_LT(SG_OnsetRatio(late, 0.005), 0.01);
}

TEST(SG_Envelope, StartsAndEndsInSilence)
{
    SG_EnvelopeShape shape{0.01, 0.02, 0.5, -12.0, 0.1};
    SG_Envelope env(shape, 1.0);
    EXPECT_EQ(env.At(0.0), 0.0);
    EXPECT_NEAR(env.At(0.01), 1.0, 1e-6);
    EXPECT_NEAR(env.At(0.03), 1.0, 1e-6);                // end of the hold
    EXPECT_NEAR(env.At(0.85), SG_DbToGain(-12.0), 0.01); // settled on the sustain
    // One frame before the end the level is already next to nothing, so stopping there makes no
    // click.
    EXPECT_LT(env.At(1.0 - 1.0 / kRate), 1e-6);
    EXPECT_EQ(env.At(1.0), 0.0);
}

TEST(SG_Pluck, StringsAreInTune)
{
    // The high note is the hard one: 987.77 Hz has a period of 44.65 samples, and a string held to
    // 45 whole samples would sound at 980 Hz, 0.8% flat and twice the tolerance.
    for (double freq : {110.0, 261.63, 440.0, 987.77})
    {
        SG_PluckSource string(freq, 2.0, 0.5, 7);
        std::vector<float> x(22050);
        for (float& s : x)
            s = static_cast<float>(string.Next(freq));
        EXPECT_NEAR(EstimatePitch(x, freq * 0.8, freq * 1.25) / freq, 1.0, 0.004) << freq << " Hz";
    }
}

TEST(SG_Oscillator, SawtoothsStayBandLimited)
{
    // A 5 kHz saw: its harmonics lie at 5, 10, 15, 20 kHz; what falls in between is aliasing.
    SG_Oscillator saw(SG_Wave::Saw);
    std::vector<double> x(8192);
    for (double& s : x)
        s = saw.Next(5000.0);
    auto power = [&](double freq)
    {
        double re = 0, im = 0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            // A Hann window. 5 kHz does not fit a whole number of cycles into 8192 samples, and
            // without the window its leakage would spread over the frequencies between the
            // harmonics.
            double w = 0.5 - 0.5 * std::cos(2.0 * kPi * i / x.size());
            re += x[i] * w * std::cos(2.0 * kPi * freq * i / kRate);
            im += x[i] * w * std::sin(2.0 * kPi * freq * i / kRate);
        }
        return re * re + im * im;
    };
    // The three frequencies are 44100 less the 6th, 7th and 8th harmonics. In a naive saw the 6th
    // has a sixth of the fundamental's amplitude, about -15.6 dB, so the -30 dB limit catches it.
    double fundamental = power(5000.0);
    // 3 x 5 kHz folds back from 15 + ... : a naive saw puts its 6th harmonic (30 kHz) at 14.1 kHz.
    for (double alias : {14100.0, 9100.0, 4100.0})
        EXPECT_LT(10.0 * std::log10(power(alias) / fundamental), -30.0) << alias << " Hz";
}
