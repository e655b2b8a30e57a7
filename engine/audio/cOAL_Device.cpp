// The open OpenAL device and context, its sources, and the updater thread that keeps tunes fed.
#include "cOAL_Device.h"

#include "cOAL_Sample.h"
#include "cOAL_Stream.h"

bool cOAL_Device::Open(const cOAL_Init_Params& params)
{
    Params = params;
    PDevice = alcOpenDevice(params.DeviceName.empty() ? nullptr : params.DeviceName.c_str());
    if (!PDevice) return false;
    ALCint major = 0, minor = 0;
    alcGetIntegerv(PDevice, ALC_MAJOR_VERSION, 1, &major);
    alcGetIntegerv(PDevice, ALC_MINOR_VERSION, 1, &minor);
    const ALCint attributes[] = {ALC_FREQUENCY, params.OutputFrequency, ALC_MONO_SOURCES,
                                 params.NumSourcesHint, 0};
    // Compares versions as one number, so 1.1 counts as 101. A device below the wanted version
    // gets no context and takes the failure path below.
    if (major * 100 + minor >= params.MajorVersion * 100 + params.MinorVersion)
        PContext = alcCreateContext(PDevice, attributes);
    if (!PContext || !alcMakeContextCurrent(PContext))
    {
        // Close copes with a half-made device: without a context it skips the OpenAL calls and
        // only closes the device.
        Close();
        return false;
    }
    if (SourceManager.Create(params.NumSourcesHint, params.VoiceManagement) == 0)
    {
        Close();
        return false;
    }
    return true;
}

void cOAL_Device::Close()
{
    if (PContext)
    {
        // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
        // source.
        SourceManager.Destroy();
        // What the caller still holds turns silent: its buffers go with the device.
        for (cOAL_Sample* sample : Samples)
        {
            alDeleteBuffers(1, &sample->Buffer);
            sample->Buffer = 0;
        }
        for (cOAL_Stream* stream : Streams)
        {
            alDeleteBuffers(stream->BufferCount, stream->Buffers);
            for (ALuint& buffer : stream->Buffers)
                buffer = 0;
            stream->Source = -1;
        }
        // A context has to stop being current before it is destroyed, and the device closes only
        // after its context is gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(PContext);
        PContext = nullptr;
    }
    Samples.clear();
    Streams.clear();
    if (PDevice) alcCloseDevice(PDevice);
    PDevice = nullptr;
}

void cOAL_Device::UpdateStreams()
{
    for (cOAL_Source& source : SourceManager.Sources)
    {
        cOAL_Stream* stream = source.PStream;
        // A held source may still read AL_STOPPED from an earlier play, and the restart below
        // would start it before its unpause.
        if (!stream || source.BHeld) continue;
        ALint processed = 0;
        alGetSourcei(source.Id, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source.Id, 1, &buffer);
            // A buffer that gets no frames stays out of the queue, so at the tune's end the queue
            // shrinks to zero.
            if (stream->Fill(buffer, Scratch)) alSourceQueueBuffers(source.Id, 1, &buffer);
        }
        ALint state = AL_STOPPED, queued = 0;
        alGetSourcei(source.Id, AL_SOURCE_STATE, &state);
        alGetSourcei(source.Id, AL_BUFFERS_QUEUED, &queued);
        // A paused source reads AL_PAUSED, so it is refilled but not restarted.
        if (state == AL_STOPPED)
        {
            if (queued > 0)
                alSourcePlay(source.Id); // ran dry before this refill: go on with what is queued
            else
                stream->BEnded = true; // the last buffer has sounded
        }
    }
}
