// A tune from its score: chords by sections, parts that voice, walk, arpeggiate and sing.
#include "SG_Score.h"

#include "SG_Dsp.h"
#include "SG_Instrument.h"
#include "SG_Master.h"
#include "SG_Text.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Reads a note name at `i` and moves `i` past it, so callers can parse what follows or check that
// nothing does. On failure it returns -1 and leaves `i` alone.
int PitchClass(std::string const& s, size_t& i)
{
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (i >= s.size() || s[i] < 'A' || s[i] > 'G') return -1;
    int pc = kSemitone[s[i++] - 'A'];
    if (i < s.size() && s[i] == '#')
        ++pc, ++i;
    else if (i < s.size() && s[i] == 'b')
        --pc, ++i;
    // Wraps accidentals that cross the octave: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return (pc + 12) % 12;
}

// Semitones above the tonic for degrees 1 to 7. A known mode has exactly seven entries, which
// Degree relies on when it indexes by digit; an unknown mode gives an empty list for the caller to
// reject.
std::vector<int> ScaleOf(std::string const& mode)
{
    if (mode == "major") return {0, 2, 4, 5, 7, 9, 11};
    if (mode == "minor") return {0, 2, 3, 5, 7, 8, 10};
    if (mode == "harmonic") return {0, 2, 3, 5, 7, 8, 11};
    if (mode == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    if (mode == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
    return {};
}

// Splits words at "|" into bars (a "|" may stand alone or inside a word).
std::vector<std::vector<std::string>> Bars(std::vector<std::string> const& words, size_t first)
{
    // Each "|" opens a new bar, and words in between join the current one: "C G|Am" becomes the
    // bars {C, G} and {Am}.
    std::vector<std::vector<std::string>> bars(1);
    for (size_t i = first; i < words.size(); ++i)
    {
        std::string const& w = words[i];
        size_t start = 0;
        for (size_t bar; (bar = w.find('|', start)) != std::string::npos; start = bar + 1)
        {
            if (bar > start) bars.back().push_back(w.substr(start, bar - start));
            bars.emplace_back();
        }
        if (start < w.size()) bars.back().push_back(w.substr(start));
    }
    // Leading, trailing or doubled bar lines leave empty bars, which are dropped here. Callers can
    // therefore count on at least one word in each bar.
    std::erase_if(bars, [](auto const& b) { return b.empty(); });
    return bars;
}

// A rhythm is a single word, so each of its bars holds exactly one pattern: "x-x-|x---" gives two
// patterns, which BarNotes reads one character per step.
std::vector<std::string> Rhythm(std::string const& word)
{
    std::vector<std::string> bars;
    for (auto const& b : Bars({word}, 0))
        bars.push_back(b[0]);
    return bars;
}

// A melody token: degree with accidental and octave marks; false for anything else.
bool Degree(std::string const& token, std::vector<int> const& scale, int& semitones, double& velocity)
{
    // The order is fixed: accidental, digit, then marks. In a major key "b3," gives 4 - 1 - 12 =
    // -9 semitones from the tonic.
    size_t i = 0;
    int shift = 0;
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) shift = token[i++] == '#' ? 1 : -1;
    if (i >= token.size() || token[i] < '1' || token[i] > '7') return false;
    semitones = scale[token[i++] - '1'] + shift;
    velocity = 0.8;
    // Octave marks add up, while of several accents the last one wins.
    for (; i < token.size(); ++i)
    {
        if (token[i] == '\'')
            semitones += 12;
        else if (token[i] == ',')
            semitones -= 12;
        else if (token[i] == '>')
            velocity = 1.0;
        else if (token[i] == '<')
            velocity = 0.55;
        else
            return false;
    }
    return true;
}

// X is an accent and o a soft step. Other characters, including the bass digits 3, 5 and 8, get
// the normal strength.
double StepVelocity(char c)
{
    return c == 'X' ? 1.0 : c == 'o' ? 0.55 : 0.8;
}

// Start and gate are in bars, not seconds, so the patterns do not depend on the tempo;
// SG_RenderTune converts them.
struct Note
{
    double start, gate, velocity;
    int midi;
};
} // namespace

