// Short sound files made by the tests themselves: RIFF WAVE bytes and Ogg Vorbis through libvorbisenc, and
// OpenAL Soft pointed at the null or the wave-file backend.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qvtest
{
// A sine tone of the given length; 16-bit frames unless `bits` is 8.
std::string WavBytes(int channels, int bits, int frequency, double seconds, double hz = 440.0,
                     double amplitude = 0.5);
// The same tone as Ogg Vorbis (quality 0.1); stereo tones carry it on both channels.
std::string OggBytes(int channels, int frequency, double seconds, double hz = 440.0, double amplitude = 0.5);

// Makes OpenAL Soft, which reads its settings once per process, open the null backend. Call
// before the first OpenAL call of the process.
void UseNullAudio();
// Makes it write the mix, stereo 16-bit at 44100 Hz in real time, to `wavPath`; the settings
// file goes beside it.
void UseWaveAudio(const std::string& wavPath);
// Makes it find no device at all, as on a machine without a sound card.
void UseNoAudio();

// The 16-bit interleaved frames of a WAVE file OpenAL Soft wrote (its "data" chunk; the
// header's sizes are not trusted, as a file still being written has them unset).
std::vector<int16_t> WaveFrames(const std::string& path, int* channels = nullptr);

// Polls `done` until it holds or `maxMs` of wall time pass; true when it held. OpenAL Soft mixes
// on a thread of its own that a loaded machine may hold up, so a test waits for a sound's end
// instead of sleeping a fixed time past its length.
bool WaitUntil(const std::function<bool()>& done, int maxMs = 10000);
} // namespace qvtest
