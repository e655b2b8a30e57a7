// Measurements of a sound: loudness after ITU-R BS.1770, true peak, DC, seams and onsets.
#include "SG_Measure.h"

#include <algorithm>
#include <cmath>

// Each stage divides its terms by its own a0, so the filters come out normalised. The tangent
// pre-warps the corner frequency, so it lands in the right place at any rate well above twice the
// shelf frequency.
SG_KWeighting SG_KWeighting::For(double rate)
{
    // Analogue prototypes of the two stages (centre, gain, quality) from which the
    // standard's 48 kHz coefficients come; the bilinear transform gives them at any rate.
    constexpr double kShelfFreq = 1681.974450955533;
    constexpr double kShelfGainDb = 3.999843853973347;
    constexpr double kShelfQ = 0.7071752369554196;
    constexpr double kHighPassFreq = 38.13547087602444;
    constexpr double kHighPassQ = 0.5003270373238773;

    SG_KWeighting k;
    double K = std::tan(kPi * kShelfFreq / rate);
    double Vh = std::pow(10.0, kShelfGainDb / 20.0);
    double Vb = std::pow(Vh, 0.4996667741545416);
    double a0 = 1.0 + K / kShelfQ + K * K;
    k.shelf = SG_Biquad((Vh + Vb * K / kShelfQ + K * K) / a0, 2.0 * (K * K - Vh) / a0,
                        (Vh - Vb * K / kShelfQ + K * K) / a0, 2.0 * (K * K - 1.0) / a0,
                        (1.0 - K / kShelfQ + K * K) / a0);
    K = std::tan(kPi * kHighPassFreq / rate);
    a0 = 1.0 + K / kHighPassQ + K * K;
    // The numerator stays at 1, -2, 1 instead of being divided by a0, as in the standard's own
    // table. The meter's fixed offset of -0.691 relies on that gain.
    k.highPass = SG_Biquad(1.0, -2.0, 1.0, 2.0 * (K * K - 1.0) / a0, (1.0 - K / kHighPassQ + K * K) / a0);
    return k;
}

double SG_IntegratedLoudness(SG_Buffer const& sound, double rate)
{
    size_t frames = sound.Frames();
    size_t block = static_cast<size_t>(std::lround(0.4 * rate));
    // Blocks start a quarter of a block apart, which gives the 75 % overlap. At 48000 Hz a block
    // is 19200 frames and a step 4800.
    size_t step = block / 4;
    if (frames < block || sound.Channels() == 0) return kSilenceLufs;

    // Squared K-weighted samples summed over channels, then per-step sums so each block is
    // four consecutive steps.
    std::vector<double> power(frames, 0.0);
    for (auto const& channel : sound.channels)
    {
        // Each channel gets fresh filters, because state left over from the previous channel would
        // leak into this one's start.
        SG_KWeighting k = SG_KWeighting::For(rate);
        for (size_t i = 0; i < frames; ++i)
        {
            double z = k.highPass.Process(k.shelf.Process(channel[i]));
            power[i] += z * z;
        }
    }
    // Frames after the last whole step are not measured. The length check above guarantees at
    // least four steps, so there is at least one block.
    size_t steps = frames / step;
    std::vector<double> stepSum(steps, 0.0);
    for (size_t s = 0; s < steps; ++s)
        for (size_t i = s * step; i < (s + 1) * step; ++i)
            stepSum[s] += power[i];
    std::vector<double> blocks;
    // One second at 48000 Hz gives 10 steps and so 7 blocks.
    for (size_t s = 0; s + 4 <= steps; ++s)
        blocks.push_back((stepSum[s] + stepSum[s + 1] + stepSum[s + 2] + stepSum[s + 3]) / (4.0 * step));

    // The floor of 1e-30 keeps the logarithm finite for digital silence, which then falls below
    // both gates.
    auto lufs = [](double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-30)); };
    // Averages the power of the blocks above the gate, not their decibel values, and returns how
    // many passed so that the caller can detect silence.
    auto gatedMean = [&](double gate, double& mean)
    {
        double sum = 0.0;
        size_t n = 0;
        for (double b : blocks)
            if (lufs(b) > gate)
            {
                sum += b;
                ++n;
            }
        mean = n ? sum / n : 0.0;
        return n;
    };
    double mean;
    if (gatedMean(-70.0, mean) == 0) return kSilenceLufs;
    // The second gate depends on the result of the first: a mean of -20 LUFS over the blocks above
    // -70 drops blocks at or below -30.
    double relativeGate = lufs(mean) - 10.0;
    if (gatedMean(relativeGate, mean) == 0) return kSilenceLufs;
    return lufs(mean);
}

