// Fuzzes the sample reader: WAVE and Ogg Vorbis effects from mods are decoded from bytes nobody checked.
#include "FuzzSupport.h"
#include "OAL_SampleReader.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the file's size, as the sound service holds it.
    std::vector<uint8_t> file(data, data + size);
    OAL_PCM pcm;
    if (!OAL_ReadSample(file.data(), file.size(), eOAL_SampleFormat_Detect, pcm))
    {
        qvfuzz::Check(pcm.Data.empty() && pcm.Channels == 0, "a refused file left frames behind");
        return 0;
    }
    qvfuzz::Check(pcm.Channels == 1 || pcm.Channels == 2, "an accepted sample has no channel layout");
    qvfuzz::Check(pcm.BitsPerSample == 8 || pcm.BitsPerSample == 16, "an accepted sample has an odd width");
    qvfuzz::Check(pcm.Frequency > 0, "an accepted sample has no rate");
    const size_t frame = size_t(pcm.Channels) * size_t(pcm.BitsPerSample / 8);
    qvfuzz::Check(!pcm.Data.empty() && pcm.Data.size() % frame == 0, "an accepted sample ends mid-frame");
    qvfuzz::Check(pcm.Data.size() <= kOAL_MaxDecodedBytes, "a sample decoded past the limit");
    // A WAVE file's frames are its own bytes: never more than the file holds.
    if (OAL_DetectFormat(file.data(), file.size()) == eOAL_SampleFormat_Wav)
        qvfuzz::Check(pcm.Data.size() <= size, "a WAVE sample has more frames than its file");
    return 0;
}
