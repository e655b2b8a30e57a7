// Recipes and scores: what they read, the faults they report by file and line, and what the
// rendered sound carries of them (pitch, length, channels, repeatability).
#include "SG_Effect.h"
#include "SG_Measure.h"
#include "SG_Ogg.h"
#include "SG_Score.h"
#include "SG_Text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

// Writes `text` to a fresh file in the test's temporary folder and returns its path.
std::string WriteText(std::string const& name, std::string const& text)
{
    // The process id keeps test programs running side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("soundgen_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path path = dir / name;
    // The stream is a temporary, closed at the end of this statement, so the text is complete on
    // disk before anything reads it. A file of the same name is overwritten, which lets the fault
    // tests use one name for every case.
    std::ofstream(path) << text;
    return path.string();
}

// Returns the text of the SG_Error that `read` throws. Without one it returns a phrase that
// matches no expected message, so a fault that goes unreported fails the test. Other exceptions
// pass through.
std::string ErrorOf(std::function<void()> const& read)
{
    try
    {
        read();
    }
    catch (SG_Error const& e)
    {
        return e.what();
    }
    return "(no error)";
}

// Gives the best whole lag with no refinement. Near 587 Hz, the highest note tried, one lag step
// is 1.3%, so rounding costs at most about 0.7%, inside the 1% allowed. The sound must hold from +
// 4096 + longest lag samples.
double EstimatePitch(std::vector<float> const& x, size_t from, double lo, double hi)
{
    size_t n = 4096;
    double best = -1e30, bestLag = 0;
    for (size_t lag = static_cast<size_t>(kRate / hi); lag <= static_cast<size_t>(kRate / lo); ++lag)
    {
        double sum = 0.0;
        for (size_t i = from; i < from + n; ++i)
            sum += x[i] * x[i + lag];
        if (sum > best) best = sum, bestLag = static_cast<double>(lag);
    }
    return kRate / bestLag;
}
} // namespace

// Roots and basses are semitones above C, from 0 to 11, and intervals count from the root. "A/C#"
// is root 9 with bass 1. Without a slash the bass equals the root, and as "Gsus2/B" shows, a slash
// bass need not be a tone of the chord.
TEST(SG_Chords, SymbolsGiveRootTonesAndBass)
{
    struct Case
    {
        char const* symbol;
        int root;
        std::vector<int> intervals;
        int bass;
    } cases[] = {
        {"D", 2, {0, 4, 7}, 2},         {"Bm7", 11, {0, 3, 7, 10}, 11},    {"Gmaj7", 7, {0, 4, 7, 11}, 7},
        {"A/C#", 9, {0, 4, 7}, 1},      {"Bbmaj7", 10, {0, 4, 7, 11}, 10}, {"Asus4", 9, {0, 5, 7}, 9},
        {"Em7b5", 4, {0, 3, 6, 10}, 4}, {"Gsus2/B", 7, {0, 2, 7}, 11},
    };
    for (auto const& c : cases)
    {
        SG_ChordSymbol chord;
        ASSERT_TRUE(SG_ParseChord(c.symbol, chord)) << c.symbol;
        EXPECT_EQ(chord.root, c.root) << c.symbol;
        EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
        EXPECT_EQ(chord.bass, c.bass) << c.symbol;
    }
    // Each breaks one part of the grammar: no such root, an unknown quality, a slash with nothing
    // or no note after it, a quality without a root, and an empty string.
    for (char const* bad : {"H", "Cfoo", "D/", "D/X", "m7", ""})
    {
        SG_ChordSymbol chord;
        EXPECT_FALSE(SG_ParseChord(bad, chord)) << bad;
    }
}

