// The sample reader: which WAVE files it accepts and how it reads them, every length checked, and Ogg
// Vorbis decoded from memory.
#include "OAL_SampleReader.h"

#include "QVSoundFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Stores v low byte first, the order RIFF fields use. It overwrites in place, so at + 1 must
// already lie inside s.
void Set16(std::string& s, size_t at, uint16_t v)
{
    s[at] = char(v & 0xff);
    s[at + 1] = char(v >> 8);
}
// Same byte order as Set16 over four bytes: 0xFFFFFFF0 is stored as F0 FF FF FF.
void Set32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
}

// Leaves the format to detection, so the leading bytes alone decide between the WAVE and Ogg
// paths.
bool Read(const std::string& bytes, OAL_PCM& pcm)
{
    return OAL_ReadSample(bytes.data(), bytes.size(), eOAL_SampleFormat_Detect, pcm);
}

// Offsets in the 44-byte header WavBytes writes.
constexpr size_t kRiffSize = 4, kTag = 20, kChannels = 22, kRate = 24, kAlign = 32, kBits = 34,
                 kDataSize = 40;
} // namespace

// Covers mono and stereo at 8 and 16 bits. The frames must come out as the file's own bytes, so
// widening 8-bit samples to 16 would fail here.
TEST(OAL_SampleReaderTest, AcceptedWavesKeepTheirLayoutAndEveryFrame)
{
    struct Case
    {
        int Channels, Bits, Frequency;
    } cases[] = {{1, 8, 11025}, {1, 16, 22050}, {2, 8, 44100}, {2, 16, 48000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Channels << " ch " << c.Bits << " bit " << c.Frequency);
        const std::string wav = qvtest::WavBytes(c.Channels, c.Bits, c.Frequency, 0.1);
        OAL_PCM pcm;
        ASSERT_TRUE(Read(wav, pcm));
        EXPECT_EQ(pcm.Channels, c.Channels);
        EXPECT_EQ(pcm.BitsPerSample, c.Bits);
        EXPECT_EQ(pcm.Frequency, c.Frequency);
        // Stops the test on a mismatch, because the memcmp below takes its length from pcm.Data
        // and could run past the end of wav.
        ASSERT_EQ(pcm.Data.size(), wav.size() - 44);
        EXPECT_EQ(0, std::memcmp(pcm.Data.data(), wav.data() + 44, pcm.Data.size()));
    }
}

TEST(OAL_SampleReaderTest, ChunksBeforeTheFramesAreSkippedWithTheirPadding)
{
    std::string wav = qvtest::WavBytes(1, 16, 22050, 0.05);
    // An odd-length chunk between "fmt " and "data" carries one pad byte.
    const std::string list = std::string("LIST") + '\x03' + '\0' + '\0' + '\0' + "abc" + '\0';
    // Offset 36 is where the "data" chunk starts: 12 bytes of RIFF header, 8 of chunk header and
    // 16 of format. The inserted chunk takes 12 bytes, 8 + 3 + 1 pad; a reader that forgot the pad
    // would look for the next chunk one byte early.
    wav.insert(36, list);
    // The RIFF size leaves out its own 8-byte prefix. Without this update the last 12 bytes of
    // frames would lie beyond the declared size.
    Set32(wav, kRiffSize, uint32_t(wav.size() - 8));
    OAL_PCM pcm;
    ASSERT_TRUE(Read(wav, pcm));
    EXPECT_EQ(pcm.Data.size(), wav.size() - 44 - list.size());
    // Bytes after the RIFF size are ignored: a writer may leave trailing junk.
    wav += "junk";
    EXPECT_TRUE(Read(wav, pcm));
}

