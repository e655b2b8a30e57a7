// A tune streamed from its file: decoded a buffer at a time while it plays, so it is never held whole.
#include "cOAL_Stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

cOAL_Stream::~cOAL_Stream()
{
    if (PVorbis)
    {
        ov_clear(PVorbis); // closes PFile
        delete PVorbis;
    }
    else if (PFile)
        std::fclose(PFile);
}

bool cOAL_Stream::Open(const std::string& path, eOAL_SampleFormat format)
{
    Path = path;
    PFile = std::fopen(path.c_str(), "rb");
    if (!PFile) return false;
    if (format == eOAL_SampleFormat_Detect)
    {
        char head[12] = {};
        const size_t got = std::fread(head, 1, sizeof head, PFile);
        std::rewind(PFile);
        format = OAL_DetectFormat(head, got);
    }
    if (format == eOAL_SampleFormat_Wav)
    {
        // Read whole: a WAVE tune is small enough, and the reader checks it as it does effects.
        std::vector<uint8_t> bytes;
        char chunk[65536];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, PFile)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(PFile);
        PFile = nullptr;
        if (!OAL_ReadWave(bytes.data(), bytes.size(), Memory)) return false;
        if (Memory.BitsPerSample != 16)
        {
            // Widened once, so every buffer of the ring has one layout.
            std::vector<uint8_t> wide(Memory.Data.size() * 2);
            for (size_t i = 0; i < Memory.Data.size(); ++i)
            {
                const int16_t v = int16_t((int(Memory.Data[i]) - 128) << 8);
                std::memcpy(&wide[i * 2], &v, 2);
            }
            Memory.Data.swap(wide);
            Memory.BitsPerSample = 16;
        }
        Channels = Memory.Channels;
        Frequency = Memory.Frequency;
        return true;
    }
    if (format != eOAL_SampleFormat_Ogg) return false;
    PVorbis = new OggVorbis_File;
    if (ov_open_callbacks(PFile, PVorbis, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0)
    {
        delete PVorbis; // ov_open failed: the file is still ours to close
        PVorbis = nullptr;
        return false;
    }
    PFile = nullptr; // vorbisfile owns it now
    const vorbis_info* info = ov_info(PVorbis, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) return false;
    Channels = info->channels;
    Frequency = int(info->rate);
    return true;
}

void cOAL_Stream::Rewind()
{
    BEnded = false;
    MemoryPosition = 0;
    if (PVorbis) ov_pcm_seek(PVorbis, 0);
}

bool cOAL_Stream::Fill(ALuint buffer, std::vector<char>& scratch)
{
    if (!buffer) return false;
    if (BEnded)
    {
        // Told to loop after its end was reached: it goes on from the top.
        if (!BLoop) return false;
        BEnded = false;
    }
    const size_t frame = size_t(Channels) * 2;
    const size_t want = std::max(frame, size_t(BufferBytes) / frame * frame);
    scratch.resize(want);
    size_t have = 0;
    bool restarted = false; // a file that gives nothing even from its top must not spin
    bool broken = false;    // a decoding error ends the tune, looping or not
    while (have < want)
    {
        long got = 0;
        if (PVorbis)
        {
            int section = 0;
            got = ov_read(PVorbis, scratch.data() + have, int(want - have), 0, 2, 1, &section);
            if (got == OV_HOLE) continue;
            if (got < 0)
            {
                got = 0;
                broken = true;
            }
        }
        else
        {
            const size_t left = Memory.Data.size() - MemoryPosition;
            got = long(std::min(left, want - have));
            std::memcpy(scratch.data() + have, Memory.Data.data() + MemoryPosition, size_t(got));
            MemoryPosition += size_t(got);
        }
        if (got > 0)
        {
            have += size_t(got);
            restarted = false;
            continue;
        }
        if (!BLoop || restarted || broken) break;
        MemoryPosition = 0;
        if (PVorbis && ov_pcm_seek(PVorbis, 0) != 0) break;
        restarted = true;
    }
    have = have / frame * frame;
    if (have == 0)
    {
        BEnded = true;
        return false;
    }
    alBufferData(buffer, Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch.data(), ALsizei(have),
                 Frequency);
    return true;
}
