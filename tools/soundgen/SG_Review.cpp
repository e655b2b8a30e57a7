// The review of a build's sounds: a listening reel in one file and a table of measurements.
#include "SG_Review.h"

#include "SG_Dsp.h"
#include "SG_Measure.h"
#include "SG_Ogg.h"
#include "SG_Text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
constexpr double kGap = 1.0;          // seconds of silence between sounds on the reel
constexpr double kTuneExcerpt = 20.0; // seconds of each looping tune, its seam in the middle

bool IsTune(std::string const& path)
{
    return std::filesystem::path(path).parent_path().filename() == "music";
}

void Append(SG_Buffer& reel, SG_Buffer const& sound, size_t from, size_t count)
{
    for (size_t c = 0; c < 2; ++c)
    {
        auto const& src = sound.channels[std::min(c, sound.Channels() - 1)];
        for (size_t i = 0; i < count; ++i)
            reel.channels[c].push_back(src[(from + i) % src.size()]);
        reel.channels[c].insert(reel.channels[c].end(), static_cast<size_t>(kGap * kRate), 0.0f);
    }
}
} // namespace

void SG_WriteReview(std::string const& reelPath, std::string const& tablePath,
                    std::vector<std::string> const& files)
{
    SG_Buffer reel(2, 0);
    std::ofstream table(tablePath);
    char line[256];
    std::snprintf(line, sizeof line, "%-32s %3s %9s %9s %9s %9s\n", "file", "ch", "length s", "LUFS",
                  "peak dBTP", "bytes");
    table << line;
    for (int pass = 0; pass < 2; ++pass) // effects first, then tunes
        for (std::string const& path : files)
        {
            if (IsTune(path) != (pass == 1)) continue;
            SG_Buffer sound;
            long rate = 0;
            if (!SG_ReadOgg(path, sound, rate) || sound.Frames() == 0)
                throw SG_Error(path, 0, "cannot be decoded");
            double lufs = SG_IntegratedLoudness(sound);
            std::string name =
                (IsTune(path) ? "music/" : "") + std::filesystem::path(path).filename().string();
            // Sounds shorter than a gated block have no loudness: they go by peak.
            char loudness[16] = "        -";
            if (lufs > kSilenceLufs) std::snprintf(loudness, sizeof loudness, "%9.2f", lufs);
            std::snprintf(line, sizeof line, "%-32s %3zu %9.2f %s %9.2f %9ju\n", name.c_str(),
                          sound.Channels(), sound.Frames() / static_cast<double>(rate), loudness,
                          SG_GainToDb(SG_TruePeak(sound)),
                          static_cast<uintmax_t>(std::filesystem::file_size(path)));
            table << line;

            size_t frames = sound.Frames();
            size_t excerpt = static_cast<size_t>(kTuneExcerpt * kRate);
            // Tunes longer than the excerpt are the loops; the one-shots play whole.
            if (IsTune(path) && frames > excerpt)
                Append(reel, sound, frames - excerpt / 2, excerpt);
            else
                Append(reel, sound, 0, frames);
        }
    if (!table) throw SG_Error(tablePath, 0, "cannot be written");
    if (!SG_WriteOgg(reelPath, reel, 0.3f)) throw SG_Error(reelPath, 0, "cannot be written");
}
