// A tune streamed from its file: decoded a buffer at a time while it plays, so it is never held whole.
#include "cOAL_Stream.h"

#include "OAL_Funcs.h"

#include <vorbis/vorbisfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace
{
// The layer stands alone, below the file layer's openers, so it guards its one open itself:
// opened without blocking, then refused unless a regular file within the bound.
FILE* OpenTuneFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kOAL_MaxTuneBytes)
    {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

// vorbisfile's read, within the stream's budget: past it the file seems to end.
size_t ReadTune(void* ptr, size_t size, size_t count, void* source)
{
    auto* stream = static_cast<cOAL_Stream*>(source);
    if (size == 0) return 0;
    const size_t items = std::fread(ptr, size, std::min(count, stream->ReadBudget / size), stream->PFile);
    stream->ReadBudget -= items * size;
    return items;
}
} // namespace

cOAL_Stream::~cOAL_Stream()
{
    if (PVorbis)
    {
        ov_clear(PVorbis);
        delete PVorbis;
    }
    if (PFile) std::fclose(PFile);
}

bool cOAL_Stream::Open(const std::string& path, eOAL_SampleFormat format)
{
    Path = path;
    PFile = OpenTuneFile(path);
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
        // A file that grew past the bound since it opened is cut there, and refused.
        std::vector<uint8_t> bytes;
        char chunk[65536];
        size_t got;
        while (bytes.size() <= size_t(kOAL_MaxTuneBytes) &&
               (got = std::fread(chunk, 1, sizeof chunk, PFile)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(PFile);
        PFile = nullptr;
        if (bytes.size() > size_t(kOAL_MaxTuneBytes) || !OAL_ReadWave(bytes.data(), bytes.size(), Memory))
            return false;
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
    if (format != eOAL_SampleFormat_Ogg || !OpenVorbis()) return false;
    const vorbis_info* info = ov_info(PVorbis, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) return false;
    Channels = info->channels;
    Frequency = int(info->rate);
    return true;
}

bool cOAL_Stream::OpenVorbis()
{
    // No seek and no tell: vorbisfile takes the file for a stream and reads only its headers.
    const ov_callbacks callbacks{ReadTune, nullptr, nullptr, nullptr};
    ReadBudget = kMaxReadWithoutSound;
    PVorbis = new OggVorbis_File;
    if (ov_open_callbacks(this, PVorbis, nullptr, 0, callbacks) != 0)
    {
        delete PVorbis; // a failed open has cleared it already
        PVorbis = nullptr;
        return false;
    }
    BAtStart = true;
    return true;
}

void cOAL_Stream::Rewind()
{
    BEnded = false;
    Restart();
}

bool cOAL_Stream::Restart()
{
    MemoryPosition = 0;
    if (!PFile) return true; // fed from memory
    if (PVorbis && BAtStart) return true;
    if (PVorbis)
    {
        ov_clear(PVorbis); // the file stays open: the callbacks close nothing
        delete PVorbis;
        PVorbis = nullptr;
    }
    return std::fseek(PFile, 0, SEEK_SET) == 0 && OpenVorbis();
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
            BAtStart = false;
            ReadBudget = kMaxReadWithoutSound;
            got = ov_read(PVorbis, scratch.data() + have, int(want - have), 0, 2, 1, &section);
            if (got == OV_HOLE) continue;
            if (got < 0)
            {
                got = 0;
                broken = true;
            }
        }
        else if (PFile)
            broken = true; // the file no longer opened at a restart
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
        if (!BLoop || restarted || broken || !Restart()) break;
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
