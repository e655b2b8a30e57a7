// Sound sources that the effect layers and the music's instruments play: oscillators and
// noise as sources, a two-operator FM voice, a plucked string, crackle and a crowd.
#pragma once

#include "SG_Dsp.h"

#include <memory>
#include <string>
#include <vector>

// A source gives one sample per call at the frequency asked (ignored by unpitched ones).
class SG_Source
{
public:
    virtual ~SG_Source() = default;
    virtual double Next(double freq) = 0;
};

class SG_OscillatorSource : public SG_Source
{
public:
    explicit SG_OscillatorSource(SG_Wave wave, double phase = 0.0) : m_osc(wave, phase) {}
    double Next(double freq) override { return m_osc.Next(freq); }

private:
    SG_Oscillator m_osc;
};

class SG_NoiseSource : public SG_Source
{
public:
    SG_NoiseSource(uint64_t seed, SG_NoiseColour colour) : m_noise(seed, colour) {}
    double Next(double) override { return m_noise.Next(); }

private:
    SG_Noise m_noise;
};

// Two-operator FM: a sine carrier whose phase a sine modulator at ratio x the frequency
// bends; the index (depth) falls from `index` to `indexEnd` over `indexTime`, so the tone
// starts bright and mellows, as struck bars and electric pianos do.
class SG_FmSource : public SG_Source
{
public:
    SG_FmSource(double ratio, double index, double indexEnd, double indexTime)
        : m_ratio(ratio), m_index(index), m_indexEnd(indexEnd), m_indexTime(std::max(indexTime, 1e-3))
    {
    }
    double Next(double freq) override;

private:
    double m_ratio, m_index, m_indexEnd, m_indexTime;
    double m_carrier = 0.0, m_modulator = 0.0, m_t = 0.0;
};

// Plucked string (Karplus-Strong): a burst of noise circulates in a delay line one period
// long, averaged each pass; `decay` is the string's time to -60 dB, `bright` (0..1) how
// much of the pick's treble survives.
class SG_PluckSource : public SG_Source
{
public:
    SG_PluckSource(double freq, double decay, double bright, uint64_t seed);
    double Next(double freq) override;

private:
    std::vector<double> m_line;
    size_t m_pos = 0;
    double m_frac;     // fractional part of the period, by an all-pass
    double m_feedback; // per-pass loss for the asked decay
    double m_bright;
    double m_prev = 0.0, m_allpass = 0.0, m_allpassIn = 0.0;
};

// Crackle: short pops of noise at random moments, `density` a second on average, each
// `pop` seconds long at a random level.
class SG_CrackleSource : public SG_Source
{
public:
    SG_CrackleSource(double density, double pop, uint64_t seed)
        : m_density(density), m_pop(pop), m_random(seed)
    {
    }
    double Next(double) override;

private:
    struct Pop
    {
        double level, age;
    };
    double m_density, m_pop;
    SG_Random m_random;
    std::vector<Pop> m_pops;
};

// A crowd: many voices, each a breathy buzz at its own pitch through the formants of a
// vowel, shouting in swells of about `shout` seconds that start at random. The pitch of a
// shout rises (cheering), falls (booing) or stays.
struct SG_CrowdShape
{
    int voices = 40;
    double pitch = 180.0; // centre of the voices' pitches, Hz
    double spread = 5.0;  // deviation of the pitches, semitones
    char vowel = 'a';
    char vowelTo = 'e';   // vowel at the end of each shout
    double shout = 0.8;   // seconds per shout
    double contour = 0.0; // semitones the pitch moves across a shout (+ rises, - falls)
    double breath = 0.3;  // share of noise in each voice's buzz
    double length = 4.0;  // seconds
};

class SG_CrowdSource : public SG_Source
{
public:
    SG_CrowdSource(SG_CrowdShape const& shape, uint64_t seed);
    double Next(double freq) override;

private:
    struct Voice
    {
        SG_Oscillator buzz{SG_Wave::Saw};
        SG_Formant formant;
        SG_Noise breath;
        double pitch;
        double nextShout;  // time the next shout starts
        double shoutStart; // time the current one started (negative: none yet)
        double shoutLength;
        double level;
        double vibratoPhase, vibratoRate;
        Voice(uint64_t seed) : breath(seed, SG_NoiseColour::White) {}
    };
    SG_CrowdShape m_shape;
    SG_Random m_random;
    std::vector<Voice> m_voices;
    SG_Vowel m_from, m_to;
    double m_t = 0.0;
};

// Envelope-free source by name ("sine", "saw", "noise", "pink"...); null for an unknown name.
std::unique_ptr<SG_Source> SG_MakeBasicSource(std::string const& name, uint64_t seed);