// Splits the symbol into root, quality and optional bass. "F#m7/C#" gives root 6, the intervals of
// "m7" and bass 1. `chord` may be partly filled in when the result is false.
bool SG_ParseChord(std::string const& symbol, SG_ChordSymbol& chord)
{
    static const std::vector<std::pair<std::string, std::vector<int>>> kQualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"7sus4", {0, 5, 7, 10}},
        {"m7b5", {0, 3, 6, 10}},
        {"5", {0, 7}},
        {"mmaj7", {0, 3, 7, 11}},
    };
    size_t i = 0;
    chord.root = PitchClass(symbol, i);
    if (chord.root < 0) return false;
    size_t slash = symbol.find('/', i);
    std::string quality = symbol.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
    // The quality must match a table entry exactly, and an empty one is a major triad. Each entry
    // has at least two intervals, and the bass style's '3' reads the second.
    auto q =
        std::find_if(kQualities.begin(), kQualities.end(), [&](auto const& e) { return e.first == quality; });
    if (q == kQualities.end()) return false;
    chord.intervals = q->second;
    chord.bass = chord.root;
    if (slash != std::string::npos)
    {
        size_t j = slash + 1;
        chord.bass = PitchClass(symbol, j);
        // Anything left after the bass note makes the symbol invalid.
        if (chord.bass < 0 || j != symbol.size()) return false;
    }
    return true;
}

