// A tune streamed from its file: decoded a buffer at a time while it plays, so it is never held whole.
#pragma once

/*
 * Made by OAL_Stream_Load from a path (Ogg Vorbis decoded as it plays; a WAVE file is read
 * whole and fed from memory), freed by OAL_Stream_Unload. A stream plays on one source at a
 * time through a small ring of OpenAL buffers that the layer's updater thread refills; at the
 * end of the file it starts again from the top when looping, else the play ends once the last
 * buffer has sounded. Touched only under the layer's lock.
 */

#include "OAL_SampleReader.h"

#include <AL/al.h>

#include <cstdio>
#include <string>
#include <vector>

struct OggVorbis_File;

class cOAL_Stream
{
public:
    ~cOAL_Stream();

    // Opens the file and checks it decodes; false when it cannot be streamed.
    bool Open(const std::string& path, eOAL_SampleFormat format);
    // Back to the first frame.
    void Rewind();
    // Decodes up to one buffer's bytes into `buffer`; false when the file has nothing more to give
    // (at its end without looping, or after a decoding error).
    bool Fill(ALuint buffer, std::vector<char>& scratch);

    std::string Path;
    OggVorbis_File* PVorbis = nullptr; // owned; null for a stream fed from memory
    FILE* PFile = nullptr;             // the Ogg file, owned through PVorbis
    OAL_PCM Memory;                    // a WAVE file's frames
    size_t MemoryPosition = 0;         // next byte of Memory to queue
    int Channels = 0;
    int Frequency = 0;
    ALuint Buffers[8] = {}; // the ring, made when the stream loads; 0 once the device closed
    int BufferCount = 0;    // as the device was opened with (4)
    int BufferBytes = 0;    // bytes per buffer (66560)
    bool BLoop = false;     // start again at the end of the file
    bool BEnded = false;    // the decoder has given its last frames for this play
    int Source = -1;        // index of the source it plays on, -1 when none
};
