// Short sound files made by the tests themselves: RIFF WAVE bytes and Ogg Vorbis through libvorbisenc, and
// OpenAL Soft pointed at the null or the wave-file backend.
#include "QVSoundFiles.h"

#include "QVTestSupport.h"

#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace qvtest
{
namespace
{
// Appends the low byte first whatever the host's byte order, as RIFF requires: 44100 (0xAC44) goes
// out as 44 AC 00 00.
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, uint16_t v)
{
    s += char(v & 0xff);
    s += char(v >> 8);
}
// The phase comes from the absolute frame number, so a tone computed in blocks joins without a
// jump.
double Tone(long frame, int frequency, double hz, double amplitude)
{
    return amplitude * std::sin(2.0 * M_PI * hz * double(frame) / frequency);
}
} // namespace

std::string WavBytes(int channels, int bits, int frequency, double seconds, double hz, double amplitude)
{
    // A fraction of a frame is cut off; a length under one frame gives a file with an empty data
    // chunk.
    const long frames = long(seconds * frequency);
    std::string body;
    for (long f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
        {
            const double v = Tone(f, frequency, hz, amplitude);
            // 8-bit WAVE samples are unsigned with silence at 128, so amplitude 0.5 runs from 64
            // to 192; 16-bit samples are signed around 0. An amplitude above 1 would wrap in the
            // casts.
            if (bits == 8)
                body += char(uint8_t(128 + std::lround(v * 127)));
            else
                Put16(body, uint16_t(int16_t(std::lround(v * 32767))));
        }
    std::string s = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus the samples.
    Put32(s, uint32_t(36 + body.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    // Format 1 is plain PCM, which needs just the 16 bytes of format data announced above.
    Put16(s, 1);
    Put16(s, uint16_t(channels));
    Put32(s, uint32_t(frequency));
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    Put32(s, uint32_t(frequency * channels * bits / 8));
    Put16(s, uint16_t(channels * bits / 8));
    Put16(s, uint16_t(bits));
    s += "data";
    Put32(s, uint32_t(body.size()));
    return s + body;
}

std::string OggBytes(int channels, int frequency, double seconds, double hz, double amplitude)
{
    std::string out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // When the encoder refuses the settings the result is an empty string; only the info struct
    // exists by then, so only it is cleared.
    if (vorbis_encode_init_vbr(&vi, channels, frequency, 0.1f) != 0)
    {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    auto writePage = [&]
    {
        out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
    };
    // Flushing forces the three header packets out even if they don't fill a page, because Vorbis
    // audio data must begin on a fresh page.
    while (ogg_stream_flush(&os, &page))
        writePage();

    const long frames = long(seconds * frequency);
    long done = 0;
    bool eos = false;
    while (!eos)
    {
        // Feeds blocks of up to 1024 frames: 2500 frames go in as 1024, 1024 and 452. The next
        // pass gets n = 0 and writes zero samples, which tells the encoder that the stream ends
        // and lets it mark the last packet.
        const long n = std::min<long>(1024, frames - done);
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = float(Tone(done + i, frequency, hz, amplitude));
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        }
        else
            vorbis_analysis_wrote(&vd, 0);
        // One write may complete no block or several, so the analysis is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            // No packet is taken here, as the bitrate manager hands them out below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet))
            {
                ogg_stream_packetin(&os, &packet);
                // Pages come out once enough data has gathered or the last packet is in. The page
                // with the end mark is what stops the outer loop.
                while (!eos && ogg_stream_pageout(&os, &page))
                {
                    writePage();
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup; the info struct goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

void UseNullAudio()
{
    // Dropped so that settings left by an earlier UseWaveAudio don't apply.
    unsetenv("ALSOFT_CONF");
    setenv("ALSOFT_DRIVERS", "null", 1);
}

void UseWaveAudio(const std::string& wavPath)
{
    const std::string conf = wavPath + ".conf";
    WriteFile(conf,
              "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\ndither=false\n"
              "[wave]\nfile=" +
                  wavPath + "\n");
    // A driver list in the environment would override the "drivers" line of the settings file.
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", conf.c_str(), 1);
}

void UseNoAudio()
{
    unsetenv("ALSOFT_CONF");
    // The name matches no backend, so none can be opened.
    setenv("ALSOFT_DRIVERS", "none-on-this-machine", 1);
}

std::vector<int16_t> WaveFrames(const std::string& path, int* channels)
{
    const std::string bytes = ReadFile(path);
    std::vector<int16_t> frames;
    // 44 bytes is the smallest header with a data chunk; a shorter file gives no frames and leaves
    // the channel count unset.
    if (bytes.size() < 44) return frames;
    if (channels) *channels = int(uint8_t(bytes[22]) | uint8_t(bytes[23]) << 8);
    // The search starts after "RIFF", the size and "WAVE", so a format chunk longer than 16 bytes
    // does no harm.
    const size_t data = bytes.find("data", 12);
    if (data == std::string::npos) return frames;
    // Skips the chunk's tag and size, then reads to the end of the file; an odd last byte is
    // dropped.
    for (size_t at = data + 8; at + 1 < bytes.size(); at += 2)
        frames.push_back(int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8));
    return frames;
}
bool WaitUntil(const std::function<bool()>& done, int maxMs)
{
    // The steady clock keeps the limit right if the system time changes. The condition is tested
    // before the deadline, so it is checked at least once even with a limit of 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
} // namespace qvtest