double SG_SamplePeak(SG_Buffer const& sound)
{
    double peak = 0.0;
    for (auto const& channel : sound.channels)
        for (float x : channel)
            peak = std::max(peak, static_cast<double>(std::fabs(x)));
    return peak;
}

double SG_TruePeak(SG_Buffer const& sound)
{
    // Four-phase windowed-sinc interpolator, 12 taps a phase.
    constexpr int kPhases = 4, kTaps = 12;
    // The table is built once, on the first call, and shared by later calls.
    static double const* table = []
    {
        static double h[kPhases][kTaps];
        for (int p = 0; p < kPhases; ++p)
            for (int j = 0; j < kTaps; ++j)
            {
                // Distance from tap j (sample i + j - 5) to the point i + p / 4.
                double t = (kTaps / 2 - 1 - j) + p / static_cast<double>(kPhases);
                double sinc = t == 0.0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
                // The raised cosine falls to zero six samples from the centre, where the taps run
                // out.
                double w = 0.5 + 0.5 * std::cos(kPi * t / (kTaps / 2.0));
                h[p][j] = sinc * w;
            }
        return &h[0][0];
    }();
    // Phase 0 would only reproduce the samples themselves, so the plain peak covers it and the
    // loop below starts at phase 1.
    double peak = SG_SamplePeak(sound);
    for (auto const& channel : sound.channels)
    {
        long n = static_cast<long>(channel.size());
        for (long i = 0; i < n; ++i)
            for (int p = 1; p < kPhases; ++p)
            {
                double y = 0.0;
                for (int j = 0; j < kTaps; ++j)
                {
                    long k = i + j - kTaps / 2 + 1;
                    // Taps that reach beyond either end count as silence, so a loop is not
                    // measured across its wrap here.
                    if (k >= 0 && k < n) y += channel[k] * table[p * kTaps + j];
                }
                peak = std::max(peak, std::fabs(y));
            }
    }
    return peak;
}

double SG_LargestMean(SG_Buffer const& sound)
{
    double largest = 0.0;
    for (auto const& channel : sound.channels)
    {
        double sum = 0.0;
        for (float x : channel)
            sum += x;
        if (!channel.empty()) largest = std::max(largest, std::fabs(sum / channel.size()));
    }
    return largest;
}

double SG_SeamScore(SG_Buffer const& sound, double floor)
{
    constexpr long kWindow = 64;
    long n = static_cast<long>(sound.Frames());
    long context = std::min<long>(static_cast<long>(0.5 * kRate), n / 2 - kWindow);
    // Sounds under 256 frames leave too little context to compare with and score 0.
    if (context < kWindow) return 0.0;
    // Roughness of the window starting at `start` (may be negative: wraps around).
    auto roughness = [&](long start)
    {
        double worst = 0.0;
        for (auto const& channel : sound.channels)
        {
            auto at = [&](long i) { return static_cast<double>(channel[((i % n) + n) % n]); };
            double sum = 0.0;
            for (long i = start; i < start + kWindow; ++i)
            {
                // A straight slope gives zero here, while a step of height h gives h and then -h.
                // A step of 0.1 in an otherwise smooth window therefore has a roughness of
                // sqrt(0.02 / 64), about 0.018.
                double d = at(i) - 2.0 * at(i - 1) + at(i - 2);
                sum += d * d;
            }
            worst = std::max(worst, std::sqrt(sum / kWindow));
        }
        return worst;
    };
    double seam = 0.0;
    // The starts run from -62 to -6, so each window contains frames 0 and 1, whose second
    // differences reach back over the wrap.
    for (long s = -kWindow + 2; s <= 0; s += 8)
        seam = std::max(seam, roughness(s));
    double around = floor;
    // Windows close to the seam are left out, otherwise a click would raise its own reference. In
    // the shortest sounds no window remains and `floor` is the reference.
    for (long s = -context; s < context; s += kWindow / 2)
        if (s + kWindow + 2 < -kWindow || s > kWindow) around = std::max(around, roughness(s));
    return std::max(seam, floor) / around;
}

double SG_OnsetRatio(SG_Buffer const& sound, double seconds)
{
    double peak = SG_SamplePeak(sound);
    // A silent sound returns 0 here, which also avoids dividing by zero.
    if (peak <= 0.0) return 0.0;
    size_t count = std::min(sound.Frames(), static_cast<size_t>(seconds * kRate));
    double early = 0.0;
    for (auto const& channel : sound.channels)
        for (size_t i = 0; i < count; ++i)
            early = std::max(early, static_cast<double>(std::fabs(channel[i])));
    return early / peak;
}
