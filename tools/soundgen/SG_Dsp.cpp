// The synthesiser's building blocks: oscillators, noise, envelopes, filters, reverb, panning.
#include "SG_Dsp.h"

#include <algorithm>

// Makes and shapes sound one sample at a time. Oscillators, noise, the formant filter and the
// reverb carry state from call to call, so each object serves one signal and must be called in
// sample order. The envelope instead depends only on the time it is given. The SG_Biquad makers
// compute coefficients, already divided by a0, and Magnitude reads the response from them without
// running any sound.
double SG_Random::Gauss()
{
    // Box-Muller; the second value is dropped to keep the stream simple to follow.
    double u1 = std::max(Uniform(), 1e-12);
    double u2 = Uniform();
    // The floor on u1 keeps the logarithm finite and limits the result to about 7.4 either way.
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

namespace
{
// Polynomial band-limited step residual at phase t for a phase increment dt.
double PolyBlep(double t, double dt)
{
    // Rounds the jump at the phase wrap over one sample on each side: the residual runs from -1 to
    // 0 just after the wrap and from 0 to 1 just before it. With dt at 0 neither branch is taken,
    // so nothing is divided by zero.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

double SG_Oscillator::Next(double freq)
{
    // Staying under half a cycle per sample keeps PolyBlep's two zones apart and lets a single
    // subtraction wrap the phase below.
    double dt = std::clamp(freq / kRate, 0.0, 0.49);
    double t = m_phase;
    double out = 0.0;
    switch (m_wave)
    {
    case SG_Wave::Sine:
        out = std::sin(2.0 * kPi * t);
        break;
    case SG_Wave::Saw:
        out = 2.0 * t - 1.0 - PolyBlep(t, dt);
        break;
    case SG_Wave::Square:
    case SG_Wave::Triangle:
    {
        // The square rises at phase 0 and falls at 0.5. The second residual is shifted by half a
        // cycle to meet the falling edge, and subtracted because that edge goes down.
        double sq = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(std::fmod(t + 0.5, 1.0), dt);
        if (m_wave == SG_Wave::Square)
        {
            out = sq;
        }
        else
        {
            // Leaky integration of the square; 4 dt scales it to about unit amplitude.
            m_tri = dt * sq * 4.0 + (1.0 - dt * 0.05) * m_tri;
            out = m_tri;
        }
        break;
    }
    }
    m_phase += dt;
    if (m_phase >= 1.0) m_phase -= 1.0;
    return out;
}

double SG_Noise::Next()
{
    double white = m_random.Bipolar();
    switch (m_colour)
    {
    case SG_NoiseColour::White:
        return white;
    case SG_NoiseColour::Pink:
        // Three one-pole low-passes with different corners, summed with some plain white,
        // approximate pink noise's fall of 3 dB per octave.
        m_b0 = 0.99765 * m_b0 + white * 0.0990460;
        m_b1 = 0.96300 * m_b1 + white * 0.2965164;
        m_b2 = 0.57000 * m_b2 + white * 1.0526913;
        return (m_b0 + m_b1 + m_b2 + white * 0.1848) * 0.25;
    case SG_NoiseColour::Brown:
        // A running sum that leaks 0.5% per sample, so it cannot drift away without limit.
        m_brown = 0.995 * m_brown + white * 0.1;
        return m_brown * 1.5;
    }
    return white;
}

SG_Envelope::SG_Envelope(SG_EnvelopeShape const& shape, double length) : m_shape(shape), m_length(length)
{
    // At divides by both times, so each is at least one sample. The inner max keeps the clamp's
    // limits in order when the length is shorter than a sample.
    m_shape.attack = std::max(shape.attack, 1.0 / kRate);
    m_shape.release = std::clamp(shape.release, 1.0 / kRate, std::max(length, 1.0 / kRate));
}

double SG_Envelope::At(double t) const
{
    if (t < 0.0 || t >= m_length) return 0.0;
    double level;
    if (t < m_shape.attack)
    {
        level = t / m_shape.attack;
    }
    else
    {
        double falling = t - m_shape.attack - m_shape.hold;
        double sustain = SG_DbToGain(m_shape.sustainDb);
        if (falling <= 0.0)
        {
            level = 1.0;
        }
        else
        {
            // -60 dB over `decay` seconds towards the sustain level.
            double fall = std::pow(10.0, -3.0 * falling / m_shape.decay);
            // After one `decay`, a thousandth of the way remains: with a sustain gain of 0.5 the
            // level is 0.5005.
            level = sustain + (1.0 - sustain) * fall;
        }
    }
    double releaseStart = m_length - m_shape.release;
    if (t > releaseStart)
    {
        // Raised-cosine fade: no corner at its start or at silence.
        double r = (t - releaseStart) / m_shape.release;
        // Scales the level instead of replacing it, so a release that begins during the attack or
        // decay still ends in silence.
        level *= 0.5 * (1.0 + std::cos(kPi * r));
    }
    return level;
}

// Needs a positive q and a frequency between 0 and half the rate. The gain is 1 at 0 Hz and q at
// `freq`.
SG_Biquad SG_Biquad::LowPass(double freq, double q, double rate)
{
    double w = 2.0 * kPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    return {(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

SG_Biquad SG_Biquad::HighPass(double freq, double q, double rate)
{
    double w = 2.0 * kPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    return {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

// The gain at `freq` is 1 whatever the q, unlike the band output of SG_StateVariable, which peaks
// at q.
SG_Biquad SG_Biquad::BandPass(double freq, double q, double rate)
{
    double w = 2.0 * kPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    return {alpha / a0, 0.0, -alpha / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

SG_Biquad SG_Biquad::Peak(double freq, double q, double gainDb, double rate)
{
    // A is the square root of the wanted gain, because it multiplies above and divides below: 12
    // dB gives about 1.995, and its square, 3.98, is the gain at `freq`. At 0 dB the filter
    // changes nothing.
    double A = std::pow(10.0, gainDb / 40.0);
    double w = 2.0 * kPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha / A;
    return {(1.0 + alpha * A) / a0, -2.0 * c / a0, (1.0 - alpha * A) / a0, -2.0 * c / a0,
            (1.0 - alpha / A) / a0};
}

double SG_Biquad::Magnitude(double freq, double rate) const
{
    double w = 2.0 * kPi * freq / rate;
    // H(e^jw) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)
    double nr = b0 + b1 * std::cos(w) + b2 * std::cos(2 * w), ni = -b1 * std::sin(w) - b2 * std::sin(2 * w);
    double dr = 1.0 + a1 * std::cos(w) + a2 * std::cos(2 * w), di = -a1 * std::sin(w) - a2 * std::sin(2 * w);
    return std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di));
}

SG_StateVariable::Out SG_StateVariable::Process(double x, double freq, double q)
{
    // The tangent corrects the frequency warping of the digital form, and the clamp keeps it away
    // from half the rate, where it would blow up. Coefficients are computed anew per call, so
    // `freq` and `q` may move with each sample.
    double g = std::tan(kPi * std::clamp(freq, 10.0, kRate * 0.45) / kRate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - m_ic2;
    double v1 = a1 * m_ic1 + a2 * v3;
    double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    // Both integrator states are updated only after v1 and v2 are computed from the old ones.
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    return {v2, v1, x - k * v1 - v2};
}

SG_Vowel SG_VowelOf(char vowel)
{
    // Formant frequencies (Hz), levels (dB) and bandwidths (Hz) of a mixed adult voice.
    switch (vowel)
    {
    case 'e':
        return {{480, 1720, 2520}, {0, -9, -14}, {70, 100, 120}};
    case 'i':
        return {{330, 2100, 2900}, {0, -14, -16}, {60, 90, 120}};
    case 'o':
        return {{500, 850, 2400}, {0, -6, -22}, {70, 80, 120}};
    case 'u':
        return {{340, 720, 2300}, {0, -12, -26}, {60, 70, 110}};
    default:
        return {{760, 1250, 2600}, {0, -5, -18}, {90, 110, 140}};
    }
}

double SG_Formant::Process(double x, SG_Vowel const& from, SG_Vowel const& to, double morph)
{
    double out = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        // Halfway from 'i' to 'o', the first formant is at 415 Hz with a width of 65 Hz, a q of
        // about 6.4.
        double f = from.f[i] + (to.f[i] - from.f[i]) * morph;
        double bw = from.bandwidth[i] + (to.bandwidth[i] - from.bandwidth[i]) * morph;
        double db = from.gainDb[i] + (to.gainDb[i] - from.gainDb[i]) * morph;
        // The band output peaks at Q; dividing by it leaves each formant at its own level.
        double q = f / bw;
        out += m_band[i].Process(x, f, q).band / q * SG_DbToGain(db);
    }
    return out;
}

SG_Reverb::SG_Reverb(double size, double decay, double damping, double predelay) : m_damping(damping)
{
    // Mutually prime lengths (samples at size 1) spread the echoes evenly.
    static constexpr int kLengths[kLines] = {1423, 1597, 1789, 1931, 2113, 2293, 2477, 2659};
    m_pre.assign(std::max<size_t>(1, static_cast<size_t>(predelay * kRate)), 0.0);
    for (int i = 0; i < kLines; ++i)
    {
        size_t n = std::max<size_t>(16, static_cast<size_t>(kLengths[i] * size));
        m_line[i].assign(n, 0.0);
        // The loss per trip round the line that adds up to 60 dB over `decay` seconds. Longer
        // lines make fewer trips and so lose more on each, and all fade together.
        m_gain[i] = std::pow(10.0, -3.0 * static_cast<double>(n) / (decay * kRate));
    }
}

void SG_Reverb::Process(double in, double& left, double& right)
{
    // Reading before writing makes the delay the full buffer length, at least one sample.
    double x = m_pre[m_prePos];
    m_pre[m_prePos] = in;
    m_prePos = (m_prePos + 1) % m_pre.size();

    double out[kLines];
    double sum = 0.0;
    for (int i = 0; i < kLines; ++i)
    {
        double y = m_line[i][m_pos[i]];
        // Damping of 0 leaves the echo as it is; nearer 1, high tones fade faster on each trip.
        m_lowpass[i] += (1.0 - m_damping) * (y - m_lowpass[i]);
        out[i] = m_lowpass[i] * m_gain[i];
        sum += out[i];
    }
    // Householder reflection: lossless mixing of every line into every other.
    double reflect = sum * (2.0 / kLines);
    left = right = 0.0;
    for (int i = 0; i < kLines; ++i)
    {
        // A lone 1 among the eight lines comes back as 0.75 in its own and -0.25 in the others;
        // the squares still sum to 1, so only the gains and damping take energy out.
        m_line[i][m_pos[i]] = out[i] - reflect + x * 0.35;
        m_pos[i] = (m_pos[i] + 1) % m_line[i].size();
        (i % 2 == 0 ? left : right) += out[i];
    }
    left *= 0.5;
    right *= 0.5;
}
