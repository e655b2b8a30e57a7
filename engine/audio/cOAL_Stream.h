// A tune streamed from its file: decoded a buffer at a time while it plays, so it is never held whole.
#pragma once

/*
 * Made by OAL_Stream_Load from a path (Ogg Vorbis decoded as it plays; a WAVE file is read
 * whole and fed from memory), freed by OAL_Stream_Unload. Only a regular file of at most
 * kOAL_MaxTuneBytes opens, so a FIFO or a device never blocks the caller and a file of GBs is
 * refused from its size. The Ogg decoder reads the file as a stream that cannot seek: opening
 * reads the headers only, never the whole file (a seekable open looks for the last page from
 * the end, in a time that grows with the square of any junk after it), and a rewind opens the
 * file again from its top. The decoder never reads more than kMaxReadWithoutSound without
 * giving sound, so junk after a tune's last page ends the tune there, in a moment. A stream plays on one
 * source at a time through a small ring of OpenAL buffers that the layer's updater thread refills; at the end
 * of the file it starts again from the top when looping, else the play ends once the last buffer has sounded.
 * Touched only under the layer's lock.
 */

#include "OAL_SampleReader.h"

#include <AL/al.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct OggVorbis_File;

class cOAL_Stream
{
public:
    ~cOAL_Stream();

    // The most the decoder may read to find a tune's headers, or the next sound: our tunes'
    // headers take a few kilobytes, an Ogg page at most 64 KiB.
    static constexpr size_t kMaxReadWithoutSound = 1024 * 1024;

    // Opens the file and checks it decodes; false when it cannot be streamed.
    bool Open(const std::string& path, eOAL_SampleFormat format);
    // Back to the first frame.
    void Rewind();
    // Back to the top of the file for another pass; false when it no longer decodes.
    bool Restart();
    // Decodes up to one buffer's bytes into `buffer`; false when the file has nothing more to give
    // (at its end without looping, or after a decoding error).
    bool Fill(ALuint buffer, std::vector<char>& scratch);

    std::string Path;
    OggVorbis_File* PVorbis = nullptr; // owned; null for a stream fed from memory or broken
    FILE* PFile = nullptr;             // the Ogg file, owned; null for a stream fed from memory
    size_t ReadBudget = 0;             // bytes the decoder may still read before it gives sound
    bool BAtStart = true;              // nothing decoded since the decoder opened at the top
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

private:
    bool OpenVorbis();
};
