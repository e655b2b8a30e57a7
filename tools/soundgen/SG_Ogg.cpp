// Ogg Vorbis files: encoding a finished sound, decoding a file back (the game's decoder).
#include "SG_Ogg.h"

#include "SG_Dsp.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <filesystem>

namespace
{
// FNV-1a of the file name: a fixed serial per file.
int SerialOf(std::string const& path)
{
    // Only the last path component is hashed, so building into another folder gives the same
    // serial.
    std::string name = std::filesystem::path(path).filename().string();
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Clearing the top bit keeps the serial non-negative as an int.
    return static_cast<int>(h & 0x7fffffff);
}

bool WritePage(std::FILE* file, ogg_page const& page)
{
    return std::fwrite(page.header, 1, page.header_len, file) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
}
} // namespace

bool SG_WriteOgg(std::string const& path, SG_Buffer const& sound, float quality)
{
    int channels = static_cast<int>(sound.Channels());
    // Checked before the file is opened, so a sound without channels leaves an existing file
    // untouched.
    if (channels == 0) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    // If the encoder refuses these settings, the whole block below is skipped. The stream, block
    // and DSP states are then never set up, which is why they are cleared inside that block.
    bool ok = vorbis_encode_init_vbr(&info, channels, static_cast<long>(kRate), quality) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    if (ok)
    {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, SerialOf(path));
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        // Flushing forces the headers out now, so that the audio begins on a fresh page as the
        // Vorbis format requires.
        while (ok && ogg_stream_flush(&stream, &page) != 0)
            ok = WritePage(file, page);

        constexpr size_t kChunk = 4096;
        size_t frames = sound.Frames();
        // The last round writes no samples: it tells the encoder the stream has ended.
        for (size_t pos = 0; ok; pos += kChunk)
        {
            // The inner minimum stops the unsigned subtraction from wrapping once `pos` has passed
            // the end. 10000 frames give rounds of 4096, 4096, 1808 and 0.
            size_t count = std::min(kChunk, frames - std::min(pos, frames));
            if (count == 0)
            {
                vorbis_analysis_wrote(&dsp, 0); // end of stream
            }
            else
            {
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
                for (int c = 0; c < channels; ++c)
                    for (size_t i = 0; i < count; ++i)
                        buffer[c][i] = sound.channels[c][pos + i];
                vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            }
            // A chunk may yield no block or several, since the encoder holds samples back until it
            // has enough. The loop drains whatever is ready before more is written.
            while (ok && vorbis_analysis_blockout(&dsp, &block) == 1)
            {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (ok && vorbis_bitrate_flushpacket(&dsp, &packet))
                {
                    ogg_stream_packetin(&stream, &packet);
                    // Pages are written only as they fill up; the flush after the loop writes the
                    // last, partly filled one.
                    while (ok && ogg_stream_pageout(&stream, &page) != 0)
                        ok = WritePage(file, page);
                }
            }
            if (count == 0) break;
        }
        while (ok && ogg_stream_flush(&stream, &page) != 0)
            ok = WritePage(file, page);
        // The states are released in the reverse order of their setup, because the block refers to
        // the DSP state and that to `info`.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing comes first in the expression so that it happens even after a failure. It also
    // reports write errors that show only when buffered data reaches the disk.
    ok = (std::fclose(file) == 0) && ok;
    // A failed encode leaves no partial file behind.
    if (!ok) std::filesystem::remove(path);
    return ok;
}

bool SG_ReadOgg(std::string const& path, SG_Buffer& sound, long& rate)
{
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    // The info belongs to `vf`, so the channel count and rate are copied out before `ov_clear`
    // releases it.
    vorbis_info* info = ov_info(&vf, -1);
    int channels = info->channels;
    rate = info->rate;
    sound.channels.assign(channels, {});
    for (;;)
    {
        float** pcm;
        int section;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        // A negative count is a decoding error. The read fails as a whole, though `sound` keeps
        // what was decoded up to that point.
        if (n < 0)
        {
            ov_clear(&vf);
            return false;
        }
        // The decoder owns the `pcm` buffers and reuses them, so the samples are copied on each
        // round.
        for (int c = 0; c < channels; ++c)
            sound.channels[c].insert(sound.channels[c].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    return true;
}
