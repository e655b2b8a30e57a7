// The synthesiser's building blocks: oscillators, noise, envelopes, filters, reverb, panning.
#pragma once

/*
 * Every block works sample by sample at one rate (kRate) and keeps its own state, so the
 * voices and layers compose them freely. Nothing here allocates per sample; the reverb and
 * the plucked string allocate their delay lines once. Randomness comes only from SG_Random
 * with a seed given by the caller, so a render is the same on every build.
 */

#include <cmath>
#include <cstdint>
#include <vector>

constexpr double kRate = 44100.0; // the device's rate: every file is made at it
constexpr double kPi = 3.14159265358979323846;

// Seeded generator (xorshift64*): the same seed gives the same stream everywhere.
class SG_Random
{
public:
    explicit SG_Random(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull)
    {
        if (m_state == 0) m_state = 1;
    }
    uint64_t Next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Bipolar() { return 2.0 * Uniform() - 1.0; }
    double Gauss(); // mean 0, deviation 1

private:
    uint64_t m_state;
};

enum class SG_Wave
{
    Sine,
    Triangle,
    Saw,
    Square,
};

// Band-limited oscillator: saw and square with polyBLEP corrections at their steps, the
// triangle as the leaky integral of the square, so none of them aliases audibly up high.
class SG_Oscillator
{
public:
    explicit SG_Oscillator(SG_Wave wave = SG_Wave::Sine, double phase = 0.0) : m_wave(wave), m_phase(phase) {}
    double Next(double freq);

private:
    SG_Wave m_wave;
    double m_phase;     // 0..1
    double m_tri = 0.0; // integrator state of the triangle
};

enum class SG_NoiseColour
{
    White,
    Pink,
    Brown,
};

// Noise: white, pink (Kellet's economy filter) or brown (leaky integral), roughly unit level.
class SG_Noise
{
public:
    SG_Noise(uint64_t seed, SG_NoiseColour colour) : m_random(seed), m_colour(colour) {}
    double Next();

private:
    SG_Random m_random;
    SG_NoiseColour m_colour;
    double m_b0 = 0, m_b1 = 0, m_b2 = 0, m_brown = 0;
};

// Envelope of one note or layer: linear attack, hold, exponential fall to the sustain
// level (decay is the time to fall 60 dB), and a release that reaches silence exactly at
// the end of the given length, so nothing is ever cut off mid-wave.
struct SG_EnvelopeShape
{
    double attack = 0.002;
    double hold = 0.0;
    double decay = 1e9;     // seconds to -60 dB; huge = no fall
    double sustainDb = 0.0; // level the decay settles at (0 dB: stays at full)
    double release = 0.005; // seconds of the final fade to silence
};

class SG_Envelope
{
public:
    SG_Envelope(SG_EnvelopeShape const& shape, double length);
    // Level at time t (seconds from the start).
    double At(double t) const;

private:
    SG_EnvelopeShape m_shape;
    double m_length;
};

// Second-order section in direct form I with the textbook designs; used where the response
// must be exact (the loudness meter's weighting, fixed equalisers, DC removal).
class SG_Biquad
{
public:
    SG_Biquad() = default;
    SG_Biquad(double b0, double b1, double b2, double a1, double a2) : b0(b0), b1(b1), b2(b2), a1(a1), a2(a2)
    {
    }
    static SG_Biquad LowPass(double freq, double q, double rate = kRate);
    static SG_Biquad HighPass(double freq, double q, double rate = kRate);
    static SG_Biquad BandPass(double freq, double q, double rate = kRate); // 0 dB at the centre
    static SG_Biquad Peak(double freq, double q, double gainDb, double rate = kRate);
    double Process(double x)
    {
        double y = b0 * x + b1 * m_x1 + b2 * m_x2 - a1 * m_y1 - a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }
    void Reset() { m_x1 = m_x2 = m_y1 = m_y2 = 0.0; }
    // Magnitude of the response at freq (for checks).
    double Magnitude(double freq, double rate = kRate) const;

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

private:
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// State-variable filter (trapezoidal, zero-delay feedback): stays stable and smooth while
// its frequency moves every sample, so sweeps and formant glides use it.
class SG_StateVariable
{
public:
    struct Out
    {
        double low, band, high;
    };
    Out Process(double x, double freq, double q);
    void Reset() { m_ic1 = m_ic2 = 0.0; }

private:
    double m_ic1 = 0.0, m_ic2 = 0.0;
};

// Vowel formants for voices: three band-pass resonances at the vowel's first formants.
struct SG_Vowel
{
    double f[3];
    double gainDb[3];
    double bandwidth[3];
};
// 'a', 'e', 'i', 'o', 'u'; anything else gives 'a'.
SG_Vowel SG_VowelOf(char vowel);

class SG_Formant
{
public:
    // Morph 0..1 blends the two vowels' formant frequencies and gains.
    double Process(double x, SG_Vowel const& from, SG_Vowel const& to, double morph);

private:
    SG_StateVariable m_band[3];
};

// A small stereo reverb: eight delay lines mixed by a Householder matrix, damped in each
// line, with a pre-delay. Decay is the time to -60 dB; size scales the line lengths.
class SG_Reverb
{
public:
    SG_Reverb(double size, double decay, double damping, double predelay);
    // Mono in, stereo out (wet only).
    void Process(double in, double& left, double& right);

private:
    static constexpr int kLines = 8;
    std::vector<double> m_pre;
    size_t m_prePos = 0;
    std::vector<double> m_line[kLines];
    size_t m_pos[kLines] = {};
    double m_gain[kLines];
    double m_lowpass[kLines] = {};
    double m_damping;
};

// Equal-power pan: -1 left, 0 centre, +1 right.
inline void SG_Pan(double pan, double& left, double& right)
{
    double angle = (pan + 1.0) * 0.25 * kPi;
    left = std::cos(angle);
    right = std::sin(angle);
}

inline double SG_DbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}
inline double SG_GainToDb(double gain)
{
    return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0;
}
// Frequency of a MIDI note number (69 = A at 440 Hz).
inline double SG_NoteFreq(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