// Statements take effect in file order, so a part must be declared before a section refers to it.
// Checks that need the whole file, such as the sections named by the form, wait until the end.
SG_Score SG_ReadScore(std::string const& path)
{
    SG_Score score;
    score.file = path;
    score.scale = ScaleOf("major");
    // Points into `score.sections`, which may move when it grows, so it is set again straight
    // after each push.
    SG_Section* section = nullptr;
    for (SG_Line const& l : SG_ReadLines(path))
    {
        auto const& w = l.words;
        // Only builds the error with the file and line; the caller has to throw it.
        auto fail = [&](std::string const& m) { return SG_Error(path, l.number, m); };
        auto num = [&](size_t i)
        {
            if (i >= w.size()) throw fail("\"" + w[0] + "\" needs a value");
            return SG_Number(w[i], path, l.number);
        };
        auto part = [&](std::string const& name)
        {
            if (std::none_of(score.parts.begin(), score.parts.end(), [&](auto& p) { return p.name == name; }))
                throw fail("no part \"" + name + "\"");
        };
        std::string const& k = w[0];
        if (k == "tempo")
            score.tempo = num(1);
        else if (k == "beats")
            score.beats = static_cast<int>(num(1));
        else if (k == "loop")
            score.loop = true;
        else if (k == "once")
            score.loop = false;
        else if (k == "tail")
            score.tail = num(1);
        else if (k == "level")
            score.level = num(1);
        else if (k == "seed")
            score.seed = static_cast<uint64_t>(num(1));
        else if (k == "humanize")
        {
            score.humanTime = num(1);
            score.humanVelocity = num(2);
        }
        else if (k == "key")
        {
            // `i` must reach the end of the tonic word, so "Bb" is accepted and "Bbx" is not. The
            // length is tested first, and a wrong word count sets the tonic to -1, so the check
            // below never reads a missing word.
            size_t i = 0;
            score.tonic = w.size() == 3 ? PitchClass(w[1], i) : -1;
            score.scale = w.size() == 3 ? ScaleOf(w[2]) : std::vector<int>{};
            if (score.tonic < 0 || i != w[1].size() || score.scale.empty())
                throw fail("key is \"<tonic> <mode>\"");
        }
        else if (k == "reverb")
        {
            // Settings come as name and value pairs. A name without a value fails in `num` before
            // the name itself is examined.
            for (size_t i = 1; i < w.size(); i += 2)
            {
                double v = num(i + 1);
                if (w[i] == "size")
                    score.reverbSize = v;
                else if (w[i] == "decay")
                    score.reverbDecay = v;
                else if (w[i] == "damping")
                    score.reverbDamping = v;
                else if (w[i] == "predelay")
                    score.reverbPredelay = v;
                else if (w[i] == "mix")
                    score.reverbMix = v;
                else
                    throw fail("unknown reverb key \"" + w[i] + "\"");
            }
        }
        else if (k == "part")
        {
            if (w.size() < 3) throw fail("part needs a name and an instrument");
            SG_Part p;
            p.name = w[1];
            p.instrument = w[2];
            if (!SG_IsInstrument(p.instrument)) throw fail("unknown instrument \"" + p.instrument + "\"");
            for (size_t i = 3; i < w.size(); i += 2)
            {
                // Checked here because style, arp and rhythm take their value directly from `w`,
                // without the range check in `num`.
                if (i + 1 >= w.size()) throw fail("\"" + w[i] + "\" needs a value");
                std::string const& key = w[i];
                if (key == "style")
                    p.style = w[i + 1];
                else if (key == "arp")
                    p.arp = w[i + 1];
                else if (key == "rhythm")
                    p.rhythm = Rhythm(w[i + 1]);
                else if (key == "gain")
                    p.gain = num(i + 1);
                else if (key == "pan")
                    p.pan = num(i + 1);
                else if (key == "spread")
                    p.spread = num(i + 1);
                else if (key == "send")
                    p.send = num(i + 1);
                else if (key == "octave")
                    p.octave = static_cast<int>(num(i + 1));
                else if (key == "attack")
                    p.attack = num(i + 1);
                else if (key == "release")
                    p.release = num(i + 1);
                else
                    throw fail("unknown part key \"" + key + "\"");
            }
            static const std::set<std::string> kStyles = {"chord", "bass", "arp", "line", "hit"};
            // Runs after all keys are read, so it sees the final style whichever key came last.
            if (!kStyles.count(p.style)) throw fail("unknown style \"" + p.style + "\"");
            score.parts.push_back(std::move(p));
        }
        else if (k == "section")
        {
            if (w.size() != 2) throw fail("section needs a name");
            score.sections.push_back({});
            section = &score.sections.back();
            section->name = w[1];
        }
        else if (k == "form")
        {
            score.form.assign(w.begin() + 1, w.end());
            // The form closes the current section, so section statements after it are rejected
            // until another section opens.
            section = nullptr;
        }
        else if (!section)
        {
            // The keywords tested above work anywhere, even inside a section; those below need an
            // open one.
            throw fail("\"" + k + "\" outside a section, or unknown");
        }
        else if (k == "chords")
        {
            for (auto const& bar : Bars(w, 1))
            {
                std::vector<SG_ChordSymbol> chords;
                for (auto const& symbol : bar)
                {
                    SG_ChordSymbol c;
                    if (!SG_ParseChord(symbol, c)) throw fail("unknown chord \"" + symbol + "\"");
                    chords.push_back(c);
                }
                // Bars are appended, so a long progression can be spread over several chords
                // statements.
                section->bars.push_back(chords);
            }
        }
        else if (k == "line")
        {
            if (w.size() < 2) throw fail("line needs a part");
            part(w[1]);
            for (auto const& bar : Bars(w, 2))
            {
                for (auto const& token : bar)
                {
                    int s;
                    double v;
                    // This only validates, and `s` and `v` are discarded. SG_RenderTune parses the
                    // token again with the final scale, so a later key statement still applies.
                    if (token != "-" && token != "." && !Degree(token, score.scale, s, v))
                        throw fail("\"" + token + "\" is not a degree, \"-\" or \".\"");
                }
                // Further line statements for the same part continue its melody instead of
                // replacing it.
                section->lines[w[1]].push_back(bar);
            }
        }
        else if (k == "parts")
        {
            for (size_t i = 1; i < w.size(); ++i)
                part(w[i]);
            section->parts.assign(w.begin() + 1, w.end());
        }
        else if (k == "gain")
        {
            // A first character that is a letter means a part name, so "gain lead -3 0" swells one
            // part and "gain -3 0" the whole section. With a single value the gain stays constant.
            bool named =
                w.size() > 1 && !w[1].empty() && (std::isalpha(static_cast<unsigned char>(w[1][0])) != 0);
            if (named)
            {
                part(w[1]);
                double a = num(2);
                section->partGain[w[1]] = {a, w.size() > 3 ? num(3) : a};
            }
            else
            {
                section->gainStart = num(1);
                section->gainEnd = w.size() > 2 ? num(2) : section->gainStart;
            }
        }
        else if (k == "rhythm")
        {
            if (w.size() != 3) throw fail("rhythm needs a part and a pattern");
            part(w[1]);
            section->rhythm[w[1]] = Rhythm(w[2]);
        }
        else
        {
            throw fail("unknown statement \"" + k + "\"");
        }
    }
    // Checked after the last line because the form may come before the sections it names.
    if (score.form.empty()) throw SG_Error(path, 0, "no form");
    for (auto const& name : score.form)
        if (std::none_of(score.sections.begin(), score.sections.end(),
                         [&](auto& s) { return s.name == name; }))
            throw SG_Error(path, 0, "the form names no section \"" + name + "\"");
    for (auto const& s : score.sections)
    {
        // A section needs at least one bar, since SG_RenderTune divides by the bar count when it
        // places a note within a swell.
        if (s.bars.empty()) throw SG_Error(path, 0, "section " + s.name + " has no chords");
        for (auto const& [name, bars] : s.lines)
            if (bars.size() > s.bars.size())
                throw SG_Error(path, 0,
                               "section " + s.name + ": the line of " + name + " is longer than its chords");
    }
    return score;
}