TEST(SG_Notes, NamesAndComments)
{
    // Twelve per octave with C4 at 60: C#5 is 60 + 12 + 1 = 73. A name without an octave gives -1,
    // and so does a plain number, which keeps "freq 440" distinct from "freq C#3".
    EXPECT_EQ(SG_NoteNumber("A4"), 69);
    EXPECT_EQ(SG_NoteNumber("C#5"), 73);
    EXPECT_EQ(SG_NoteNumber("Bb3"), 58);
    EXPECT_EQ(SG_NoteNumber("A"), -1);
    EXPECT_EQ(SG_NoteNumber("440"), -1);
    // A "#" standing alone starts a comment; in a word it is a sharp.
    auto lines = SG_ReadLines(WriteText("comments.txt", "# heading\nlayer saw freq C#3 # the root\n\n"
                                                        "line lead 1 #4 5 #\n#\n"));
    // Blank lines and lines holding only a comment are dropped but still counted, so the first
    // line kept has number 2. Fault messages depend on that count.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"layer", "saw", "freq", "C#3"}));
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"line", "lead", "1", "#4", "5"}));
}

TEST(SG_Recipe, FaultsNameTheFileAndLine)
{
    struct Case
    {
        char const* text;
        char const* message;
    } cases[] = {
        {"length 0.1\nlevel peak -6\nlayer sine freq 440 wobble 3\n",
         "r.txt:3: unknown layer key \"wobble\""},
        {"length 0.1\nlevel peak -6\nlayer sine freq\n", "r.txt:3: \"freq\" needs a value"},
        {"length 0.1\nlevel peak -6\nlayer sine freq loud\n", "r.txt:3: \"loud\" is not a number"},
        {"length 0.1\nlevel peak -6\nlayer kazoo\n", "r.txt:3: unknown source \"kazoo\""},
        {"length 0.1\nlevel loud -6\nlayer sine\n", "r.txt:2: level is"},
        {"level peak -6\nlayer sine\n", "r.txt:0: no length"},
        {"length 0.1\nlayer sine\n", "r.txt:0: no level"},
        {"length 0.1\nlevel peak -6\n  gain 3\n", "r.txt:3: continuation line without a layer"},
        {"length 0.1\nlevel peak -6\nvolume 3\nlayer sine\n", "r.txt:3: unknown statement \"volume\""},
    };
    for (auto const& c : cases)
    {
        std::string path = WriteText("r.txt", c.text);
        // Searches within the message rather than comparing all of it, so a folder may stand
        // before the file name and more text may follow, as after "level is". The second read only
        // runs to print what came out when the check fails.
        EXPECT_NE(ErrorOf([&] { SG_ReadEffect(path); }).find(c.message), std::string::npos)
            << c.text << "\ngave: " << ErrorOf([&] { SG_ReadEffect(path); });
    }
}

// Noise, jitter and the crowd all draw on random numbers, so the samples can only repeat if every
// draw follows from the recipe's seed. Both renders read the recipe afresh, which brings the
// parsing into the check.
TEST(SG_Recipe, RendersTheSameSamplesEveryTime)
{
    std::string recipe =
        "length 0.5\nlevel loudness -18\nseed 4\nreverb mix 0.3\n"
        "layer noise len 0.02 decay 0.01 bandpass 2000 q 2 repeat 10 every 0.05 jitter 0.01\n"
        "layer crowd voices 6 pitch 200\n";
    SG_Buffer a = SG_RenderEffect(SG_ReadEffect(WriteText("same.txt", recipe)));
    SG_Buffer b = SG_RenderEffect(SG_ReadEffect(WriteText("same.txt", recipe)));
    std::string reseeded = recipe;
    // The 6 is the length of "seed 4". If the recipe's seed changes, change this search too,
    // because replace throws when find comes back empty.
    reseeded.replace(reseeded.find("seed 4"), 6, "seed 5");
    SG_Buffer other = SG_RenderEffect(SG_ReadEffect(WriteText("other.txt", reseeded)));
    ASSERT_EQ(a.Channels(), 1u);
    // 0.5 s at 44100 frames a second. The reverb's ringing must not lengthen the sound.
    EXPECT_EQ(a.Frames(), 22050u);
    EXPECT_EQ(a.channels, b.channels);
    // Guards the check above: two silent sounds, or a seed that is ignored, would pass it as well.
    EXPECT_NE(a.channels, other.channels);
}