// Most cases damage one copy of a good file. A refusal must also leave the result as it was
// constructed, with no data and zero channels.
TEST(OAL_SampleReaderTest, MalformedWavesAreRefusedWithNoFrames)
{
    const std::string good = qvtest::WavBytes(2, 16, 44100, 0.05);
    struct Case
    {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 12)},
        {"format chunk cut", good.substr(0, 30)},
        {"frames cut short", good.substr(0, good.size() - 7)},
        {"float samples",
         [&]
         {
             auto s = good;
             // Tag 3 marks IEEE float samples; plain PCM is 1.
             Set16(s, kTag, 3);
             return s;
         }()},
        {"three channels",
         [&]
         {
             auto s = good;
             Set16(s, kChannels, 3);
             return s;
         }()},
        {"no channels",
         [&]
         {
             auto s = good;
             Set16(s, kChannels, 0);
             return s;
         }()},
        {"24-bit",
         [&]
         {
             auto s = good;
             Set16(s, kBits, 24);
             return s;
         }()},
        {"rate 0",
         [&]
         {
             auto s = good;
             Set32(s, kRate, 0);
             return s;
         }()},
        {"block size disagrees",
         [&]
         {
             auto s = good;
             // Two channels of 16 bits make a 4-byte block, so 3 contradicts the other fields.
             Set16(s, kAlign, 3);
             return s;
         }()},
        {"data size past the end",
         [&]
         {
             auto s = good;
             // Close to the 32-bit limit on purpose: added to the frames' offset of 44 in 32 bits,
             // it would wrap to 28 and seem to fit.
             Set32(s, kDataSize, 0xFFFFFFF0u);
             return s;
         }()},
        {"no whole frame",
         [&]
         {
             // Three bytes of data, matching the declared size, but one stereo 16-bit frame needs
             // four.
             auto s = good.substr(0, 44) + "xyz";
             Set32(s, kDataSize, 3);
             return s;
         }()},
        {"frames before the format", good.substr(0, 12) + good.substr(36) + good.substr(12, 24)},
        {"no data chunk", good.substr(0, 36)},
        {"RIFF size smaller than its header",
         [&]
         {
             auto s = good;
             // The size must cover at least the four bytes of "WAVE".
             Set32(s, kRiffSize, 1);
             return s;
         }()},
        {"RIFF but not WAVE",
         [&]
         {
             auto s = good;
             s.replace(8, 4, "AVI ");
             return s;
         }()},
        {"neither Ogg nor RIFF", "ID3\x03 some mp3 bytes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        OAL_PCM pcm;
        EXPECT_FALSE(Read(c.Bytes, pcm));
        EXPECT_TRUE(pcm.Data.empty());
        EXPECT_EQ(pcm.Channels, 0);
    }
}

TEST(OAL_SampleReaderTest, OggDecodesToSixteenBitFramesOfItsLength)
{
    for (int channels : {1, 2})
    {
        SCOPED_TRACE(channels);
        const std::string ogg = qvtest::OggBytes(channels, 44100, 0.25);
        ASSERT_FALSE(ogg.empty());
        EXPECT_EQ(OAL_DetectFormat(ogg.data(), ogg.size()), eOAL_SampleFormat_Ogg);
        OAL_PCM pcm;
        ASSERT_TRUE(Read(ogg, pcm));
        EXPECT_EQ(pcm.Channels, channels);
        EXPECT_EQ(pcm.BitsPerSample, 16);
        EXPECT_EQ(pcm.Frequency, 44100);
        // 0.25 s at 44100 Hz is 11025 frames, so 22050 bytes in mono and 44100 in stereo.
        EXPECT_EQ(pcm.Data.size(), size_t(0.25 * 44100) * size_t(channels) * 2);
        // The tone survives: not a buffer of silence.
        int16_t loudest = 0;
        for (size_t i = 0; i + 1 < pcm.Data.size(); i += 2)
        {
            int16_t v;
            // Data is addressed by byte, so each sample is copied out rather than read through a
            // cast pointer.
            std::memcpy(&v, &pcm.Data[i], 2);
            loudest = std::max<int16_t>(loudest, v);
        }
        // Vorbis is lossy, so the test asks for a peak of about a quarter of full scale, not for
        // exact samples.
        EXPECT_GT(loudest, 8000);
    }
}

TEST(OAL_SampleReaderTest, BrokenOggIsRefused)
{
    // The first page of a Vorbis stream is 58 bytes: a 27-byte page header, one segment entry and
    // the 30-byte identification header. Cutting there leaves out the comment and setup headers
    // that decoding needs.
    const std::string ogg = qvtest::OggBytes(1, 22050, 0.2);
    struct Case
    {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"capture pattern only", "OggS"},
        {"first page only", ogg.substr(0, 58)},
        {"garbage after the pattern", "OggS" + std::string(200, '\x5a')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        OAL_PCM pcm;
        EXPECT_FALSE(Read(c.Bytes, pcm));
        EXPECT_TRUE(pcm.Data.empty());
    }
    // A format named by the caller is not second-guessed: WAVE bytes are not Ogg.
    const std::string wav = qvtest::WavBytes(1, 16, 22050, 0.05);
    OAL_PCM pcm;
    EXPECT_FALSE(OAL_ReadSample(wav.data(), wav.size(), eOAL_SampleFormat_Ogg, pcm));
}
