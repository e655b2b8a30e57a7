// The sound layer's calls: one OpenAL device with a fixed set of sources, effects decoded from memory and
// tunes streamed from files.
#include "OAL_Funcs.h"

#include "cOAL_Device.h"
#include "cOAL_Sample.h"
#include "cOAL_Stream.h"

#include <algorithm>
#include <chrono>

namespace
{
// Made on first use and never destroyed, so the game's sound service may close the device
// from its own static destructor, whatever the order of destruction.
struct Layer
{
    std::mutex Lock;                // guards everything below and every OpenAL call of the layer
    cOAL_Device* PDevice = nullptr; // null while closed
};

Layer& TheLayer()
{
    static Layer* layer = new Layer;
    return *layer;
}

using Guard = std::lock_guard<std::mutex>;

// The caller must hold the layer's lock, and keep it for as long as it uses the result. A closed
// device gives null just as a stale handle does, so callers need one test.
cOAL_Source* FindSource(Layer& layer, int handle)
{
    return layer.PDevice ? layer.PDevice->SourceManager.Find(handle) : nullptr;
}

// Runs on the updater thread. The device pointer stays valid throughout because OAL_Close joins
// this thread before deleting the device.
void UpdaterLoop(Layer* layer, cOAL_Device* device)
{
    // A rate of 10 gives 100 ms; zero or a negative rate counts as 1, which avoids dividing by
    // zero and gives 1000 ms.
    const auto period = std::chrono::milliseconds(1000 / std::max(1, device->Params.UpdateFrequency));
    std::unique_lock<std::mutex> lock(layer->Lock);
    while (!device->BStopUpdater)
    {
        // The wait releases the lock while it sleeps, so other calls get through, and holds it
        // again on return. The predicate ends the wait early on a stop and ignores spurious wakes.
        device->Wake.wait_for(lock, period, [device] { return device->BStopUpdater; });
        if (device->BStopUpdater) break;
        device->UpdateStreams();
    }
}

// Starts a play on a chosen source; the caller has set what it plays.
int Start(cOAL_SourceManager& manager, cOAL_Source& source, float gain, bool startPaused)
{
    // OpenAL rejects a negative gain, so it is raised to 0. A source started paused is never
    // played here; BHeld marks it so that OAL_Source_SetPaused knows to start it later.
    alSourcef(source.Id, AL_GAIN, std::max(0.0f, gain));
    if (startPaused)
        source.BHeld = true;
    else
        alSourcePlay(source.Id);
    return manager.HandleOf(source);
}
} // namespace

bool OAL_Init(cOAL_Init_Params& params)
{
    // Closes a device left open by an earlier call. It must come before the guard, since OAL_Close
    // takes the same non-recursive mutex.
    OAL_Close();
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    auto* device = new cOAL_Device;
    if (!device->Open(params))
    {
        delete device;
        return false;
    }
    // A ring needs at least two buffers, one to play while another is refilled. A request for 1
    // becomes 2 and a request for 20 becomes 8.
    device->Params.StreamBufferCount = std::clamp(params.StreamBufferCount, 2, 8);
    device->Params.StreamBufferSize = std::max(4096, params.StreamBufferSize);
    layer.PDevice = device;
    // The thread starts while the lock is still held, so it waits at its first lock until this
    // function has returned.
    if (params.UseThread) device->Updater = std::thread(UpdaterLoop, &layer, device);
    return true;
}

void OAL_Close()
{
    Layer& layer = TheLayer();
    cOAL_Device* device;
    {
        Guard guard(layer.Lock);
        device = layer.PDevice;
        if (!device) return;
        // Set under the lock, so the updater cannot test the flag, miss the change and then sleep
        // through the notification.
        device->BStopUpdater = true;
    }
    device->Wake.notify_all();
    // The lock must be free here: the updater needs it back to wake and leave its loop, and
    // joining while holding it would deadlock. A device opened without the thread has nothing to
    // join.
    if (device->Updater.joinable()) device->Updater.join();
    Guard guard(layer.Lock);
    device->Close();
    delete device;
    layer.PDevice = nullptr;
}

void OAL_Update()
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (layer.PDevice) layer.PDevice->UpdateStreams();
}

int OAL_Info_GetMajorVersion()
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    ALCint value = 0;
    if (layer.PDevice) alcGetIntegerv(layer.PDevice->PDevice, ALC_MAJOR_VERSION, 1, &value);
    return value;
}

int OAL_Info_GetMinorVersion()
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    ALCint value = 0;
    if (layer.PDevice) alcGetIntegerv(layer.PDevice->PDevice, ALC_MINOR_VERSION, 1, &value);
    return value;
}

std::string OAL_Info_GetDeviceName()
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (!layer.PDevice) return std::string();
    const ALCchar* name = alcGetString(layer.PDevice->PDevice, ALC_DEVICE_SPECIFIER);
    // A std::string cannot be built from a null pointer, so a missing name becomes an empty
    // string.
    return name ? name : "";
}