TEST(SG_Recipe, ALoopWrapsWhatRingsPastItsEnd)
{
    // A long-ringing pluck struck just before the end: the loop carries it onto the start.
    std::string recipe = "length 1.0\nlevel loudness -18\nloop\n"
                         "layer pluck at 0.9 len 0.5 freq 220 ring 3\n";
    SG_Buffer sound = SG_RenderEffect(SG_ReadEffect(WriteText("wrap.txt", recipe)));
    ASSERT_EQ(sound.Frames(), 44100u);
    // The only layer starts at frame 39690, so frame 2000 can sound only if the part after frame
    // 44100 was folded back onto the start.
    EXPECT_GT(std::fabs(sound.channels[0][2000]), 0.0f);
    EXPECT_LT(SG_SeamScore(sound), 2.0);
}

TEST(SG_Score, FaultsNameTheFileAndLine)
{
    std::string head = "tempo 120\nkey C major\npart p pad style chord\n";
    struct Case
    {
        std::string text;
        char const* message;
    } cases[] = {
        {"part x kazoo\n", "s.txt:1: unknown instrument \"kazoo\""},
        {"part x pad style swing\n", "s.txt:1: unknown style \"swing\""},
        {head + "section a\nchords C | Xm\nform a\n", "s.txt:5: unknown chord \"Xm\""},
        {head + "section a\nchords C\nline q 1 2\nform a\n", "s.txt:6: no part \"q\""},
        {head + "part m bell style line\nsection a\nchords C\nline m 1 9\nform a\n",
         "s.txt:7: \"9\" is not a degree"},
        {head + "part m bell style line\nsection a\nchords C\nline m 1 | 2\nform a\n",
         "s.txt:0: section a: the line of m is longer than its chords"},
        {head + "section a\nchords C\nform a b\n", "s.txt:0: the form names no section \"b\""},
        {head + "key H major\n", "s.txt:4: key is"},
        {head + "chords C\n", "s.txt:4: \"chords\" outside a section"},
    };
    for (auto const& c : cases)
    {
        std::string path = WriteText("s.txt", c.text);
        EXPECT_NE(ErrorOf([&] { SG_ReadScore(path); }).find(c.message), std::string::npos)
            << c.text << "\ngave: " << ErrorOf([&] { SG_ReadScore(path); });
    }
}

TEST(SG_Score, ALoopLastsItsBarsExactly)
{
    // 6 bars of 3 beats at 100 a minute: 10.8 s.
    std::string score = "tempo 100\nbeats 3\nkey C major\nloop\nlevel -20\n"
                        "part p pad style chord\npart b bass style bass rhythm x-.x-.\n"
                        "section a\nchords C | F | G\nform a a\n";
    SG_Buffer sound = SG_RenderTune(SG_ReadScore(WriteText("bars.txt", score)));
    ASSERT_EQ(sound.Channels(), 2u);
    // Three chord bars played twice make 18 beats of 0.6 s, or 476280 frames. Rounding keeps a
    // product a hair under the whole number from losing a frame. Notes still ringing at the end
    // must not add any.
    EXPECT_EQ(sound.Frames(), static_cast<size_t>(std::lround(10.8 * kRate)));
    EXPECT_NEAR(SG_IntegratedLoudness(sound), -20.0, 0.1);
    EXPECT_LT(SG_SeamScore(sound), 2.0);
}

