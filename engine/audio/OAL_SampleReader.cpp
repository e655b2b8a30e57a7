// Turns a sound file held in memory into PCM frames: Ogg Vorbis through libvorbisfile, RIFF WAVE through our
// own reader.
#include "OAL_SampleReader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kMaxFrequency = 192000; // above this no file of ours, nor any sound card, goes

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// A read position over the caller's bytes for vorbisfile's callbacks.
struct MemoryFile
{
    const uint8_t* Data;
    size_t Size;
    size_t Position;
};

size_t MemoryRead(void* ptr, size_t size, size_t count, void* source)
{
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (file.Size - file.Position) / size);
    std::memcpy(ptr, file.Data + file.Position, items * size);
    file.Position += items * size;
    return items;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence)
{
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(file.Position)
                                            : ogg_int64_t(file.Size);
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(file.Size)) return -1;
    file.Position = size_t(to);
    return 0;
}

long MemoryTell(void* source)
{
    return long(static_cast<MemoryFile*>(source)->Position);
}
} // namespace

eOAL_SampleFormat OAL_DetectFormat(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes) return eOAL_SampleFormat_Unknown;
    if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) return eOAL_SampleFormat_Ogg;
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
        return eOAL_SampleFormat_Wav;
    return eOAL_SampleFormat_Unknown;
}

namespace
{
bool ParseWave(const void* data, size_t size, OAL_PCM& out)
{
    if (OAL_DetectFormat(data, size) != eOAL_SampleFormat_Wav) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The RIFF size may claim less than the file (trailing bytes are ignored) but not more.
    const uint64_t riffEnd = uint64_t(Le32(bytes + 4)) + 8;
    const size_t end = size_t(std::min<uint64_t>(riffEnd, size));
    size_t at = 12;
    bool haveFormat = false;
    int blockAlign = 0;
    while (end >= at + 8) // a RIFF size below the header's own leaves no chunk at all
    {
        const uint8_t* chunk = bytes + at;
        const uint32_t length = Le32(chunk + 4);
        if (length > end - at - 8) return false; // the chunk runs past the file
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (length < 16) return false;
            const int tag = Le16(body);
            const int channels = Le16(body + 2);
            const uint32_t frequency = Le32(body + 4);
            blockAlign = Le16(body + 12);
            const int bits = Le16(body + 14);
            if (tag != 1) return false; // integer PCM only
            if (channels < 1 || channels > 2) return false;
            if (bits != 8 && bits != 16) return false;
            if (frequency == 0 || frequency > uint32_t(kMaxFrequency)) return false;
            if (blockAlign != channels * bits / 8) return false;
            out.Channels = channels;
            out.BitsPerSample = bits;
            out.Frequency = int(frequency);
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat) return false; // the layout of the frames is not known yet
            const size_t frames = length / size_t(blockAlign);
            if (frames == 0 || frames * size_t(blockAlign) > kOAL_MaxDecodedBytes) return false;
            out.Data.assign(body, body + frames * size_t(blockAlign));
            return true;
        }
        // Chunks are padded to an even length.
        const size_t padded = size_t(length) + (length & 1u);
        if (padded > end - at - 8) break;
        at += 8 + padded;
    }
    return false;
}
} // namespace

bool OAL_ReadWave(const void* data, size_t size, OAL_PCM& out)
{
    out = OAL_PCM();
    if (ParseWave(data, size, out)) return true;
    out = OAL_PCM();
    return false;
}

bool OAL_ReadOgg(const void* data, size_t size, OAL_PCM& out)
{
    out = OAL_PCM();
    if (OAL_DetectFormat(data, size) != eOAL_SampleFormat_Ogg) return false;
    MemoryFile file{static_cast<const uint8_t*>(data), size, 0};
    const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
    bool ok = false;
    const vorbis_info* info = ov_info(&vf, -1);
    if (info && info->channels >= 1 && info->channels <= 2 && info->rate > 0 && info->rate <= kMaxFrequency)
    {
        out.Channels = info->channels;
        out.BitsPerSample = 16;
        out.Frequency = int(info->rate);
        char buffer[16384];
        int section = 0;
        ok = true;
        for (;;)
        {
            const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
            if (got == OV_HOLE) continue; // a gap in the stream: decoding goes on after it
            if (got < 0)
            {
                ok = false;
                break;
            }
            if (got == 0) break;
            // A chained file may change its layout part-way; we keep only files of one layout.
            const vorbis_info* now = ov_info(&vf, section);
            if (!now || now->channels != out.Channels || now->rate != out.Frequency ||
                out.Data.size() + size_t(got) > kOAL_MaxDecodedBytes)
            {
                ok = false;
                break;
            }
            out.Data.insert(out.Data.end(), buffer, buffer + got);
        }
        const size_t frame = size_t(out.Channels) * 2;
        out.Data.resize(out.Data.size() / frame * frame);
        if (out.Data.empty()) ok = false;
    }
    ov_clear(&vf);
    if (!ok) out = OAL_PCM();
    return ok;
}

bool OAL_ReadSample(const void* data, size_t size, eOAL_SampleFormat format, OAL_PCM& out)
{
    if (format == eOAL_SampleFormat_Detect) format = OAL_DetectFormat(data, size);
    switch (format)
    {
    case eOAL_SampleFormat_Ogg:
        return OAL_ReadOgg(data, size, out);
    case eOAL_SampleFormat_Wav:
        return OAL_ReadWave(data, size, out);
    default:
        out = OAL_PCM();
        return false;
    }
}
