// Sound sources: oscillators, noise, FM voice, plucked string, crackle and crowd.
#include "SG_Voices.h"

#include <algorithm>

double SG_FmSource::Next(double freq)
{
    double k = std::min(m_t / m_indexTime, 1.0);
    double index = m_index + (m_indexEnd - m_index) * k;
    double out = std::sin(2.0 * kPi * m_carrier + index * std::sin(2.0 * kPi * m_modulator));
    m_carrier = std::fmod(m_carrier + freq / kRate, 1.0);
    m_modulator = std::fmod(m_modulator + freq * m_ratio / kRate, 1.0);
    m_t += 1.0 / kRate;
    return out;
}

SG_PluckSource::SG_PluckSource(double freq, double decay, double bright, uint64_t seed) : m_bright(bright)
{
    double period = kRate / std::clamp(freq, 20.0, 8000.0);
    // The averaging filter delays half a sample; the all-pass makes up the fraction.
    double whole = std::floor(period - 0.5);
    m_frac = period - 0.5 - whole;
    m_line.assign(static_cast<size_t>(std::max(2.0, whole)), 0.0);
    m_feedback = std::pow(10.0, -3.0 / (decay * freq));
    // The pick: noise smoothed more for a darker string, without DC.
    SG_Random random(seed);
    double smooth = 0.0, mean = 0.0;
    for (double& x : m_line)
    {
        smooth += (0.25 + 0.75 * bright) * (random.Bipolar() - smooth);
        x = smooth;
        mean += smooth;
    }
    mean /= static_cast<double>(m_line.size());
    for (double& x : m_line)
        x -= mean;
}

double SG_PluckSource::Next(double)
{
    double x = m_line[m_pos];
    // Loop filter: a two-point average blended with the plain sample for brightness.
    double averaged = 0.5 * (x + m_prev);
    double filtered = averaged + m_bright * 0.3 * (x - averaged);
    m_prev = x;
    // First-order all-pass for the fractional delay.
    double c = (1.0 - m_frac) / (1.0 + m_frac);
    double y = c * filtered + m_allpassIn - c * m_allpass;
    m_allpassIn = filtered;
    m_allpass = y;
    m_line[m_pos] = y * m_feedback;
    m_pos = (m_pos + 1) % m_line.size();
    return x;
}

double SG_CrackleSource::Next(double)
{
    if (m_random.Uniform() < m_density / kRate) m_pops.push_back({std::pow(m_random.Uniform(), 2.0), 0.0});
    double out = 0.0;
    for (Pop& p : m_pops)
    {
        out += m_random.Bipolar() * p.level * std::exp(-5.0 * p.age / m_pop);
        p.age += 1.0 / kRate;
    }
    std::erase_if(m_pops, [&](Pop const& p) { return p.age > m_pop; });
    return out;
}

SG_CrowdSource::SG_CrowdSource(SG_CrowdShape const& shape, uint64_t seed)
    : m_shape(shape), m_random(seed), m_from(SG_VowelOf(shape.vowel)), m_to(SG_VowelOf(shape.vowelTo))
{
    for (int i = 0; i < shape.voices; ++i)
    {
        Voice v(seed * 977 + i + 1);
        v.pitch = shape.pitch * std::pow(2.0, m_random.Gauss() * shape.spread / 12.0);
        v.buzz = SG_Oscillator(SG_Wave::Saw, m_random.Uniform());
        // The crowd joins in over the first third of a second.
        v.nextShout = m_random.Range(0.0, std::min(0.35, shape.length * 0.2));
        v.shoutStart = -1.0;
        v.shoutLength = shape.shout;
        v.level = 0.0;
        v.vibratoPhase = m_random.Uniform();
        v.vibratoRate = m_random.Range(4.5, 6.5);
        m_voices.push_back(std::move(v));
    }
}

double SG_CrowdSource::Next(double)
{
    double out = 0.0;
    for (Voice& v : m_voices)
    {
        if (m_t >= v.nextShout)
        {
            v.shoutStart = m_t;
            // Lengths and gaps vary widely, so the voices drift apart after the first
            // outburst and the crowd roars on instead of chanting in step.
            v.shoutLength = m_shape.shout * m_random.Range(0.5, 1.6);
            v.level = m_random.Range(0.4, 1.0);
            v.nextShout = m_t + v.shoutLength * m_random.Range(0.5, 1.2) + m_random.Range(0.0, 0.3);
        }
        if (v.shoutStart < 0.0) continue;
        double s = (m_t - v.shoutStart) / v.shoutLength; // 0..1 across the shout
        if (s >= 1.0) continue;
        // A shout swells quickly and fades slowly: sin^2 of a skewed time.
        double swell = std::sin(kPi * std::pow(s, 0.6));
        double amp = v.level * swell * swell;
        double bend = std::pow(2.0, (m_shape.contour * (s - 0.3)) / 12.0);
        v.vibratoPhase += v.vibratoRate / kRate;
        double vibrato = std::pow(2.0, 0.25 * std::sin(2.0 * kPi * v.vibratoPhase) / 12.0);
        double buzz =
            v.buzz.Next(v.pitch * bend * vibrato) * (1.0 - m_shape.breath) + v.breath.Next() * m_shape.breath;
        out += v.formant.Process(buzz, m_from, m_to, s) * amp;
    }
    m_t += 1.0 / kRate;
    return out / std::sqrt(static_cast<double>(std::max(1, m_shape.voices)));
}

std::unique_ptr<SG_Source> SG_MakeBasicSource(std::string const& name, uint64_t seed)
{
    if (name == "sine") return std::make_unique<SG_OscillatorSource>(SG_Wave::Sine);
    if (name == "triangle") return std::make_unique<SG_OscillatorSource>(SG_Wave::Triangle);
    if (name == "saw") return std::make_unique<SG_OscillatorSource>(SG_Wave::Saw);
    if (name == "square") return std::make_unique<SG_OscillatorSource>(SG_Wave::Square);
    if (name == "noise") return std::make_unique<SG_NoiseSource>(seed, SG_NoiseColour::White);
    if (name == "pink") return std::make_unique<SG_NoiseSource>(seed, SG_NoiseColour::Pink);
    if (name == "brown") return std::make_unique<SG_NoiseSource>(seed, SG_NoiseColour::Brown);
    return nullptr;
}