size_t SG_FormFrames(SG_Score const& score)
{
    size_t bars = 0;
    for (auto const& name : score.form)
        for (auto const& s : score.sections)
            if (s.name == name) bars += s.bars.size();
    // Rounding happens once, on the whole length, so that fractions of a frame do not add up bar
    // by bar.
    return static_cast<size_t>(std::lround(bars * score.BarSeconds() * kRate));
}

namespace
{
// Chord tones voiced close around the part's register: each pitch class at the octave
// nearest the centre, so successive chords move by small steps.
std::vector<int> Voice(SG_ChordSymbol const& chord, int octave)
{
    // Octave 4 gives centre 65, so the notes are placed from 59 to 70.
    int centre = 12 * (octave + 1) + 5;
    std::set<int> notes;
    for (int interval : chord.intervals)
    {
        int pc = (chord.root + interval) % 12;
        // The double modulo handles the negative difference. For C at octave 4 it turns 0 - 59
        // into 1 and gives note 60. A ninth folds back into the same range, and the set removes
        // duplicates.
        int note = centre - 6 + ((pc - (centre - 6)) % 12 + 12) % 12;
        notes.insert(note);
    }
    // No semitone rubs inside the voicing: the lower note of such a pair (the seventh
    // under the root of a major seventh) goes up an octave, on top of the chord.
    std::vector<int> voiced(notes.begin(), notes.end());
    // For Cmaj7 at octave 4 the notes 59, 60, 64, 67 become 60, 64, 67, 71. A raised note can land
    // beside another one, so the pass repeats after sorting, at most four times.
    for (int round = 0; round < 4; ++round)
    {
        bool moved = false;
        for (size_t i = 0; i + 1 < voiced.size(); ++i)
            if (voiced[i + 1] - voiced[i] == 1)
            {
                voiced[i] += 12;
                moved = true;
            }
        std::sort(voiced.begin(), voiced.end());
        voiced.erase(std::unique(voiced.begin(), voiced.end()), voiced.end());
        if (!moved) break;
    }
    return voiced;
}

// The notes a part plays in one bar (times in bars from the bar's start).
std::vector<Note> BarNotes(SG_Part const& part, std::string const& pattern,
                           std::vector<SG_ChordSymbol> const& chords, int& arpIndex)
{
    std::vector<Note> notes;
    size_t steps = pattern.size();
    size_t perChord = chords.size();
    for (size_t s = 0; s < steps; ++s)
    {
        char c = pattern[s];
        // A hold with no note before it in the pattern is silent, because notes do not carry over
        // from the previous bar here.
        if (c == '-' || c == '.') continue;
        size_t end = s + 1;
        // Holds lengthen the note: "x---x-x-" gives notes of a half, a quarter and a quarter of a
        // bar.
        while (end < steps && pattern[end] == '-')
            ++end;
        double start = static_cast<double>(s) / steps, stop = static_cast<double>(end) / steps;
        // Split at chord changes inside the note: each piece takes its own chord.
        for (size_t ci = 0; ci < perChord; ++ci)
        {
            double cs = static_cast<double>(ci) / perChord, ce = static_cast<double>(ci + 1) / perChord;
            double a = std::max(start, cs), b = std::min(stop, ce);
            // Skips chords that the note does not touch. The small margin stops rounding in the
            // fractions from producing a sliver of a note at a chord boundary.
            if (b <= a + 1e-9) continue;
            // An arpeggio plays one tone per struck step, so its note ends at the chord change and
            // is not struck again on the new chord.
            if (a > start + 1e-9 && part.style == "arp") continue;
            SG_ChordSymbol const& chord = chords[ci];
            double velocity = StepVelocity(c);
            if (part.style == "chord")
            {
                for (int n : Voice(chord, part.octave))
                    notes.push_back({a, b - a, velocity, n});
            }
            else if (part.style == "bass")
            {
                int root = 12 * (part.octave + 1) + chord.bass;
                int note = root;
                // The fifth and third are counted from the chord's root, not from the slash bass.
                if (c == '5') note = 12 * (part.octave + 1) + (chord.root + 7) % 12;
                if (c == '3') note = 12 * (part.octave + 1) + (chord.root + chord.intervals[1]) % 12;
                if (c == '8') note = root + 12;
                // Keeps the fifth or third from dropping far below the bass note. For G/B at
                // octave 2 the bass is 47 and the fifth comes out as 38, so it moves up to 50.
                if (note < root - 5) note += 12;
                notes.push_back({a, b - a, velocity, note});
            }
            else if (part.style == "arp")
            {
                std::vector<int> tones = Voice(chord, part.octave);
                size_t n = tones.size();
                // Repeats the voicing an octave higher, so a triad gives six tones to run through.
                for (size_t i = 0; i < n; ++i)
                    tones.push_back(tones[i] + 12);
                size_t count = tones.size();
                // The index belongs to the caller and counts on over chord and bar changes, so the
                // figure keeps its position when the tones change.
                size_t i = static_cast<size_t>(arpIndex++);
                size_t pick = i % count;
                if (part.arp == "down") pick = count - 1 - pick;
                if (part.arp == "updown")
                {
                    // The end tones are not repeated at the turns: six tones make a cycle of ten,
                    // 0 to 5 and then 4 down to 1. Step 6 picks 10 - 6 = 4.
                    size_t cycle = 2 * count - 2;
                    pick = i % cycle;
                    if (pick >= count) pick = cycle - pick;
                }
                notes.push_back({a, b - a, velocity, tones[pick]});
            }
            else // hit: percussion, pitched at the chord's root where it matters
            {
                notes.push_back({a, b - a, velocity, 12 * (part.octave + 1) + chord.root});
            }
        }
    }
    return notes;
}
} // namespace

