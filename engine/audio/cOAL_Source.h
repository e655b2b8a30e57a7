// One OpenAL source of the layer's fixed set, and what it plays now.
#pragma once

#include <AL/al.h>

#include <cstdint>

class cOAL_Sample;
class cOAL_Stream;

class cOAL_Source
{
public:
    ALuint Id = 0;
    int Index = 0;      // place in the source manager; the low part of every handle
    int Serial = 0;     // the play it serves now; a handle of another play is stale
    int Priority = 0;   // of the play; streams outrank every effect
    uint64_t Age = 0;   // order of the play's start: lower is older
    bool BHeld = false; // started paused and not yet unpaused (OpenAL cannot start paused)
    cOAL_Sample* PSample = nullptr;
    cOAL_Stream* PStream = nullptr;
};
