// A sound effect from its recipe: layers of sources shaped by envelopes and filters.
#include "SG_Effect.h"

#include "SG_Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace
{
// Turns recipe text into a finished mono buffer in two stages. SG_ReadEffect parses the lines into
// an SG_Effect, filling the newest layer through ReadLayerKeys, and throws on a source or key it
// does not know. SG_RenderEffect then has SG_RenderLayer add the layers into shared dry and wet
// buffers, runs the wet one through the reverb, folds a loop or fades the end, and masters last.
// Seeds pass from recipe to layer to repeat, so the order of random draws is part of the sound.
void ReadLayerKeys(SG_Layer& layer, std::vector<std::string> const& words, size_t first,
                   std::string const& file, int line)
{
    auto num = [&](std::string const& w) { return SG_Number(w, file, line); };
    auto freq = [&](std::string const& w) { return SG_Frequency(w, file, line); };
    // The setters capture `layer`, `num` and `freq` by reference, so the table is valid only
    // during this call. Frequencies go through SG_Frequency and plain values through SG_Number; a
    // new key must pick the right one.
    std::map<std::string, std::function<void(std::string const&)>> keys = {
        {"at", [&](auto& w) { layer.at = num(w); }},
        {"len", [&](auto& w) { layer.len = num(w); }},
        {"freq", [&](auto& w) { layer.freq = freq(w); }},
        {"to", [&](auto& w) { layer.to = freq(w); }},
        {"glide", [&](auto& w) { layer.glide = num(w); }},
        {"attack", [&](auto& w) { layer.envelope.attack = num(w); }},
        {"hold", [&](auto& w) { layer.envelope.hold = num(w); }},
        {"decay", [&](auto& w) { layer.envelope.decay = num(w); }},
        {"sustain", [&](auto& w) { layer.envelope.sustainDb = num(w); }},
        {"release", [&](auto& w) { layer.envelope.release = num(w); }},
        {"gain", [&](auto& w) { layer.gain = num(w); }},
        {"gain-to", [&](auto& w) { layer.gainTo = num(w); }},
        {"lowpass", [&](auto& w) { layer.lowpass = freq(w); }},
        {"lowpass-to", [&](auto& w) { layer.lowpassTo = freq(w); }},
        {"highpass", [&](auto& w) { layer.highpass = freq(w); }},
        {"highpass-to", [&](auto& w) { layer.highpassTo = freq(w); }},
        {"bandpass", [&](auto& w) { layer.bandpass = freq(w); }},
        {"bandpass-to", [&](auto& w) { layer.bandpassTo = freq(w); }},
        {"q", [&](auto& w) { layer.q = num(w); }},
        {"formant", [&](auto& w) { layer.formant = w[0]; }},
        {"drive", [&](auto& w) { layer.drive = num(w); }},
        {"tremolo", [&](auto& w) { layer.tremolo = num(w); }},
        {"tremolo-depth", [&](auto& w) { layer.tremoloDepth = num(w); }},
        {"send", [&](auto& w) { layer.send = num(w); }},
        {"ratio", [&](auto& w) { layer.ratio = num(w); }},
        {"index", [&](auto& w) { layer.index = num(w); }},
        {"index-to", [&](auto& w) { layer.indexTo = num(w); }},
        {"index-time", [&](auto& w) { layer.indexTime = num(w); }},
        {"ring", [&](auto& w) { layer.ring = num(w); }},
        {"bright", [&](auto& w) { layer.bright = num(w); }},
        {"voices", [&](auto& w) { layer.crowd.voices = static_cast<int>(num(w)); }},
        {"pitch", [&](auto& w) { layer.crowd.pitch = freq(w); }},
        {"spread", [&](auto& w) { layer.crowd.spread = num(w); }},
        {"vowel", [&](auto& w) { layer.crowd.vowel = w[0]; }},
        {"vowel-to", [&](auto& w) { layer.crowd.vowelTo = w[0]; }},
        {"shout", [&](auto& w) { layer.crowd.shout = num(w); }},
        {"contour", [&](auto& w) { layer.crowd.contour = num(w); }},
        {"breath", [&](auto& w) { layer.crowd.breath = num(w); }},
        {"density", [&](auto& w) { layer.density = num(w); }},
        {"pop", [&](auto& w) { layer.pop = num(w); }},
        {"repeat", [&](auto& w) { layer.repeat = static_cast<int>(num(w)); }},
        {"every", [&](auto& w) { layer.every = num(w); }},
        {"jitter", [&](auto& w) { layer.jitter = num(w); }},
        {"vary-pitch", [&](auto& w) { layer.varyPitch = num(w); }},
        {"vary-gain", [&](auto& w) { layer.varyGain = num(w); }},
        {"pitches",
         [&](auto& w)
         {
             // A second "pitches" on the same layer replaces the list instead of adding to it.
             layer.pitches.clear();
             size_t start = 0;
             // The last item sets `comma` to the size, so `start` ends one past it and stops the
             // loop. "220,330" has size 7: start goes 0, 4, 8.
             while (start <= w.size())
             {
                 size_t comma = w.find(',', start);
                 if (comma == std::string::npos) comma = w.size();
                 layer.pitches.push_back(freq(w.substr(start, comma - start)));
                 start = comma + 1;
             }
         }},
    };
    // Words are taken as key and value pairs, so one missing value makes the next key be read as a
    // value. A key given twice keeps its last value.
    for (size_t i = first; i < words.size(); i += 2)
    {
        auto key = keys.find(words[i]);
        if (key == keys.end()) throw SG_Error(file, line, "unknown layer key \"" + words[i] + "\"");
        if (i + 1 >= words.size()) throw SG_Error(file, line, "\"" + words[i] + "\" needs a value");
        key->second(words[i + 1]);
    }
}

// Builds a new source for one repeat. The pluck takes its pitch here, at construction, which is
// why the caller passes the bent pitch as well as giving a frequency per sample.
std::unique_ptr<SG_Source> MakeSource(SG_Layer const& layer, double freq, double len, uint64_t seed)
{
    // Negative `indexTo` and `indexTime` mean unset: the index then stays level, and the time
    // defaults to the whole length of this repeat.
    if (layer.source == "fm")
        return std::make_unique<SG_FmSource>(layer.ratio, layer.index,
                                             layer.indexTo < 0 ? layer.index : layer.indexTo,
                                             layer.indexTime < 0 ? len : layer.indexTime);
    if (layer.source == "pluck")
        return std::make_unique<SG_PluckSource>(freq, layer.ring, layer.bright, seed);
    if (layer.source == "crackle") return std::make_unique<SG_CrackleSource>(layer.density, layer.pop, seed);
    if (layer.source == "crowd")
    {
        // Works on a copy because the layer is const and the length can differ from one repeat to
        // the next.
        SG_CrowdShape shape = layer.crowd;
        shape.length = len;
        return std::make_unique<SG_CrowdSource>(shape, seed);
    }
    return SG_MakeBasicSource(layer.source, seed);
}

// Exponential move from a to b as k goes 0..1 (b < 0: stays at a).
double Sweep(double a, double b, double k)
{
    // Equal steps of k give equal ratios, which the ear hears as an even glide: 200 to 800 passes
    // 400 at k = 0.5. The start value must be above zero, as it is divided by.
    return b > 0.0 ? a * std::pow(b / a, k) : a;
}
} // namespace

