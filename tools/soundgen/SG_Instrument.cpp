// The music's instruments, one note at a time.
#include "SG_Instrument.h"

#include "SG_Dsp.h"
#include "SG_Voices.h"

#include <algorithm>
#include <cmath>

namespace
{
// Renders one note of a named instrument into a buffer of its own. A table gives each name its
// default envelope times, and SG_RenderNote works out the length from them, then takes the branch
// for that name, which builds its oscillators, filters and envelopes and fills the buffer sample
// by sample. A new instrument needs a table entry and a branch, and a place in Percussion if it
// should ignore the gate.
struct Defaults
{
    char const* name;
    double attack, release, tail; // defaults; tail: how long it rings past the release
};
constexpr Defaults kInstruments[] = {
    {"pad", 0.35, 1.1, 0.0},      {"choir", 0.45, 1.2, 0.0},   {"epiano", 0.003, 0.35, 0.0},
    {"bell", 0.002, 0.5, 2.0},    {"pluck", 0.001, 0.15, 0.0}, {"bass", 0.006, 0.12, 0.0},
    {"brass", 0.035, 0.18, 0.0},  {"kick", 0.001, 0.02, 0.45}, {"snare", 0.001, 0.02, 0.3},
    {"brush", 0.012, 0.02, 0.3},  {"hat", 0.001, 0.01, 0.08},  {"shaker", 0.012, 0.01, 0.12},
    {"timpani", 0.002, 0.4, 2.0}, {"cymbal", 0.003, 0.3, 2.5},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown name.
Defaults const* Find(std::string const& name)
{
    for (Defaults const& s : kInstruments)
        if (name == s.name) return &s;
    return nullptr;
}

// For these names the table's `tail` is the full length of the sound, so it must be above zero for
// them to be heard.
bool Percussion(std::string const& name)
{
    return name == "kick" || name == "snare" || name == "brush" || name == "hat" || name == "shaker" ||
           name == "timpani" || name == "cymbal";
}
} // namespace

bool SG_IsInstrument(std::string const& name)
{
    return Find(name) != nullptr;
}

// Gives the number of voices and sets the detune on every path. SG_RenderNote plays a single
// voice, so stacking them is up to the caller.
int SG_UnisonOf(std::string const& name, double& detuneCents)
{
    if (name == "pad")
    {
        detuneCents = 9.0;
        return 3;
    }
    if (name == "choir" || name == "brass")
    {
        detuneCents = 6.0;
        return 2;
    }
    detuneCents = 0.0;
    return 1;
}

void SG_RenderNote(std::string const& name, SG_NoteShape const& note, uint64_t seed, std::vector<float>& out)
{
    Defaults const* defaults = Find(name);
    // An unknown name leaves `out` as it was; otherwise its old content is replaced, not added to.
    if (!defaults) return;
    SG_EnvelopeShape shape;
    // Negative means unset, so an explicit 0 is kept as a real value.
    shape.attack = note.attack >= 0.0 ? note.attack : defaults->attack;
    shape.release = note.release >= 0.0 ? note.release : defaults->release;
    // Percussion ignores the gate: it sounds for its own length.
    double length = Percussion(name) ? defaults->tail : note.gate + shape.release + defaults->tail;
    // Makes the fade begin when the gate ends. A bell with a gate of 1 s lasts 1 + 0.5 + 2 = 3.5
    // s, and a release of 2.5 s starts at 1 s.
    if (defaults->tail > 0.0 && !Percussion(name)) shape.release += defaults->tail;
    size_t frames = static_cast<size_t>(length * kRate);
    out.assign(frames, 0.0f);
    // 1200 cents are an octave, so 9 cents raise the pitch by about 0.5 percent.
    double f = note.freq * std::pow(2.0, note.detuneCents / 1200.0);
    double v = note.velocity;
    SG_Random random(seed);
    SG_Noise noise(seed + 1, SG_NoiseColour::White);
    SG_StateVariable svf, svf2;
    SG_Formant formant;

    if (name == "pad" || name == "choir")
    {
        // The random start phase keeps stacked voices with different seeds from starting in step.
        SG_Oscillator saw(SG_Wave::Saw, random.Uniform());
        SG_Envelope env(shape, length);
        SG_Vowel from = SG_VowelOf('o'), to = SG_VowelOf('a');
        for (size_t i = 0; i < frames; ++i)
        {
            double t = i / kRate;
            double x = saw.Next(f);
            if (name == "pad")
            {
                // The filter opens slowly over the first second: a soft bloom.
                double cutoff = (f * 1.5 + 500.0 + 1400.0 * v) * (0.65 + 0.35 * std::min(t, 1.0));
                x = svf.Process(x, cutoff, 0.7).low * 0.6;
            }
            else
            {
                // The vowel moves from 'o' to 'a' over the first 1.5 s, with a little noise mixed
                // in as breath.
                x = formant.Process(x * 0.85 + noise.Next() * 0.15, from, to, std::min(t / 1.5, 1.0)) * 2.0;
            }
            out[i] = static_cast<float>(x * env.At(t) * v);
        }
    }
    else if (name == "epiano" || name == "bell")
    {
        bool bell = name == "bell";
        // Must be set before the envelope is built, since SG_Envelope keeps its own copy of the
        // shape.
        shape.decay = bell ? 3.5 : 4.0;
        SG_Envelope env(shape, length);
        // The index falls from a start that grows with velocity, so harder notes begin brighter
        // and then mellow: a bell at velocity 1 goes from 2.2 to 0.15 in 1.6 s.
        SG_FmSource body(bell ? 3.5 : 1.0, bell ? 2.2 * v : 1.0 + 1.4 * v, bell ? 0.15 : 0.3,
                         bell ? 1.6 : 1.0);
        SG_FmSource tine(14.0, 0.6, 0.0, 0.08);
        SG_Envelope tineEnv({0.001, 0.0, 0.12, -200.0, 0.01}, std::min(length, 0.2));
        for (size_t i = 0; i < frames; ++i)
        {
            double t = i / kRate;
            double x = body.Next(f) * env.At(t);
            if (!bell) x += 0.12 * v * tine.Next(f) * tineEnv.At(t);
            out[i] = static_cast<float>(x * v * 0.5);
        }
    }
    else if (name == "pluck")
    {
        SG_PluckSource string(f, 2.5, 0.25 + 0.45 * v, seed);
        SG_Envelope env(shape, length);
        for (size_t i = 0; i < frames; ++i)
            out[i] = static_cast<float>(string.Next(f) * env.At(i / kRate) * v * 0.9);
    }
    else if (name == "bass")
    {
        shape.decay = 2.5;
        shape.sustainDb = -6.0;
        SG_Envelope env(shape, length);
        SG_Oscillator sine(SG_Wave::Sine), saw(SG_Wave::Saw);
        for (size_t i = 0; i < frames; ++i)
        {
            double t = i / kRate;
            // The saw only adds overtones to the sine; its cutoff rises from twice the pitch at
            // velocity 0 to five times at 1.
            double x = sine.Next(f) + 0.35 * svf.Process(saw.Next(f), f * (2.0 + 3.0 * v), 0.7).low;
            out[i] = static_cast<float>(x * env.At(t) * v * 0.6);
        }
    }
    else if (name == "brass")
    {
        SG_Envelope env(shape, length);
        // Drives the filter, not the level: at velocity 1 the cutoff opens from 1.2 to 8.2 times
        // the pitch, then eases back.
        SG_Envelope bite({0.06, 0.0, 0.5, -4.0, 0.05}, length);
        SG_Oscillator saw(SG_Wave::Saw, random.Uniform());
        double vibrato = 0.0;
        for (size_t i = 0; i < frames; ++i)
        {
            double t = i / kRate;
            // Phase in cycles, giving 5.5 Hz.
            vibrato += 5.5 / kRate;
            // No vibrato for the first 0.25 s, then it grows to 0.12 semitone at 0.75 s, so short
            // notes stay straight.
            double depth = t > 0.25 ? std::min((t - 0.25) * 2.0, 1.0) * 0.12 : 0.0;
            double fv = f * std::pow(2.0, depth * std::sin(2.0 * kPi * vibrato) / 12.0);
            double cutoff = f * (1.2 + (3.0 + 4.0 * v) * bite.At(t));
            double x = svf.Process(saw.Next(fv), cutoff, 0.9).low;
            out[i] = static_cast<float>(x * env.At(t) * v * 0.6);
        }
    }
    else if (name == "kick")
    {
        SG_Oscillator sine(SG_Wave::Sine);
        SG_Envelope env({0.001, 0.01, 0.4, -200.0, 0.02}, length);
        for (size_t i = 0; i < frames; ++i)
        {
            double t = i / kRate;
            // The pitch drops from 138 Hz towards 48 Hz, passing about 81 Hz after 0.03 s.
            double x = sine.Next(48.0 + 90.0 * std::exp(-t / 0.03));
            x += (t < 0.004 ? noise.Next() * 0.3 * (1.0 - t / 0.004) : 0.0);
            out[i] = static_cast<float>(x * env.At(t) * v);
        }
    }
    else if (name == "snare" || name == "brush" || name == "hat" || name == "shaker" || name == "cymbal")
    {
        // These are the snare's values; the lines below override them for the others. `q` matters
        // only on the band-pass path, as the high-pass one uses a fixed 0.7.
        double centre = 1800.0, q = 0.7, decay = 0.2;
        bool high = false;
        if (name == "brush") centre = 3500.0, q = 0.5, decay = 0.25;
        if (name == "hat") centre = 7500.0, decay = 0.06, high = true;
        if (name == "shaker") centre = 5500.0, q = 1.0, decay = 0.09;
        if (name == "cymbal") centre = 4500.0, decay = 2.4, high = true;
        // Only the attack comes from the note or table here; decay and release are fixed per
        // instrument.
        SG_Envelope env({shape.attack, 0.0, decay, -200.0, 0.01}, length);
        SG_Oscillator body(SG_Wave::Sine);
        SG_Envelope bodyEnv({0.001, 0.0, 0.1, -200.0, 0.01}, std::min(length, 0.15));
        for (size_t i = 0; i < frames; ++i)
        {
            double t = i / kRate;
            double n = noise.Next();
            double x = high ? svf.Process(n, centre, 0.7).high : svf.Process(n, centre, q).band / q;
            if (name == "cymbal") x = 0.6 * x + 0.4 * svf2.Process(n, 7200.0, 1.5).band / 1.5;
            if (name == "snare") x += 0.5 * body.Next(185.0) * bodyEnv.At(t);
            out[i] = static_cast<float>(x * env.At(t) * v * 0.7);
        }
    }
    else if (name == "timpani")
    {
        // Each partial needs its own oscillator because the phase is kept inside it. The shared
        // `bend` starts 3 percent sharp and settles quickly, keeping their ratios intact.
        SG_Oscillator p1(SG_Wave::Sine), p2(SG_Wave::Sine), p3(SG_Wave::Sine);
        SG_Envelope env({0.002, 0.0, 2.2, -200.0, 0.3}, length);
        for (size_t i = 0; i < frames; ++i)
        {
            double t = i / kRate;
            double bend = 1.0 + 0.03 * std::exp(-t / 0.05);
            double x = p1.Next(f * bend) + 0.5 * p2.Next(f * 1.504 * bend) + 0.25 * p3.Next(f * 1.742 * bend);
            // A burst of low-passed noise fades out over the first 0.05 s as the stroke of the
            // mallet.
            x += t < 0.05 ? svf.Process(noise.Next(), 700.0, 0.7).low * (1.0 - t / 0.05) : 0.0;
            out[i] = static_cast<float>(x * env.At(t) * v * 0.6);
        }
    }
}
