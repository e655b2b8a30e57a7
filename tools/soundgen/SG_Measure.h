// Measurements of a sound: loudness after ITU-R BS.1770, true peak, DC, and the checks for
// clicks at a loop seam and for a prompt start. The synthesiser levels its output with
// them; the tests and the review table read the decoded files with them.
#pragma once

#include "SG_Buffer.h"
#include "SG_Dsp.h"

// The two stages of the K-weighting for a sample rate, designed from the analogue shelf
// (about +4 dB above 1.7 kHz) and the high-pass (38 Hz) so any rate gets the same curve.
struct SG_KWeighting
{
    SG_Biquad shelf;
    SG_Biquad highPass;
    static SG_KWeighting For(double rate);
};

constexpr double kSilenceLufs = -200.0; // what the meter reports when no block passes the gates

// Integrated loudness in LUFS: 400 ms blocks overlapping by 75 %, an absolute gate at
// -70 LUFS and a relative one 10 LU below the ungated mean. Channels weigh 1 each. A sound
// shorter than one block has no loudness (kSilenceLufs).
double SG_IntegratedLoudness(SG_Buffer const& sound, double rate = kRate);

// Largest absolute sample and the true peak (4x oversampled), both linear.
double SG_SamplePeak(SG_Buffer const& sound);
double SG_TruePeak(SG_Buffer const& sound);

// Largest mean of any channel (a DC offset shows as a mean far from zero).
double SG_LargestMean(SG_Buffer const& sound);

// How much a loop's seam (last sample to first) stands out: the roughness (second
// difference, RMS over 64 samples) of the windows across the seam against the roughest
// window within half a second on either side, ignoring both below `floor` (inaudible).
// About 1 for a seamless wrap; a step of a tenth of full scale scores far above 2.
double SG_SeamScore(SG_Buffer const& sound, double floor = 1e-3);

// Largest absolute sample within the first `seconds`, relative to the whole sound's peak.
double SG_OnsetRatio(SG_Buffer const& sound, double seconds);