SG_Effect SG_ReadEffect(std::string const& path)
{
    SG_Effect effect;
    effect.file = path;
    bool haveLength = false, haveLevel = false;
    for (SG_Line const& l : SG_ReadLines(path))
    {
        auto const& w = l.words;
        auto num = [&](size_t i)
        {
            if (i >= w.size()) throw SG_Error(path, l.number, "\"" + w[0] + "\" needs a value");
            return SG_Number(w[i], path, l.number);
        };
        // Tested before the keywords, since the first word of a continuation is a layer key and
        // not a statement. That is also why its keys start at word 0, while a layer line's start
        // at word 2.
        if (l.continued)
        {
            if (effect.layers.empty()) throw SG_Error(path, l.number, "continuation line without a layer");
            ReadLayerKeys(effect.layers.back(), w, 0, path, l.number);
        }
        else if (w[0] == "length")
        {
            effect.length = num(1);
            // A length of zero or less counts as none, so it ends in the "no length" error below.
            haveLength = effect.length > 0.0;
        }
        else if (w[0] == "level")
        {
            if (w.size() != 3 || (w[1] != "peak" && w[1] != "loudness"))
                throw SG_Error(path, l.number, "level is \"peak <dBFS>\" or \"loudness <LUFS>\"");
            effect.level = {w[1] == "peak" ? SG_Level::Peak : SG_Level::Loudness, num(2)};
            haveLevel = true;
        }
        else if (w[0] == "seed")
        {
            effect.seed = static_cast<uint64_t>(num(1));
        }
        else if (w[0] == "loop")
        {
            effect.loop = true;
        }
        else if (w[0] == "fade-out")
        {
            effect.fadeOut = num(1);
        }
        else if (w[0] == "reverb")
        {
            // A bare "reverb" already switches it on with the default settings; the pairs that
            // follow override single values.
            effect.reverb = true;
            for (size_t i = 1; i < w.size(); i += 2)
            {
                double v = num(i + 1);
                if (w[i] == "size")
                    effect.reverbSize = v;
                else if (w[i] == "decay")
                    effect.reverbDecay = v;
                else if (w[i] == "damping")
                    effect.reverbDamping = v;
                else if (w[i] == "predelay")
                    effect.reverbPredelay = v;
                else if (w[i] == "mix")
                    effect.reverbMix = v;
                else
                    throw SG_Error(path, l.number, "unknown reverb key \"" + w[i] + "\"");
            }
        }
        else if (w[0] == "layer")
        {
            if (w.size() < 2) throw SG_Error(path, l.number, "layer needs a source");
            SG_Layer layer;
            layer.line = l.number;
            layer.source = w[1];
            // The basic source made here is only a probe for a known name and is dropped at once.
            // The four names listed are those MakeSource handles itself, so a new special source
            // has to be added in both places.
            if (layer.source != "fm" && layer.source != "pluck" && layer.source != "crackle" &&
                layer.source != "crowd" && !SG_MakeBasicSource(layer.source, 1))
                throw SG_Error(path, l.number, "unknown source \"" + layer.source + "\"");
            ReadLayerKeys(layer, w, 2, path, l.number);
            effect.layers.push_back(std::move(layer));
        }
        else
        {
            throw SG_Error(path, l.number, "unknown statement \"" + w[0] + "\"");
        }
    }
    // These faults belong to the whole recipe, so they are raised after the last line and carry
    // line number 0.
    if (!haveLength) throw SG_Error(path, 0, "no length");
    if (!haveLevel) throw SG_Error(path, 0, "no level");
    if (effect.layers.empty()) throw SG_Error(path, 0, "no layer");
    return effect;
}