std::string OAL_Info_GetVendorName()
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (!layer.PDevice) return std::string();
    const ALchar* vendor = alGetString(AL_VENDOR);
    return vendor ? vendor : "";
}

int OAL_Info_GetNumSources()
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    return layer.PDevice ? int(layer.PDevice->SourceManager.Sources.size()) : 0;
}

void OAL_Listener_SetMasterVolume(float volume)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (layer.PDevice) alListenerf(AL_GAIN, std::max(0.0f, volume));
}

void OAL_Listener_SetAttributes(const float* position, const float* velocity, const float* forward,
                                const float* up)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (!layer.PDevice) return;
    if (position) alListenerfv(AL_POSITION, position);
    if (velocity) alListenerfv(AL_VELOCITY, velocity);
    // OpenAL takes the orientation as six floats, forward then up, so one vector given without the
    // other is ignored.
    if (forward && up)
    {
        const ALfloat orientation[6] = {forward[0], forward[1], forward[2], up[0], up[1], up[2]};
        alListenerfv(AL_ORIENTATION, orientation);
    }
}

// Checks for the device twice: first to spare a useless decode, then again because another thread
// may have closed it while the lock was free.
cOAL_Sample* OAL_Sample_LoadFromBuffer(const void* data, unsigned long size, eOAL_SampleFormat format)
{
    Layer& layer = TheLayer();
    {
        Guard guard(layer.Lock);
        if (!layer.PDevice) return nullptr;
    }
    // Decoding needs no lock: other plays go on meanwhile.
    OAL_PCM pcm;
    if (!OAL_ReadSample(data, size, format, pcm)) return nullptr;
    Guard guard(layer.Lock);
    if (!layer.PDevice) return nullptr;
    ALenum alFormat = pcm.Channels == 2 ? (pcm.BitsPerSample == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8)
                                        : (pcm.BitsPerSample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8);
    // Clears any error left by earlier calls, so the test below reports on the buffer calls alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the data, so the decoded bytes may go when this function returns.
    alBufferData(buffer, alFormat, pcm.Data.data(), ALsizei(pcm.Data.size()), pcm.Frequency);
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    auto* sample = new cOAL_Sample;
    sample->Buffer = buffer;
    sample->Channels = pcm.Channels;
    sample->Frequency = pcm.Frequency;
    // Bytes per frame across all channels: 16-bit stereo takes 2 * 2 = 4, so 176400 bytes are
    // 44100 frames, which last 1 second at 44100 Hz.
    const size_t frame = size_t(pcm.Channels) * size_t(pcm.BitsPerSample / 8);
    sample->Seconds = float(double(pcm.Data.size() / frame) / pcm.Frequency);
    layer.PDevice->Samples.insert(sample);
    return sample;
}

void OAL_Sample_Unload(cOAL_Sample* sample)
{
    if (!sample) return;
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    // The erase finds nothing when the sample's device has been closed, even if another has been
    // opened since. The OpenAL buffer is then left alone and just the object is deleted.
    if (layer.PDevice && layer.PDevice->Samples.erase(sample))
    {
        // Sources must let go first, as OpenAL refuses to delete a buffer that is still attached
        // to one.
        for (cOAL_Source& source : layer.PDevice->SourceManager.Sources)
            if (source.PSample == sample) layer.PDevice->SourceManager.Stop(source);
        alDeleteBuffers(1, &sample->Buffer);
    }
    delete sample;
}

int OAL_Sample_Play(int source, cOAL_Sample* sample, float gain, bool startPaused, int priority)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (!layer.PDevice || !sample || !sample->Buffer) return -1;
    cOAL_SourceManager& manager = layer.PDevice->SourceManager;
    cOAL_Source* chosen = manager.Acquire(source, priority);
    if (!chosen) return -1;
    // Sources are reused, and the last play may have left looping switched on.
    alSourcei(chosen->Id, AL_LOOPING, AL_FALSE);
    alSourcei(chosen->Id, AL_BUFFER, ALint(sample->Buffer));
    chosen->PSample = sample;
    return Start(manager, *chosen, gain, startPaused);
}

cOAL_Stream* OAL_Stream_Load(const std::string& path, eOAL_SampleFormat format)
{
    Layer& layer = TheLayer();
    {
        Guard guard(layer.Lock);
        if (!layer.PDevice) return nullptr;
    }
    auto* stream = new cOAL_Stream;
    // Opening touches the file, so it runs outside the lock and does not hold up other plays; the
    // device is therefore checked again afterwards.
    if (!stream->Open(path, format))
    {
        delete stream;
        return nullptr;
    }
    Guard guard(layer.Lock);
    if (!layer.PDevice)
    {
        delete stream;
        return nullptr;
    }
    // These are the limited values from OAL_Init, not the caller's raw request. The stream keeps
    // its own copy, which also tells OAL_Stream_Unload how many buffers to delete.
    stream->BufferCount = layer.PDevice->Params.StreamBufferCount;
    stream->BufferBytes = layer.PDevice->Params.StreamBufferSize;
    alGenBuffers(stream->BufferCount, stream->Buffers);
    layer.PDevice->Streams.insert(stream);
    return stream;
}

