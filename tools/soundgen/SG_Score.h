// A tune from its score: tempo, key, chord progression by sections, and parts that voice
// the chords, walk the bass, arpeggiate, play the melody or keep the beat.
#pragma once

/*
 * Score text, one statement a line, a "#" standing alone begins a comment:
 *   tempo 96                     beats a minute
 *   beats 4                      beats a bar
 *   key D major                  tonic and mode (major minor harmonic dorian mixolydian)
 *   loop | once                  a loop wraps seamlessly; a one-shot ends after its tail
 *   tail 2.5                     seconds rendered after the last bar (folded into a loop)
 *   level -20                    integrated loudness, LUFS
 *   seed 4
 *   humanize 0.004 0.05          timing (s) and strength deviations
 *   reverb size 1.2 decay 2.2 damping 0.4 predelay 0.02 mix 0.25
 *   part <name> <instrument> style chord|bass|arp|line|hit [gain dB] [pan -1..1]
 *        [spread 0..1] [octave n] [send 0..1] [rhythm R] [arp up|down|updown]
 *        [attack s] [release s]
 *   section <name>               then, until the next section or the form:
 *     chords Dmaj7 | Bm7 | G A/C# | ...     one bar between bars; chords in a bar share it
 *     line <part> 5 - 3 - | 1' . . . | ...   scale degrees (' up, , down, # b), - hold, . rest,
 *                                            > accented, < soft; a bar's tokens share it
 *     parts <name>...            the parts heard (default: every part but the lines)
 *     gain <dB> [<dB at end>]    the section's level, optionally a swell across it
 *     gain <part> <dB> [<dB at end>]
 *     rhythm <part> <R>
 *   form A A B A
 * A rhythm is one bar of steps, or several bars split by "|" taken in turn: x a hit, X an
 * accent, o a soft one, - holds, . rests; a bass may play 1 3 5 8 (chord tones) instead of x.
 */

#include "SG_Buffer.h"

#include <map>
#include <string>
#include <vector>

struct SG_ChordSymbol
{
    int root = 0;               // pitch class, C = 0
    std::vector<int> intervals; // semitones above the root
    int bass = 0;               // pitch class of the lowest note
};

// Parses "Dmaj7", "Bm7", "A/C#", "Fsus2"...; false for an unknown symbol.
bool SG_ParseChord(std::string const& symbol, SG_ChordSymbol& chord);

struct SG_Part
{
    std::string name, instrument, style = "chord", arp = "up";
    double gain = 0.0, pan = 0.0, spread = 0.3, send = 0.3, attack = -1.0, release = -1.0;
    int octave = 4;
    std::vector<std::string> rhythm{"x"};
};

struct SG_Section
{
    std::string name;
    std::vector<std::vector<SG_ChordSymbol>> bars;
    std::map<std::string, std::vector<std::vector<std::string>>> lines; // part: bars of tokens
    std::vector<std::string> parts;                                     // empty: the default
    double gainStart = 0.0, gainEnd = 0.0;
    std::map<std::string, std::pair<double, double>> partGain;
    std::map<std::string, std::vector<std::string>> rhythm;
};

struct SG_Score
{
    std::string file;
    double tempo = 96.0;
    int beats = 4;
    int tonic = 0;
    std::vector<int> scale;
    bool loop = true;
    double tail = 2.0;
    double level = -20.0;
    uint64_t seed = 1;
    double humanTime = 0.004, humanVelocity = 0.05;
    double reverbSize = 1.0, reverbDecay = 2.0, reverbDamping = 0.4, reverbPredelay = 0.02, reverbMix = 0.25;
    std::vector<SG_Part> parts;
    std::vector<SG_Section> sections;
    std::vector<std::string> form;

    double BarSeconds() const { return beats * 60.0 / tempo; }
};

// Reads a score; throws SG_Error naming the file and line of a fault.
SG_Score SG_ReadScore(std::string const& path);

// Length of the tune's bars in frames (a loop's exact length).
size_t SG_FormFrames(SG_Score const& score);

// Renders, levels and returns the tune (two channels).
SG_Buffer SG_RenderTune(SG_Score const& score);
