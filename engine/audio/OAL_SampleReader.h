// Turns a sound file held in memory into PCM frames: Ogg Vorbis through libvorbisfile, RIFF WAVE through our
// own reader.
#pragma once

/*
 * The sound layer reads every effect whole from memory (the game loads the file, the layer
 * decodes it once and keeps the result in an OpenAL buffer). Files come from the game's data
 * and from mods, so nothing in them is trusted: every length is checked against the bytes
 * there are, and a file the reader does not accept yields false and no frames.
 *
 * Accepted: Ogg Vorbis with one or two channels (decoded to 16-bit little-endian frames), and
 * RIFF WAVE holding integer PCM of 8 or 16 bits with one or two channels. Stateless and
 * thread-safe; the fuzz target feeds it arbitrary bytes.
 */

#include <cstddef>
#include <cstdint>
#include <vector>

// What a file holds; the game always asks the layer to tell it from the data.
enum eOAL_SampleFormat
{
    eOAL_SampleFormat_Detect = 0,
    eOAL_SampleFormat_Ogg = 1,
    eOAL_SampleFormat_Wav = 2,
    eOAL_SampleFormat_Unknown = 3,
};

// Decoded frames, interleaved, in the sample width of the source (8-bit unsigned or 16-bit
// signed little-endian).
struct OAL_PCM
{
    std::vector<uint8_t> Data;
    int Channels = 0;      // 1 or 2
    int BitsPerSample = 0; // 8 or 16
    int Frequency = 0;     // frames per second
};

// The most one sample may decode to: a minute of stereo at 48 kHz, far beyond any effect, so
// a tiny file that claims hours of sound cannot exhaust memory.
constexpr size_t kOAL_MaxDecodedBytes = 60u * 48000u * 2u * 2u;

// Ogg from its "OggS" capture pattern, WAVE from "RIFF"...."WAVE"; otherwise unknown.
eOAL_SampleFormat OAL_DetectFormat(const void* data, size_t size);
bool OAL_ReadWave(const void* data, size_t size, OAL_PCM& out);
bool OAL_ReadOgg(const void* data, size_t size, OAL_PCM& out);
// Decodes by the given format, or by the detected one for eOAL_SampleFormat_Detect.
bool OAL_ReadSample(const void* data, size_t size, eOAL_SampleFormat format, OAL_PCM& out);
