// The layer's fixed set of sources: hands one to each play by handle and takes voices back by priority and
// age.
#include "cOAL_SourceManager.h"

#include "cOAL_Stream.h"

#include <climits>

int cOAL_SourceManager::Create(int count, bool voiceManagement)
{
    Destroy();
    BVoiceManagement = voiceManagement;
    if (count > kSlots) count = kSlots;
    for (int i = 0; i < count; ++i)
    {
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) break; // the device has no more voices
        cOAL_Source source;
        source.Id = id;
        source.Index = i;
        Sources.push_back(source);
    }
    return int(Sources.size());
}

void cOAL_SourceManager::Destroy()
{
    for (cOAL_Source& source : Sources)
    {
        Stop(source);
        alDeleteSources(1, &source.Id);
    }
    Sources.clear();
}

cOAL_Source* cOAL_SourceManager::Find(int handle)
{
    if (handle < 0) return nullptr;
    const int index = handle % kSlots;
    if (index >= int(Sources.size())) return nullptr;
    cOAL_Source& source = Sources[size_t(index)];
    return source.Serial == handle / kSlots ? &source : nullptr;
}

bool cOAL_SourceManager::IsPlaying(const cOAL_Source& source) const
{
    if (source.BHeld) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source.Id, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) return true;
    // A tune whose buffers ran dry before the updater refilled them is stopped by OpenAL but not
    // over: the updater starts it again.
    return state == AL_STOPPED && source.PStream && !source.PStream->BEnded;
}

void cOAL_SourceManager::Stop(cOAL_Source& source)
{
    alSourceStop(source.Id);
    alSourcei(source.Id, AL_BUFFER, 0); // also unqueues a stream's ring
    source.BHeld = false;
    source.PSample = nullptr;
    if (source.PStream)
    {
        source.PStream->Source = -1;
        source.PStream = nullptr;
    }
}

cOAL_Source* cOAL_SourceManager::Acquire(int request, int priority)
{
    cOAL_Source* chosen = nullptr;
    if (request >= 0)
    {
        const int index = request % kSlots;
        if (index < int(Sources.size())) chosen = &Sources[size_t(index)];
    }
    else if (request == kAnySource)
    {
        for (cOAL_Source& source : Sources)
            if (!IsPlaying(source))
            {
                chosen = &source;
                break;
            }
        if (!chosen && BVoiceManagement)
            for (cOAL_Source& source : Sources)
            {
                if (source.Priority > priority) continue;
                if (!chosen || source.Priority < chosen->Priority ||
                    (source.Priority == chosen->Priority && source.Age < chosen->Age))
                    chosen = &source;
            }
    }
    if (!chosen) return nullptr;
    Stop(*chosen);
    chosen->Serial = NextSerial;
    NextSerial = NextSerial >= INT_MAX / kSlots - 1 ? 1 : NextSerial + 1;
    chosen->Priority = priority;
    chosen->Age = NextAge++;
    return chosen;
}
