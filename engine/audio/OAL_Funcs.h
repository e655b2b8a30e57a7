// The sound layer's calls: one OpenAL device with a fixed set of sources, effects decoded from memory and
// tunes streamed from files.
#pragma once

/*
 * Everything the game hears goes through these functions; the layer knows nothing of the game.
 * OAL_Init opens the device (false when none can be had: every later call then does nothing
 * and every play returns -1) and OAL_Close shuts it, joining the updater thread; either may be
 * called again later. Plays return a handle naming that one play (see cOAL_SourceManager.h);
 * calls with a stale or invalid handle do nothing.
 *
 * Effects start at once or paused (OAL_Source_SetPaused(handle, false) then starts them); a
 * paused source still counts as playing. Only mono sounds are placed by OAL_Source_SetPosition.
 *
 * Threading: any thread may call; the layer locks its own state, and its updater thread
 * (refilling the tunes' buffers OAL_Init's rate a second) takes the same lock. The state lives
 * until the process ends, so the game may close the device from a static destructor.
 * Ownership: samples and streams belong to the caller until unloaded; closing the device
 * silences them and frees their OpenAL buffers but not the objects.
 */

#include "OAL_SampleReader.h"

#include <string>

class cOAL_Sample;
class cOAL_Stream;

struct cOAL_Init_Params
{
    std::string DeviceName; // empty: the system's default device
    int MajorVersion = 1;   // the least OpenAL version accepted
    int MinorVersion = 1;
    int OutputFrequency = 44100;  // mixing rate, frames per second
    bool UseThread = true;        // refill streams on a thread of the layer's own
    int UpdateFrequency = 10;     // refills a second
    int NumSourcesHint = 32;      // sources asked for; the device may give fewer
    bool VoiceManagement = true;  // a play that finds every source busy may take one
    int StreamBufferCount = 4;    // buffers in a tune's ring
    int StreamBufferSize = 66560; // bytes per buffer
    bool UseEFX = false;          // effects extension: not used
};

// The source argument of a play that takes any free source.
constexpr int OAL_FREE = -3;

bool OAL_Init(cOAL_Init_Params& params);
void OAL_Close();
// One updater step (what the thread does each tick); for a device opened without the thread.
void OAL_Update();

int OAL_Info_GetMajorVersion();
int OAL_Info_GetMinorVersion();
std::string OAL_Info_GetDeviceName();
std::string OAL_Info_GetVendorName();
// Sources the device gave (0 without a device).
int OAL_Info_GetNumSources();

void OAL_Listener_SetMasterVolume(float volume);
// Null leaves that attribute as it is; each points at three floats.
void OAL_Listener_SetAttributes(const float* position, const float* velocity, const float* forward,
                                const float* up);

// Decodes a whole file (Ogg Vorbis or RIFF WAVE); null without a device or when it does not decode.
cOAL_Sample* OAL_Sample_LoadFromBuffer(const void* data, unsigned long size, eOAL_SampleFormat format);
void OAL_Sample_Unload(cOAL_Sample* sample);
int OAL_Sample_Play(int source, cOAL_Sample* sample, float gain, bool startPaused, int priority);

// The largest tune file that opens: the bound the file layer puts on every sound.
constexpr long long kOAL_MaxTuneBytes = 64 * 1024 * 1024;

// Opens a tune for streaming; null without a device or when the file cannot be streamed: not a
// regular file (a FIFO or a device is refused without waiting on it), larger than
// kOAL_MaxTuneBytes, or not decodable. Opening reads the headers only, so a damaged tune costs
// a moment (see cOAL_Stream.h).
cOAL_Stream* OAL_Stream_Load(const std::string& path, eOAL_SampleFormat format);
void OAL_Stream_Unload(cOAL_Stream* stream);
// Plays the tune from its start; a stream plays on one source at a time.
int OAL_Stream_Play(int source, cOAL_Stream* stream, float gain, bool startPaused);

void OAL_Source_Stop(int source);
void OAL_Source_SetGain(int source, float gain);
void OAL_Source_SetPaused(int source, bool paused);
void OAL_Source_SetLoop(int source, bool loop);
void OAL_Source_SetPosition(int source, const float* position);
void OAL_Source_SetMinMaxDistance(int source, float minimum, float maximum);
bool OAL_Source_IsPlaying(int source);
// The gain the play was last given; 0 for a stale or invalid handle.
float OAL_Source_GetGain(int source);