// Degrees follow the scale of the key, so the plain 3 of A minor is already the C at 523.25 Hz.
// For "#7," the seventh above A4 is G5, the sharp makes it G#5, and the comma drops it an octave
// to 415.30 Hz.
TEST(SG_Score, MelodyDegreesSoundInTheKey)
{
    // Degree 5 of D major in octave 4 is A4; degree 1 up an octave is D5; b3 of A minor is C.
    struct Case
    {
        char const* key;
        char const* degree;
        double freq;
    } cases[] = {
        {"D major", "5", 440.0},
        {"D major", "1'", 587.33},
        {"A minor", "3", 523.25},
        {"A minor", "#7,", 415.30},
    };
    for (auto const& c : cases)
    {
        // One plucked part with humanize and reverb at zero, so that only the note itself shapes
        // the wave. The chord is there to give the line its bar.
        std::string score = std::string("tempo 60\nkey ") + c.key +
                            "\nonce\ntail 0.5\nhumanize 0 0\nreverb mix 0\n"
                            "part m pluck style line octave 4\nsection a\nchords C\nline m " +
                            c.degree + "\nform a\n";
        SG_Buffer sound = SG_RenderTune(SG_ReadScore(WriteText("degree.txt", score)));
        // Starts at frame 8000, past the attack. The next semitone is 6% away and lies inside the
        // search range, so a wrong note shows up at its own pitch and misses the 1% tolerance.
        double pitch = EstimatePitch(sound.channels[0], 8000, c.freq * 0.85, c.freq * 1.15);
        EXPECT_NEAR(pitch / c.freq, 1.0, 0.01) << c.key << " degree " << c.degree;
    }
}

TEST(SG_Ogg, DecodesToTheSamplesWrittenAndRepeatsByteForByte)
{
    // Lengths around the encoder's 4096-frame chunks: every one decodes to its exact length.
    for (size_t channels : {1u, 2u})
        for (size_t frames : {1u, 1000u, 4096u, 4097u, 44100u})
        {
            SG_Buffer sound(channels, frames);
            for (size_t c = 0; c < channels; ++c)
                for (size_t i = 0; i < frames; ++i)
                    sound.channels[c][i] =
                        static_cast<float>(0.3 * std::sin(2.0 * kPi * (440.0 + 110 * c) * i / kRate));
            // Called for the path and the folder it creates. The empty file is then overwritten by
            // the encoder.
            std::string path = WriteText("ogg_" + std::to_string(frames) + ".ogg", "");
            ASSERT_TRUE(SG_WriteOgg(path, sound, 0.4f));
            SG_Buffer decoded;
            long rate = 0;
            ASSERT_TRUE(SG_ReadOgg(path, decoded, rate));
            EXPECT_EQ(rate, 44100);
            EXPECT_EQ(decoded.Channels(), channels);
            EXPECT_EQ(decoded.Frames(), frames) << channels << " channels";
            // Short sounds are checked for length alone. The one-frame sound is a single sample of
            // sin(0), so it has no peak of 0.3 to find.
            if (frames >= 4096)
            {
                EXPECT_NEAR(SG_SamplePeak(decoded), 0.3, 0.03);
            }
        }
    // The same sound under the same file name gives the same bytes, wherever it is written.
    SG_Buffer sound(1, 22050);
    for (size_t i = 0; i < sound.Frames(); ++i)
        sound.channels[0][i] = static_cast<float>(0.2 * std::sin(i * 0.05));
    // The two folders are nested and the file name is the same, so only the folder differs. Bytes
    // taken from the full path, the clock or a random stream serial would make the files differ.
    fs::path a = fs::path(WriteText("first.txt", "")).parent_path() / "a";
    fs::create_directories(a);
    fs::create_directories(a / "b");
    ASSERT_TRUE(SG_WriteOgg((a / "same.ogg").string(), sound, 0.4f));
    ASSERT_TRUE(SG_WriteOgg((a / "b" / "same.ogg").string(), sound, 0.4f));
    // Reads in binary so that the comparison covers every byte, headers included, and not just the
    // decoded samples.
    auto bytes = [](fs::path const& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(a / "same.ogg"), bytes(a / "b" / "same.ogg"));
}