// Renders each repeat with its own source, envelope and filter state, and adds it to what the
// buffers already hold. `wet` must be at least as long as `dry`, because only the size of `dry`
// bounds the writes.
void SG_RenderLayer(SG_Layer const& layer, double totalLength, uint64_t seed, std::vector<float>& dry,
                    std::vector<float>& wet)
{
    SG_Random random(seed);
    for (int r = 0; r < layer.repeat; ++r)
    {
        double start = layer.at + r * layer.every + layer.jitter * random.Bipolar();
        // Jitter can push an early repeat before zero, and a negative start would become a huge
        // index when cast to size_t.
        start = std::max(0.0, start);
        // Without a length of its own a repeat lasts until `totalLength`, so only layers with an
        // explicit "len" can ring past the end of a loop.
        double len = layer.len > 0.0 ? layer.len : totalLength - start;
        double pitch = layer.freq;
        // Uniform stays below 1, so the index stays inside the list: with three pitches, 0.5 picks
        // index 1.
        if (!layer.pitches.empty())
            pitch = layer.pitches[static_cast<size_t>(random.Uniform() * layer.pitches.size())];
        // `varyPitch` is in semitones either way: 2 gives factors from about 0.891 to 1.122.
        double bend = std::pow(2.0, layer.varyPitch * random.Bipolar() / 12.0);
        // Variation only lowers the level: with `varyGain` 6 a repeat lands between 0 and -6 dB.
        double level = -layer.varyGain * random.Uniform();
        uint64_t voiceSeed = random.Next();
        // Skips only after the draws above, so a repeat that falls outside the sound still uses up
        // its random numbers and the later ones keep theirs.
        if (len <= 0.0) continue;

        auto source = MakeSource(layer, pitch * bend, len, voiceSeed);
        SG_Envelope envelope(layer.envelope, len);
        SG_StateVariable low, high, band;
        SG_Formant formant;
        SG_Vowel vowel = SG_VowelOf(layer.formant);
        double glide = layer.glide > 0.0 ? layer.glide : len;
        size_t first = static_cast<size_t>(std::lround(start * kRate));
        size_t count = static_cast<size_t>(len * kRate);
        for (size_t i = 0; i < count && first + i < dry.size(); ++i)
        {
            double t = i / kRate;
            double k = t / len;
            // The bend multiplies the whole glide, so start and target shift by the same interval.
            // Once `glide` seconds have passed, the pitch holds at the target.
            double f = (layer.to > 0.0 ? Sweep(pitch, layer.to, std::min(t / glide, 1.0)) : pitch) * bend;
            double x = source->Next(f);
            if (layer.highpass > 0)
                x = high.Process(x, Sweep(layer.highpass, layer.highpassTo, k), layer.q).high;
            if (layer.lowpass > 0) x = low.Process(x, Sweep(layer.lowpass, layer.lowpassTo, k), layer.q).low;
            if (layer.bandpass > 0)
                x = band.Process(x, Sweep(layer.bandpass, layer.bandpassTo, k), layer.q).band / layer.q;
            if (layer.formant) x = formant.Process(x, vowel, vowel, 0.0);
            // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter parts rise: with
            // drive 3, 0.5 becomes about 0.91.
            if (layer.drive > 0.0) x = std::tanh(x * layer.drive) / std::tanh(layer.drive);
            // The factor swings between 1 and 1 - depth and starts midway: depth 0.5 starts at
            // 0.75 and moves between 0.5 and 1.
            if (layer.tremolo > 0.0)
                x *= 1.0 - layer.tremoloDepth * (0.5 + 0.5 * std::sin(2.0 * kPi * layer.tremolo * t));
            // The ramp is linear in decibels over the length of the repeat. The -999 test
            // recognises the default of -1000 as no ramp.
            double db = layer.gain + level + (layer.gainTo > -999.0 ? (layer.gainTo - layer.gain) * k : 0.0);
            double y = x * envelope.At(t) * SG_DbToGain(db);
            dry[first + i] += static_cast<float>(y);
            // The send is a plain factor, not decibels, and is taken after envelope and gain; 0
            // keeps the layer out of the reverb.
            wet[first + i] += static_cast<float>(y * layer.send);
        }
    }
}

