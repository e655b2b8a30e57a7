// The open OpenAL device and context, its sources, and the updater thread that keeps tunes fed.
#pragma once

/*
 * One device at a time, made by OAL_Init and destroyed by OAL_Close. Its updater thread
 * wakes UpdateFrequency times a second, takes the layer's lock and refills the ring of
 * every stream that is playing; Close stops and joins it before anything is freed.
 */

#include "OAL_Funcs.h"
#include "cOAL_SourceManager.h"

#include <AL/alc.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

class cOAL_Device
{
public:
    // Opens the device and makes the context and sources; false when any of it fails.
    bool Open(const cOAL_Init_Params& params);
    // Frees the sources and the context and closes the device. The caller has joined the thread.
    void Close();
    // Refills the rings of playing streams and restarts one that ran dry. Under the layer's lock.
    void UpdateStreams();

    cOAL_Init_Params Params;
    ALCdevice* PDevice = nullptr;
    ALCcontext* PContext = nullptr;
    cOAL_SourceManager SourceManager;
    std::set<cOAL_Sample*> Samples; // loaded while this device was open
    std::set<cOAL_Stream*> Streams;
    std::vector<char> Scratch; // decoding room of the updater
    std::thread Updater;
    bool BStopUpdater = false;    // under the layer's lock
    std::condition_variable Wake; // ends the updater's wait early at close
};
