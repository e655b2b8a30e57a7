// The layer's fixed set of sources: hands one to each play by handle and takes voices back by priority and
// age.
#pragma once

/*
 * A handle names one play: the source's index in the low bits and the play's serial above
 * them, so a handle kept after its sound ended or its source was given to another play is
 * stale and every call with it does nothing. A play asks for any free source (-3) or for the
 * source of an earlier handle (the music reuses its source from tune to tune). With voice
 * management on, a play that finds every source busy takes the one of lowest priority not
 * above its own, the oldest among equals; otherwise it fails with -1.
 *
 * A source counts as playing while it sounds, while it is paused, and while it was started
 * paused and waits to be unpaused. Touched only under the layer's lock.
 */

#include "cOAL_Source.h"

#include <vector>

class cOAL_SourceManager
{
public:
    static constexpr int kSlots = 64; // handle = serial * kSlots + index
    static constexpr int kAnySource = -3;
    static constexpr int kStreamPriority = 1 << 20; // no effect takes a playing tune's source

    // Makes up to `count` sources (fewer when the device has no more); returns how many.
    int Create(int count, bool voiceManagement);
    void Destroy();

    // The source of a live handle, or null when the handle is invalid or stale.
    cOAL_Source* Find(int handle);
    // A source for a new play (see above); null when none may be had. Stops what the chosen
    // source played and gives it a new serial.
    cOAL_Source* Acquire(int request, int priority);
    int HandleOf(const cOAL_Source& source) const { return source.Serial * kSlots + source.Index; }

    bool IsPlaying(const cOAL_Source& source) const;
    // Silences the source and detaches what it played.
    void Stop(cOAL_Source& source);

    std::vector<cOAL_Source> Sources;
    bool BVoiceManagement = true;
    int NextSerial = 1;
    uint64_t NextAge = 1;
};