SG_Buffer SG_RenderEffect(SG_Effect const& effect)
{
    size_t frames = static_cast<size_t>(std::lround(effect.length * kRate));
    // A loop renders on past its end (notes ring, the reverb tails off) and folds it back.
    double tail = effect.loop ? (effect.reverb ? effect.reverbDecay : 0.0) + 1.0 : 0.0;
    size_t total = frames + static_cast<size_t>(tail * kRate);
    std::vector<float> dry(total, 0.0f), wet(total, 0.0f);
    for (size_t i = 0; i < effect.layers.size(); ++i)
    {
        SG_Layer const& layer = effect.layers[i];
        // The layer's position enters its seed, so reordering layers changes their random details.
        // Seed 1 gives 7936 for the first layer and 112665 for the second.
        SG_RenderLayer(layer, effect.length, effect.seed * 7919 + i * 104729 + 17, dry, wet);
    }
    SG_Buffer sound(1, total);
    if (effect.reverb)
    {
        SG_Reverb reverb(effect.reverbSize, effect.reverbDecay, effect.reverbDamping, effect.reverbPredelay);
        for (size_t i = 0; i < total; ++i)
        {
            double l, r;
            reverb.Process(wet[i], l, r);
            // The stereo reverb is averaged to mono and added on top of the full dry signal, so
            // `reverbMix` does not lower the dry part.
            sound.channels[0][i] = static_cast<float>(dry[i] + effect.reverbMix * 0.5 * (l + r));
        }
    }
    else
    {
        // Without a reverb the wet buffer is ignored, so "send" has no effect.
        sound.channels[0] = dry;
    }
    auto& out = sound.channels[0];
    if (effect.loop)
    {
        SG_FoldLoop(sound, frames);
    }
    else
    {
        // A short fade at the very end: nothing stops mid-wave.
        double fade = std::max(effect.fadeOut, 0.004);
        // The minimum of 0.004 s gives 176 samples. The last sample is multiplied by 0 and the
        // gain rises towards 1 going backwards. A count of 0 skips the loop, and with it the
        // division by n.
        size_t n = std::min(frames, static_cast<size_t>(fade * kRate));
        for (size_t i = 0; i < n; ++i)
            out[frames - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / n));
    }
    // Comes after the fold or fade, so the level is set on the sound as it will be heard.
    SG_Master(sound, effect.level, effect.loop);
    return sound;
}
