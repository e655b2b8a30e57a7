// The music's instruments: each renders one note (mono) from its pitch, strength and how
// long the key is held; the score pans and mixes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SG_NoteShape
{
    double freq = 440.0;
    double velocity = 0.8; // 0..1
    double gate = 0.5;     // seconds held
    double attack = -1.0;  // seconds; below 0: the instrument's own
    double release = -1.0; // seconds after the gate; below 0: the instrument's own
    double detuneCents = 0.0;
};

// True for the instruments that SG_RenderNote knows.
bool SG_IsInstrument(std::string const& name);

// How many detuned copies the instrument plays per note (spread across the stereo field)
// and their detune in cents.
int SG_UnisonOf(std::string const& name, double& detuneCents);

// Renders one note into `out` (resized to the note's whole sound, tail included).
void SG_RenderNote(std::string const& name, SG_NoteShape const& note, uint64_t seed, std::vector<float>& out);