void OAL_Stream_Unload(cOAL_Stream* stream)
{
    if (!stream) return;
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (layer.PDevice && layer.PDevice->Streams.erase(stream))
    {
        cOAL_SourceManager& manager = layer.PDevice->SourceManager;
        // A negative Source means the tune is on no source. Otherwise it is an index into Sources,
        // and that source is stopped before its queued buffers are deleted.
        if (stream->Source >= 0) manager.Stop(manager.Sources[size_t(stream->Source)]);
        alDeleteBuffers(stream->BufferCount, stream->Buffers);
    }
    delete stream;
}

int OAL_Stream_Play(int source, cOAL_Stream* stream, float gain, bool startPaused)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (!layer.PDevice || !stream || !stream->Buffers[0]) return -1;
    cOAL_SourceManager& manager = layer.PDevice->SourceManager;
    // A stream has one read position and one ring of buffers, so an earlier play of it ends before
    // they are used again.
    if (stream->Source >= 0) manager.Stop(manager.Sources[size_t(stream->Source)]);
    cOAL_Source* chosen = manager.Acquire(source, cOAL_SourceManager::kStreamPriority);
    if (!chosen) return -1;
    alSourcei(chosen->Id, AL_LOOPING, AL_FALSE); // the stream loops itself, the source never
    stream->BLoop = false;                       // each play plays once unless told to loop
    stream->Rewind();
    int queued = 0;
    // Fills the ring before starting. With the defaults that is up to 4 * 66560 = 266240 bytes,
    // about 1.5 seconds of 16-bit stereo at 44100 Hz, against ten refills a second. A buffer that
    // gets no data is not queued.
    for (int i = 0; i < stream->BufferCount; ++i)
        if (stream->Fill(stream->Buffers[i], layer.PDevice->Scratch))
        {
            alSourceQueueBuffers(chosen->Id, 1, &stream->Buffers[i]);
            ++queued;
        }
    if (queued == 0) return -1; // the source stays free
    // The link goes both ways: the source's side lets OAL_Source_SetLoop reach the tune, and the
    // stream's side lets unloading or replaying it stop the right source. Both are set only once
    // something is queued.
    chosen->PStream = stream;
    stream->Source = chosen->Index;
    return Start(manager, *chosen, gain, startPaused);
}

void OAL_Source_Stop(int source)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (cOAL_Source* s = FindSource(layer, source)) layer.PDevice->SourceManager.Stop(*s);
}

void OAL_Source_SetGain(int source, float gain)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (cOAL_Source* s = FindSource(layer, source)) alSourcef(s->Id, AL_GAIN, std::max(0.0f, gain));
}

void OAL_Source_SetPaused(int source, bool paused)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    cOAL_Source* s = FindSource(layer, source);
    if (!s) return;
    if (paused)
    {
        ALint state = AL_STOPPED;
        alGetSourcei(s->Id, AL_SOURCE_STATE, &state);
        // Just a playing source is paused. One that is held has not started and keeps BHeld, and
        // one that has finished stays finished.
        if (state == AL_PLAYING) alSourcePause(s->Id);
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(s->Id, AL_SOURCE_STATE, &state);
    // Playing a source that is already playing would restart it from the beginning, and a finished
    // one would sound again, so only held or paused sources are started.
    if (s->BHeld || state == AL_PAUSED) alSourcePlay(s->Id);
    s->BHeld = false;
}

void OAL_Source_SetLoop(int source, bool loop)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    cOAL_Source* s = FindSource(layer, source);
    if (!s) return;
    // With AL_LOOPING set, OpenAL would repeat the queued buffers and never release them for
    // refilling, so a tune's loop is a flag on the stream.
    if (s->PStream)
        s->PStream->BLoop = loop;
    else
        alSourcei(s->Id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OAL_Source_SetPosition(int source, const float* position)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (cOAL_Source* s = FindSource(layer, source); s && position) alSourcefv(s->Id, AL_POSITION, position);
}

void OAL_Source_SetMinMaxDistance(int source, float minimum, float maximum)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    if (cOAL_Source* s = FindSource(layer, source))
    {
        alSourcef(s->Id, AL_REFERENCE_DISTANCE, minimum);
        alSourcef(s->Id, AL_MAX_DISTANCE, maximum);
    }
}

bool OAL_Source_IsPlaying(int source)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    cOAL_Source* s = FindSource(layer, source);
    // A found source implies an open device, so PDevice is not null when it is used here.
    return s && layer.PDevice->SourceManager.IsPlaying(*s);
}

float OAL_Source_GetGain(int source)
{
    Layer& layer = TheLayer();
    Guard guard(layer.Lock);
    // Stays 0 when no source is found. Gains are limited when set, so a play given -0.5 also reads
    // back as 0.
    ALfloat gain = 0.0f;
    if (cOAL_Source* s = FindSource(layer, source)) alGetSourcef(s->Id, AL_GAIN, &gain);
    return gain;
}
