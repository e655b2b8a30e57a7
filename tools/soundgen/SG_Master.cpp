// The last steps of every render: loop folding, DC removal, the limiter and levelling.
#include "SG_Master.h"

#include "SG_Dsp.h"
#include "SG_Measure.h"

#include <algorithm>
#include <cmath>
#include <deque>

void SG_FoldLoop(SG_Buffer& sound, size_t frames)
{
    for (auto& channel : sound.channels)
    {
        for (size_t i = frames; i < channel.size(); ++i)
            channel[i % frames] += channel[i];
        channel.resize(frames);
    }
}

void SG_RemoveDc(SG_Buffer& sound, bool circular)
{
    for (auto& channel : sound.channels)
    {
        SG_Biquad hp = SG_Biquad::HighPass(15.0, 0.7071);
        if (circular)
        {
            // One pass to settle the state as it stands at the wrap, then the real pass.
            for (int round = 0; round < 3; ++round)
                for (float x : channel)
                    hp.Process(x);
        }
        for (float& x : channel)
            x = static_cast<float>(hp.Process(x));
    }
}

namespace
{
// Running minimum over a centred window of 2 * half + 1 (monotonic queue), optionally wrapping.
std::vector<double> WindowMin(std::vector<double> const& in, long half, bool circular)
{
    long n = static_cast<long>(in.size());
    auto at = [&](long i)
    {
        if (circular) return in[((i % n) + n) % n];
        return (i < 0 || i >= n) ? 1.0 : in[i];
    };
    std::vector<double> out(n);
    std::deque<std::pair<long, double>> queue;
    for (long i = -2 * half; i < n; ++i)
    {
        double v = at(i + half);
        while (!queue.empty() && queue.back().second >= v)
            queue.pop_back();
        queue.emplace_back(i + half, v);
        while (queue.front().first < i - half)
            queue.pop_front();
        if (i >= 0 && i < n) out[i] = queue.front().second;
    }
    return out;
}

std::vector<double> WindowMean(std::vector<double> const& in, long half, bool circular)
{
    long n = static_cast<long>(in.size());
    auto at = [&](long i)
    {
        if (circular) return in[((i % n) + n) % n];
        return (i < 0 || i >= n) ? 1.0 : in[i];
    };
    std::vector<double> out(n);
    double sum = 0.0;
    for (long i = -half; i <= half; ++i)
        sum += at(i);
    for (long i = 0; i < n; ++i)
    {
        out[i] = sum / (2 * half + 1);
        sum += at(i + half + 1) - at(i - half);
    }
    return out;
}
} // namespace

void SG_Limit(SG_Buffer& sound, double ceiling, bool circular, double release)
{
    size_t n = sound.Frames();
    if (n == 0) return;
    // Peak of each frame between it and the next, over all channels: the sample itself and
    // the midpoint of a cubic through its neighbours (close to the oversampled peak).
    std::vector<double> need(n, 1.0);
    for (auto const& channel : sound.channels)
        for (size_t i = 0; i < n; ++i)
        {
            auto at = [&](long k)
            {
                long m = static_cast<long>(n);
                if (circular) return static_cast<double>(channel[((k % m) + m) % m]);
                return (k < 0 || k >= m) ? 0.0 : static_cast<double>(channel[k]);
            };
            long k = static_cast<long>(i);
            double mid = (-at(k - 1) + 9.0 * at(k) + 9.0 * at(k + 1) - at(k + 2)) / 16.0;
            double peak = std::max(std::fabs(at(k)), std::fabs(mid)) * 1.02;
            if (peak > ceiling) need[i] = std::min(need[i], ceiling / peak);
        }
    long half = static_cast<long>(0.0025 * kRate);
    std::vector<double> gain = WindowMean(WindowMin(need, half, circular), half, circular);
    // Recovery: the gain rises back towards 1 no faster than the release allows.
    double coef = 1.0 - std::exp(-1.0 / (release * kRate));
    double g = 1.0;
    int rounds = circular ? 2 : 1;
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < n; ++i)
        {
            g = std::min(gain[i], g + (1.0 - g) * coef);
            if (round == rounds - 1) gain[i] = g;
        }
    for (auto& channel : sound.channels)
        for (size_t i = 0; i < n; ++i)
            channel[i] = static_cast<float>(channel[i] * gain[i]);
}

namespace
{
void Scale(SG_Buffer& sound, double gain)
{
    for (auto& channel : sound.channels)
        for (float& x : channel)
            x = static_cast<float>(x * gain);
}
} // namespace

void SG_Master(SG_Buffer& sound, SG_Level level, bool circular)
{
    SG_RemoveDc(sound, circular);
    double ceiling = SG_DbToGain(kCeilingDb);
    if (level.kind == SG_Level::Peak)
    {
        double peak = SG_TruePeak(sound);
        if (peak > 0.0) Scale(sound, SG_DbToGain(level.value) / peak);
        return;
    }
    // Limiting lowers the loudness a little; a few rounds settle within a hundredth of a LU.
    for (int round = 0; round < 4; ++round)
    {
        double lufs = SG_IntegratedLoudness(sound);
        if (lufs <= kSilenceLufs) return;
        double off = level.value - lufs;
        if (std::fabs(off) < 0.02) break;
        Scale(sound, SG_DbToGain(off));
        if (SG_TruePeak(sound) > ceiling) SG_Limit(sound, ceiling, circular);
    }
}
