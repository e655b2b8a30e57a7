// The synthesiser: renders the game's sound effects and tunes from the recipes and scores
// beside it and encodes them as Ogg Vorbis; also writes the review reel and table.
//   soundgen effect <recipe.txt> <out.ogg>
//   soundgen tune <score.txt> <out.ogg>
//   soundgen review <reel.ogg> <table.txt> <sound.ogg>...   (tunes are those under music/)
#include "SG_Effect.h"
#include "SG_Ogg.h"
#include "SG_Review.h"
#include "SG_Score.h"
#include "SG_Text.h"

#include "SG_Measure.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace
{
constexpr float kEffectQuality = 0.4f; // mono effects: clean transients at small sizes
constexpr float kTuneQuality = 0.3f;   // stereo tunes: the long files stay small

constexpr double kTruePeakLimitDb = -1.2; // what the decoded file may reach (the rule is -1)

// Encodes the sound, then decodes it and corrects for what the encoder changed (it trims
// the top octave and reshapes transients, moving loudness and peak a little): the level is
// set again and, when the decoded peak came out too high, the limiter takes it down.
void EncodeAtLevel(std::string const& path, SG_Buffer sound, SG_Level level, bool circular, float quality)
{
    for (int round = 0;; ++round)
    {
        if (!SG_WriteOgg(path, sound, quality)) throw SG_Error(path, 0, "cannot be written");
        SG_Buffer decoded;
        long rate;
        if (!SG_ReadOgg(path, decoded, rate)) throw SG_Error(path, 0, "cannot be decoded");
        double peakDb = SG_GainToDb(SG_TruePeak(decoded));
        double off = level.kind == SG_Level::Peak ? level.value - peakDb
                                                  : level.value - SG_IntegratedLoudness(decoded);
        double over = peakDb + off - kTruePeakLimitDb;
        if (round == 3 || (std::fabs(off) < 0.05 && over <= 0.0)) return;
        for (auto& channel : sound.channels)
            for (float& x : channel)
                x = static_cast<float>(x * SG_DbToGain(off));
        if (over > 0.0) SG_Limit(sound, SG_DbToGain(SG_GainToDb(SG_TruePeak(sound)) - over - 0.2), circular);
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: soundgen effect <recipe> <out.ogg> | tune <score> <out.ogg> | "
                         "review <reel.ogg> <table.txt> <sound.ogg>...\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return Usage();
    std::string mode = argv[1];
    try
    {
        if (mode == "effect" && argc == 4)
        {
            SG_Effect effect = SG_ReadEffect(argv[2]);
            EncodeAtLevel(argv[3], SG_RenderEffect(effect), effect.level, effect.loop, kEffectQuality);
            return 0;
        }
        if (mode == "tune" && argc == 4)
        {
            SG_Score score = SG_ReadScore(argv[2]);
            EncodeAtLevel(argv[3], SG_RenderTune(score), {SG_Level::Loudness, score.level}, score.loop,
                          kTuneQuality);
            return 0;
        }
        if (mode == "review" && argc >= 5)
        {
            std::vector<std::string> files(argv + 4, argv + argc);
            SG_WriteReview(argv[2], argv[3], files);
            return 0;
        }
    }
    catch (std::exception const& e)
    {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return Usage();
}
