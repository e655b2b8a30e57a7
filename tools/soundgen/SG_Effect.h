// A sound effect from its recipe: layers of sources shaped by envelopes and filters, mixed
// (with an optional reverb), levelled and mono, as the game places effects in space.
#pragma once

/*
 * Recipe text, one statement a line; a "#" standing alone begins a comment; a line that
 * starts with white space continues the layer above:
 *   length 0.07                  seconds
 *   level peak -6 | level loudness -18
 *   seed 3                       randomness of the whole recipe
 *   loop                         the file wraps: what rings past the end sounds at the start
 *   fade-out 6                   raised-cosine fade over the last seconds
 *   reverb size 0.6 decay 0.9 damping 0.3 predelay 0.01 mix 0.2
 *   layer <source> key value ...
 * Sources: sine triangle saw square noise pink brown fm pluck crowd crackle.
 * Layer keys: at len freq to glide attack hold decay sustain release gain gain-to
 *   lowpass lowpass-to highpass highpass-to bandpass bandpass-to q formant drive tremolo
 *   tremolo-depth send ratio index index-to index-time ring bright voices pitch spread vowel
 *   vowel-to shout contour breath density pop repeat every jitter vary-pitch vary-gain
 *   pitches (comma-separated frequencies or notes, one picked per repeat).
 */

#include "SG_Buffer.h"
#include "SG_Dsp.h"
#include "SG_Master.h"
#include "SG_Voices.h"

#include <string>
#include <vector>

struct SG_Layer
{
    int line = 0;
    std::string source;
    double at = 0.0, len = -1.0;
    double freq = 440.0, to = -1.0, glide = -1.0;
    SG_EnvelopeShape envelope;
    double gain = 0.0, gainTo = -1000.0; // -1000: no ramp
    double lowpass = -1, lowpassTo = -1, highpass = -1, highpassTo = -1, bandpass = -1, bandpassTo = -1;
    double q = 0.7071;
    char formant = 0;
    double drive = 0.0;
    double tremolo = 0.0, tremoloDepth = 0.0;
    double send = 1.0;
    double ratio = 1.0, index = 1.0, indexTo = -1.0, indexTime = -1.0; // fm
    double ring = 1.5, bright = 0.5;                                   // pluck
    SG_CrowdShape crowd;
    double density = 50.0, pop = 0.004; // crackle
    int repeat = 1;
    double every = 0.0, jitter = 0.0, varyPitch = 0.0, varyGain = 0.0;
    std::vector<double> pitches;
};

struct SG_Effect
{
    std::string file;
    double length = 1.0;
    SG_Level level;
    uint64_t seed = 1;
    bool loop = false;
    double fadeOut = 0.0;
    bool reverb = false;
    double reverbSize = 0.6, reverbDecay = 0.9, reverbDamping = 0.3, reverbPredelay = 0.01, reverbMix = 0.2;
    std::vector<SG_Layer> layers;
};

// Reads a recipe; throws SG_Error naming the file and line of a fault.
SG_Effect SG_ReadEffect(std::string const& path);

// Renders, levels and returns the effect (one channel).
SG_Buffer SG_RenderEffect(SG_Effect const& effect);

// Adds one layer (all its repeats) into `dry` and its reverb send into `wet`, seeded by
// `seed`. Shared with the music's percussion.
void SG_RenderLayer(SG_Layer const& layer, double totalLength, uint64_t seed, std::vector<float>& dry,
                    std::vector<float>& wet);
