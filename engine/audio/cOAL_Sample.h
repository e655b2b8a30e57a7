// A sound effect decoded once into an OpenAL buffer, played by any number of sources.
#pragma once

/*
 * Made by OAL_Sample_LoadFromBuffer from a whole file in memory, freed by OAL_Sample_Unload.
 * While the device is open the sample holds one OpenAL buffer; closing the device deletes the
 * buffer and leaves the object (then silent) for its owner to unload. Touched only under the
 * layer's lock.
 */

#include <AL/al.h>

class cOAL_Sample
{
public:
    ALuint Buffer = 0;    // the decoded frames; 0 once the device has closed
    int Channels = 0;     // 1 or 2: only mono samples are placed in space
    int Frequency = 0;    // frames per second
    float Seconds = 0.0f; // length of one play
};
