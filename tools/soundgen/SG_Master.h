// The last steps of every render: loop folding, DC removal, the limiter and levelling to
// the sound's target (integrated loudness, or peak for the short interface sounds).
#pragma once

#include "SG_Buffer.h"

struct SG_Level
{
    enum Kind
    {
        Loudness, // LUFS
        Peak,     // dBFS true peak
    };
    Kind kind = Loudness;
    double value = -18.0;
};

constexpr double kCeilingDb = -1.6; // limiter ceiling: leaves room for the encoder under -1 dBTP

// A loop is rendered longer than its length (notes ring on, the reverb tails off); the part
// past `frames` is added back onto the start and cut, so the wrap continues the sound.
void SG_FoldLoop(SG_Buffer& sound, size_t frames);

// Second-order high-pass at 15 Hz. Circular sounds are filtered as if they repeated, so the
// filter's state at the wrap is the one it would have when looping.
void SG_RemoveDc(SG_Buffer& sound, bool circular);

// Look-ahead limiter on the 4x oversampled peak: the gain never exceeds what keeps the
// peak under `ceiling` (linear), moves smoothly (5 ms window) and recovers over `release`.
void SG_Limit(SG_Buffer& sound, double ceiling, bool circular, double release = 0.12);

// Levels the sound at its target and limits it under kCeilingDb.
void SG_Master(SG_Buffer& sound, SG_Level level, bool circular);
