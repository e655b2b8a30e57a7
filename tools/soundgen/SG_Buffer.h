// A finished or decoded sound: one array of samples per channel, all at kRate.
#pragma once

#include <cstddef>
#include <vector>

struct SG_Buffer
{
    std::vector<std::vector<float>> channels; // 1 (effects) or 2 (tunes), equal lengths

    SG_Buffer() = default;
    SG_Buffer(size_t channelCount, size_t frames) : channels(channelCount, std::vector<float>(frames, 0.0f))
    {
    }
    size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
    size_t Channels() const { return channels.size(); }
};