// Renders part by part through the whole form into a dry stereo mix and a mono reverb send. The
// reverb is added afterwards, then the loop is folded or the ending faded, and mastering comes
// last.
SG_Buffer SG_RenderTune(SG_Score const& score)
{
    double bar = score.BarSeconds();
    size_t loopFrames = SG_FormFrames(score);
    // A loop gets extra room for the reverb to die away, and folding brings that stretch back to
    // the start. A one-shot tune has only its tail.
    size_t total =
        loopFrames + static_cast<size_t>((score.tail + score.reverbDecay * (score.loop ? 1.0 : 0.0)) * kRate);
    SG_Buffer mix(2, total);
    std::vector<float> send(total, 0.0f);
    // A single generator serves the whole tune, so the same score renders alike each time. The
    // order of the draws matters: an added note or part changes the timing, strength and seeds of
    // what follows.
    SG_Random random(score.seed);
    std::vector<float> voice;

    for (size_t pi = 0; pi < score.parts.size(); ++pi)
    {
        SG_Part const& part = score.parts[pi];
        double barStart = 0.0; // in bars
        for (auto const& name : score.form)
        {
            SG_Section const& section = *std::find_if(score.sections.begin(), score.sections.end(),
                                                      [&](auto& s) { return s.name == name; });
            size_t barCount = section.bars.size();
            // Without a parts statement everyone plays, except line parts that have no melody
            // here. With one, exactly the named parts are heard.
            bool heard = section.parts.empty() ? part.style != "line" || section.lines.count(part.name)
                                               : std::find(section.parts.begin(), section.parts.end(),
                                                           part.name) != section.parts.end();
            if (!heard)
            {
                // The position advances through silent sections too, or the part's later entries
                // would come too early.
                barStart += barCount;
                continue;
            }
            auto const& rhythm = section.rhythm.count(part.name) ? section.rhythm.at(part.name) : part.rhythm;
            auto partGain = section.partGain.count(part.name) ? section.partGain.at(part.name)
                                                              : std::pair<double, double>{0.0, 0.0};
            // Arpeggios start afresh in each section, so a repeated section plays the same figure.
            int arpIndex = 0;
            std::vector<Note> notes;
            for (size_t b = 0; b < barCount; ++b)
            {
                std::vector<Note> barNotes;
                if (part.style == "line")
                {
                    // The two branches differ in kind, so this is a temporary copy; binding it to
                    // a const reference keeps it alive for the block.
                    auto const& lines = section.lines.count(part.name)
                                            ? section.lines.at(part.name)
                                            : std::vector<std::vector<std::string>>{};
                    if (b < lines.size())
                    {
                        auto const& tokens = lines[b];
                        for (size_t t = 0; t < tokens.size(); ++t)
                        {
                            int semis;
                            double vel;
                            // Rests and holds are not degrees and are skipped here; the holds are
                            // counted with the note before them.
                            if (!Degree(tokens[t], score.scale, semis, vel)) continue;
                            size_t end = t + 1;
                            while (end < tokens.size() && tokens[end] == "-")
                                ++end;
                            // A hold at the start of the next bar carries the note on.
                            double extra = 0.0;
                            // In "1 - 5 - | - - 3 -" the 5 lasts half a bar and gains 2/4 of the
                            // next one, a full bar in all. The search goes on only while a whole
                            // bar consists of holds.
                            if (end == tokens.size())
                                for (size_t nb = b + 1; nb < lines.size(); ++nb)
                                {
                                    size_t k = 0;
                                    while (k < lines[nb].size() && lines[nb][k] == "-")
                                        ++k;
                                    extra += static_cast<double>(k) / lines[nb].size();
                                    if (k < lines[nb].size()) break;
                                }
                            double s = static_cast<double>(t) / tokens.size();
                            double len = static_cast<double>(end - t) / tokens.size() + extra;
                            // Octave 4 puts the base at 60, so in D the third degree of a major
                            // scale is 60 + 2 + 4 = 66.
                            barNotes.push_back({s, len, vel, 12 * (part.octave + 1) + score.tonic + semis});
                        }
                    }
                }
                else
                {
                    // The patterns repeat in turn and restart with each section, because `b`
                    // counts from the section's first bar.
                    barNotes = BarNotes(part, rhythm[b % rhythm.size()], section.bars[b], arpIndex);
                }
                for (Note n : barNotes)
                {
                    n.start += static_cast<double>(b);
                    notes.push_back(n);
                }
            }
            for (Note const& n : notes)
            {
                // Taken once at the note's start, so a long note does not swell by itself. In an
                // eight-bar section going from -6 to 0 dB, a note at bar 4 has k = 0.5 and gets -3
                // dB.
                double k = n.start / barCount; // position in the section, for swells
                double db = part.gain + section.gainStart + (section.gainEnd - section.gainStart) * k +
                            partGain.first + (partGain.second - partGain.first) * k;
                // Timing and strength are drawn once per note, so its unison copies stay together.
                // The offset is in seconds and does not scale with the tempo.
                double start = (barStart + n.start) * bar + score.humanTime * random.Gauss();
                double velocity =
                    std::clamp(n.velocity * (1.0 + score.humanVelocity * random.Gauss()), 0.05, 1.0);
                // Nothing is pushed before the downbeat: a loop's first sample starts clean.
                start = std::max(start, 0.0);
                double detune;
                int unison = SG_UnisonOf(part.instrument, detune);
                for (int u = 0; u < unison; ++u)
                {
                    SG_NoteShape shape;
                    shape.freq = SG_NoteFreq(n.midi);
                    shape.velocity = velocity;
                    // Legato parts hold to the end of the step; the others leave a breath.
                    shape.gate = n.gate * bar * (part.style == "chord" || part.style == "line" ? 1.0 : 0.85);
                    shape.attack = part.attack;
                    shape.release = part.release;
                    // Spreads the copies evenly from -detune to +detune: three copies at 10 cents
                    // get -10, 0 and 10. A single copy is handled apart, as the formula would
                    // divide by zero.
                    shape.detuneCents = unison > 1 ? detune * (2.0 * u / (unison - 1) - 1.0) : 0.0;
                    // Each copy draws its own seed, so copies of one note need not share their
                    // random details.
                    SG_RenderNote(part.instrument, shape, random.Next(), voice);
                    double pan = std::clamp(
                        part.pan + (unison > 1 ? part.spread * (2.0 * u / (unison - 1) - 1.0) : 0.0), -1.0,
                        1.0);
                    double left, right;
                    SG_Pan(pan, left, right);
                    // Detuned copies add up in power more than in amplitude, so dividing by the
                    // square root keeps the level about the same. Four copies play at half
                    // amplitude each.
                    double g = SG_DbToGain(db) / std::sqrt(static_cast<double>(unison));
                    size_t first = static_cast<size_t>(std::lround(start * kRate));
                    for (size_t i = 0; i < voice.size(); ++i)
                    {
                        size_t at = first + i;
                        if (at >= total)
                        {
                            // A loop's last notes ring on into its first bars.
                            if (!score.loop) break;
                            // Only samples beyond the whole buffer wrap here; those between the
                            // loop's end and `total` stay in place for SG_FoldLoop. Both use the
                            // same modulo, so they land where the loop would repeat.
                            at %= loopFrames;
                        }
                        double x = voice[i] * g;
                        mix.channels[0][at] += static_cast<float>(x * left);
                        mix.channels[1][at] += static_cast<float>(x * right);
                        // The send is taken after the part's gain but before panning, so the
                        // reverb input does not depend on where the part sits.
                        send[at] += static_cast<float>(x * part.send);
                    }
                }
            }
            barStart += barCount;
        }
    }

    // The reverb carries state from frame to frame, so it runs once, in order, over the finished
    // send of all parts.
    SG_Reverb reverb(score.reverbSize, score.reverbDecay, score.reverbDamping, score.reverbPredelay);
    for (size_t i = 0; i < total; ++i)
    {
        double l, r;
        reverb.Process(send[i], l, r);
        mix.channels[0][i] += static_cast<float>(score.reverbMix * l);
        mix.channels[1][i] += static_cast<float>(score.reverbMix * r);
    }
    if (score.loop)
    {
        // Folding must come before mastering, which filters and limits a loop as if it already
        // repeated.
        SG_FoldLoop(mix, loopFrames);
    }
    else
    {
        // A raised cosine fades the last 50 ms, counted back from the end, so the final sample is
        // exactly zero and the tune cannot stop with a click.
        size_t n = static_cast<size_t>(0.05 * kRate);
        for (auto& channel : mix.channels)
            for (size_t i = 0; i < n; ++i)
                channel[total - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / n));
    }
    // Levelling comes last, so the loudness is measured with the reverb, the folded tail or the
    // fade already in place.
    SG_Master(mix, {SG_Level::Loudness, score.level}, score.loop);
    return mix;
}
