// Hostile files against the whole game: for each, the real program (or the headless runner, for a
// saved game's values) is played with a fresh user folder holding the file, and must hold: it reaches
// its first frame, a new game (or the saved one) and a turn, reports the file once, keeps the player's
// saves, and stays near the peak memory and the times of the same run without the file.
#include "ImageFiles.h"
#include "QVPlayerTest.h"
#include "QVZipWriter.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

using namespace qvplayer;

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---- Bounds of a held run: loose enough for the sanitizer build on a loaded machine, tight
// enough that a fault of gigabytes or of a hang breaks them ----
constexpr long kExtraPeakKB = 768 * 1024; // resident memory above the same run without the file
// A stage's time above the same run's, on top of twice it. The sanitizer build reads and
// computes some twenty times slower than an optimised one, so a cost that is a second or two
// there (a save near the size bound, a full effect pool) is most of a minute here; a fault of
// a hang or of a cost growing with the square of the file still breaks either bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kExtraSeconds = 90;
#else
constexpr double kExtraSeconds = 30;
#endif
constexpr long long kGiB = 1024LL * 1024 * 1024;
constexpr int kMostBoxes = 2; // message boxes of a run with one hostile file: its report and one other
constexpr int kMostRepeatsLogged = 128; // a fault repeated without bound is logged at most this often

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Extends the file with zeros to `size` bytes without writing them: the disk holds a hole.
void GrowSparse(const std::string& path, long long size)
{
    if (!fs::exists(path)) WriteAll(path, "");
    ASSERT_EQ(truncate(path.c_str(), size), 0) << path;
}

void MakeFifo(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    PutBigEndian(out, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

// A valid grey PNG of side x side black pixels: the rows deflate a thousandfold, so a file under
// 1 MB decodes to side * side bytes, four times that as the RGBA the textures are made of.
std::string HugePng(uint32_t side)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, side);
    PutBigEndian(header, side);
    header += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit grey, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const std::vector<unsigned char> row(side + 1, 0); // the filter byte, then the pixels
    std::string data;
    std::vector<unsigned char> out(1 << 16);
    for (uint32_t y = 0; y <= side; ++y)
    {
        const bool last = y == side;
        z.next_in = const_cast<unsigned char*>(row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do
        {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", "");
    return png;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A WAVE header of 16-bit stereo at 44.1 kHz whose sound data runs to the largest size it can give.
std::string EndlessWaveHeader()
{
    std::string wave = "RIFF";
    PutLittleEndian(wave, 0xfffffff0u, 4);
    wave += "WAVEfmt ";
    PutLittleEndian(wave, 16, 4);
    PutLittleEndian(wave, 1, 2); // PCM
    PutLittleEndian(wave, 2, 2);
    PutLittleEndian(wave, 44100, 4);
    PutLittleEndian(wave, 44100 * 4, 4);
    PutLittleEndian(wave, 4, 2);
    PutLittleEndian(wave, 16, 2);
    wave += "data";
    PutLittleEndian(wave, 0xffffffc0u, 4);
    return wave;
}

// Replaces the first "<tag>...</tag>" after `after` (from the start when empty) with the value.
void SetSaveField(std::string& save, const std::string& after, const std::string& tag,
                  const std::string& value)
{
    const std::string::size_type from = after.empty() ? 0 : save.find(after);
    ASSERT_NE(from, std::string::npos) << after;
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    const std::string::size_type start = save.find(open, from);
    ASSERT_NE(start, std::string::npos) << tag;
    const std::string::size_type end = save.find(close, start);
    ASSERT_NE(end, std::string::npos) << tag;
    save.replace(start + open.size(), end - start - open.size(), value);
}

// Links every entry of `from` into `into`, down the folders that lead to `own` (a path below
// `from`), which alone is left for the case to make: a resource folder of the case's own.
void MirrorAllBut(const fs::path& from, const fs::path& into, const fs::path& own)
{
    fs::create_directories(into);
    const std::string first = own.begin()->string();
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
    {
        const std::string name = entry.path().filename().string();
        if (name != first)
            fs::create_symlink(entry.path(), into / name);
        else if (std::distance(own.begin(), own.end()) > 1)
            MirrorAllBut(entry.path(), into / name, own.lexically_relative(first));
    }
}

// Where a case's files go in one run.
struct Layout
{
    std::string Work;      // the test's working folder
    std::string User;      // the user folder
    std::string Mods;      // the user's mods folder
    std::string Content;   // the fixture mod's content folder
    std::string Save;      // the saved game a load road opens
    std::string Resources; // the case's own resource folder; empty: the build's
};

// The case's file: the player's save with the first "<tag>" after `after` set to the value.
std::function<void(const Layout&)> SavedWith(const std::string& after, const std::string& tag,
                                             const std::string& value)
{
    return [=](const Layout& at)
    {
        std::string save = ReadAll(at.Save);
        SetSaveField(save, after, tag, value);
        WriteAll(at.Save, save);
    };
}

// How a run goes: a new game on the mission, the saved game loaded from the load screen, or the
// saved game played by the headless runner.
enum class Road
{
    NewGame,
    LoadGame,
    Runner
};

struct HostileCase
{
    const char* Name;
    Road Way;
    const char* Mission; // the new game's; "Brannock" is the fixture mod's
    bool BMod;           // the fixture mod is installed as a folder mod in the user's mods folder
    bool BTune;          // the run has a resource folder of its own with the theme tune its file
    std::function<void(const Layout&)> MakeHostile;
    const char* Named;   // what the report names (a regular expression)
    int MostLogged = 1;  // error log lines naming it: one, or one for each of many faults of a kind
    bool BFault = true;  // the file is at fault, and a report must name it; else it is legal, only costly
    int Turns = 1;       // turns played after the game is loaded or made
    bool BBoxed = false; // the report must be a message box, not only a line of the log
    const char* Never = nullptr; // a report no line of the log and no box may hold (a regular expression)
    // The run with the file starts the program through this script of tests/hostile, which ends
    // by exec'ing it; the savegames folder the script makes may be seen by the program alone.
    const char* Wrapper = nullptr;
};

constexpr size_t kMostTableBytes = 16 * 1024 * 1024; // the most a mission, event or table file may hold
// A report on the hostile save names its file or, as the load screen does, its name in brackets.
const char* const kSaveNamed = R"(hostile\.xml|\[hostile\])";
const char* const kTune = "data/sounds/music/qv_theme.ogg";
const char* const kModDescription =
    "[config]\nname = Hostile\npath = data/mods/hostile\nguiname = Hostile\n"
    "author = QV tests\ndescription = The island mission with a hostile file.\n";

std::vector<HostileCase> Cases()
{
    return {
        // A picture: the mod mission's flag, drawn from New Game on, declares 30000 pixels a side.
        {"picture_header", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         { WriteAll(at.Content + "/data/bitmaps/missions/flag_brannock.png", HugePng(30000)); },
         R"(flag_brannock\.png)"},
        // Saves: a party name of 4 MiB, and values far out of their ranges.
        {"save_party_name", Road::LoadGame, "", false, false,
         [](const Layout& at)
         {
             std::string save = ReadAll(at.Save);
             std::string name;
             while (name.size() < 4 * 1024 * 1024)
                 name += "Tidewater League ";
             SetSaveField(save, "<parties>", "guiname", name);
             WriteAll(at.Save, save);
         },
         kSaveNamed},
        {"save_militancy", Road::Runner, "", false, false, SavedWith("<voters>", "milit", "1e30"),
         kSaveNamed},
        {"save_radicalism", Road::Runner, "", false, false, SavedWith("<voters>", "radical", "-1e30"),
         kSaveNamed},
        {"save_opposition_sympathy", Road::Runner, "", false, false, SavedWith("<voters>", "oppsymp", "1e30"),
         kSaveNamed},
        {"save_grudge_value", Road::Runner, "", false, false, SavedWith("<grudges>", "value", "1e30"),
         kSaveNamed},
        {"save_grudge_decay", Road::Runner, "", false, false, SavedWith("<grudges>", "decay", "-1e30"),
         kSaveNamed},
        // FIFOs where the game reads a mod's description (at start) and an event file (New Game).
        {"fifo_mod_description", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             fs::remove(at.Mods + "/data/mods/hostile.txt");
             MakeFifo(at.Mods + "/data/mods/hostile.txt");
         },
         R"(data/mods/hostile\.txt)"},
        {"fifo_event_file", Road::NewGame, "Brannock", true, false,
         [](const Layout& at) { MakeFifo(at.Content + "/data/simulation/events/hostile_events.txt"); },
         R"(hostile_events\.txt)"},
        // Links: the content folder is one, to a folder holding a 2 GiB event file; a folder in it
        // is one, to such a folder; a link in it leads to such a file.
        {"linked_content_folder", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             const std::string target = at.Work + "/outside/linked_target";
             fs::remove_all(target);
             fs::create_directories(fs::path(target).parent_path());
             fs::rename(at.Content, target);
             fs::create_directory_symlink(target, at.Content);
             GrowSparse(target + "/data/simulation/events/huge_events.txt", 2 * kGiB);
         },
         R"(huge_events\.txt|linked_target|data/mods/hostile([^/.]|$))"},
        {"linked_folder_inside", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             const std::string events = at.Content + "/data/simulation/events";
             const std::string target = at.Work + "/outside/linked_events";
             fs::create_directories(fs::path(target).parent_path());
             fs::rename(events, target);
             fs::create_directory_symlink(target, events);
             GrowSparse(target + "/huge_events.txt", 2 * kGiB);
         },
         R"(huge_events\.txt|linked_events|simulation/events([^/]|$))"},
        {"link_to_oversized_file", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             const std::string target = at.Work + "/outside/huge_events.txt";
             fs::create_directories(fs::path(target).parent_path());
             GrowSparse(target, 2 * kGiB);
             fs::create_symlink(target, at.Content + "/data/simulation/events/huge_events.txt");
         },
         R"(huge_events\.txt)"},
        // Readers: fifty empty mission folders in a mod; a mission script that calls an unknown
        // function ten thousand times; an event of 16 MiB, all but a few lines empty, in a mod's
        // archive.
        {"empty_mission_folders", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             for (int i = 1; i <= 50; ++i)
                 fs::create_directories(at.Content + "/data/missions/empty_" + std::to_string(i));
         },
         R"(missions/empty_[0-9]+)", 50},
        {"unknown_script_function", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             const std::string setup = at.Content + "/data/missions/brannock/scripts/setup.txt";
             std::string script = ReadAll(setup);
             for (int i = 0; i < 10000; ++i)
                 script += "NoSuchFunction(1);\n";
             WriteAll(setup, script);
         },
         R"(NoSuchFunction|setup\.txt)", kMostRepeatsLogged},
        {"flooded_archive_event", Road::NewGame, "Calvera", false, false,
         [](const Layout& at)
         {
             std::string event =
                 ReadAll(std::string(QV_SOURCE_DIR) +
                         "/tests/player/modfixture/data/simulation/events/brannock_lighthouse.txt");
             event.replace(event.find("BrannockLighthouse"), 18, "HostileFlood");
             event.replace(event.find("MinimumTurn = 0"), 15, "MinimumTurn = 999");
             const std::string head = "[config]\n";
             event.insert(head.size(), std::string(kMostTableBytes - event.size(), '\n'));
             ASSERT_TRUE(qvtest::WriteZip(
                 at.Mods + "/flood.zip",
                 {{"data/mods/flood.txt", "[config]\nname = Flood\npath = flood\nguiname = Flood\n", 0},
                  {"flood/data/simulation/events/hostile_flood.txt", event, 0}}));
         },
         R"(hostile_flood\.txt)", 1, false},
        // The theme tune of the front end: 1 GiB of zeros after the tune, a FIFO, a WAVE header
        // followed by 4 GiB.
        {"tune_zeros_appended", Road::NewGame, "Calvera", false, true,
         [](const Layout& at)
         {
             const std::string tune = at.Resources + "/" + kTune;
             GrowSparse(tune, static_cast<long long>(fs::file_size(tune)) + kGiB);
         },
         R"(qv_theme\.ogg)"},
        {"tune_fifo", Road::NewGame, "Calvera", false, true,
         [](const Layout& at)
         {
             fs::remove(at.Resources + "/" + kTune);
             MakeFifo(at.Resources + "/" + kTune);
         },
         R"(qv_theme\.ogg)"},
        {"tune_wave_of_gigabytes", Road::NewGame, "Calvera", false, true,
         [](const Layout& at)
         {
             const std::string tune = at.Resources + "/" + kTune;
             WriteAll(tune, EndlessWaveHeader());
             GrowSparse(tune, 4 * kGiB);
         },
         R"(qv_theme\.ogg)"},
        // Pictures that inflate or decode without bound
        // The mod mission's flag, drawn from New Game on: a 64 x 64 grey PNG whose 2 MB of image
        // data inflate to 2 GB of zeros.
        {"picture_inflating", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             WriteAll(at.Content + "/data/bitmaps/missions/flag_brannock.png",
                      qvtest::PngFromCompressed(64, 64, qvtest::kPngGrey, qvtest::ZlibZeros(1907)));
         },
         R"(flag_brannock\.png)"},
        // The flag as a progressive JPEG of 4096 x 2048 pixels whose last scan, a few bytes, is
        // repeated 10,000 times: each a pass over the whole picture.
        {"picture_jpeg_scans", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             const std::string mission = at.Content + "/data/missions/brannock/brannock.txt";
             std::string text = ReadAll(mission);
             text.replace(text.find("flag_brannock.png"), 17, "flag_brannock.jpg");
             WriteAll(mission, text);
             WriteAll(at.Content + "/data/bitmaps/missions/flag_brannock.jpg",
                      qvtest::WithLastScanRepeated(qvtest::ProgressiveJpeg(4096, 2048), 10000));
         },
         R"(flag_brannock\.jpg)"},
        // Saves that cost more than their size, and saves that fail
        // A voter naming 400,000 voter-group numbers that the save's name table does not hold (a
        // 6 MB save): enough that a lookup growing with each number breaks the time bound in any
        // build.
        {"save_unknown_groups", Road::Runner, "", false, false,
         [](const Layout& at)
         {
             std::string save = ReadAll(at.Save);
             const std::string::size_type groups = save.find("<groups>", save.find("<voters>"));
             ASSERT_NE(groups, std::string::npos);
             std::string unknown;
             for (int i = 0; i < 400000; ++i)
                 unknown += std::to_string(100000 + i) + " = 0.5,";
             save.insert(save.find("</groups>", groups), unknown);
             WriteAll(at.Save, save);
         },
         kSaveNamed},
        // A change log of records with 1,000 empty targets each, the file just under the most a
        // save may hold; the game loads it, and the turn's autosave is read back.
        {"save_empty_change_targets", Road::LoadGame, "", false, false,
         [](const Layout& at)
         {
             std::string save = ReadAll(at.Save);
             const std::string record =
                 "<ev>\n<data>1,0,Hostile</data>\n<targets>" + std::string(1000, ',') + "</targets>\n</ev>\n";
             const long long room = 64LL * 1024 * 1024 - 256 * 1024 - static_cast<long long>(save.size());
             std::string records;
             records.reserve(static_cast<size_t>(room));
             while (static_cast<long long>(records.size() + record.size()) < room)
                 records += record;
             save.insert(save.find("<changelog>\n") + 12, records);
             WriteAll(at.Save, save);
         },
         kSaveNamed},
        // A value inherited from the game's start far below any statistic's range.
        {"save_inherited_value", Road::Runner, "", false, false, SavedWith("<inherited>", "val", "-3e38"),
         kSaveNamed},
        // A folder where the autosave goes: every turn's autosave is written and cannot be put in
        // place. Its report names the file and why, and shows once over two turns.
        {"save_autosave_fails", Road::NewGame, "Calvera", false, false,
         [](const Layout& at) { WriteAll(at.User + "/savegames/autosave.xml/kept_inside.txt", "a folder"); },
         R"(savegames/autosave\.xml\]?: Is a directory)", 2, true, 2, true},
        // The savegames folder on a full disk: every turn's autosave fails as its buffer goes out.
        // The run's wrapper makes the disk; the game's own files elsewhere are written as usual.
        {"save_disk_full", Road::NewGame, "Calvera", false, false, [](const Layout&) {},
         R"(savegames/autosave\.xml\.tmp\]?: No space left on device)", 2, true, 2, true, nullptr,
         "full-disk.sh"},
        // Mods whose data damages the autosave, inflates without bound or fills the effect pool
        // Two event files of a newline each: two nameless events, which every autosave would hold
        // twice under one name.
        {"mod_blank_event_files", Road::NewGame, "Brannock", true, false,
         [](const Layout& at)
         {
             for (const char* name : {"blank_event_1.txt", "blank_event_2.txt"})
                 WriteAll(at.Content + "/data/simulation/events/" + name, "\n");
         },
         R"(blank_event_[12]\.txt)", 2, true, 1, false, R"(is damaged)"},
        // An archive mod of 192 event files of 16 MiB of newlines each: 3 GiB inflated from a few MB.
        {"mod_archive_inflating", Road::NewGame, "Calvera", false, false,
         [](const Layout& at)
         {
             std::vector<qvtest::ZipMember> members{
                 {"data/mods/inflating.txt",
                  "[config]\nname = Inflating\npath = inflating\nguiname = Inflating\n", 0}};
             for (int i = 0; i < 192; ++i)
                 members.push_back({"inflating/data/simulation/events/flood_" + std::to_string(i) + ".txt",
                                    "\n", kMostTableBytes});
             ASSERT_TRUE(qvtest::WriteZip(at.Mods + "/inflating.zip", members));
         },
         R"(inflating\.zip)"},
        // An archive mod's event of 700,000 influence lines, far more effects than the pool holds,
        // each from one of the last neurons made (a situation), which a search by name meets last.
        {"mod_effect_pool_filled", Road::NewGame, "Calvera", false, false,
         [](const Layout& at)
         {
             std::string event =
                 "[config]\nName = InfluenceFlood\nGUIName = Influence Flood\nType = SPECIAL\n"
                 "MinimumTurn = 999\n\n[influences]\n";
             for (int i = 0; i < 700000; ++i)
                 event += "0=GreenLeader,0+(0*x)\n";
             ASSERT_TRUE(
                 qvtest::WriteZip(at.Mods + "/influence.zip",
                                  {{"data/mods/influence.txt",
                                    "[config]\nname = Influence\npath = influence\nguiname = Influence\n", 0},
                                   {"influence/data/simulation/events/influence_flood.txt", event, 0}}));
         },
         R"(influence_flood\.txt)", 1, true, 1, false, R"(An unexpected error occured|Assertion failure)"},
    };
}

// The path of the case's wrapper script.
std::string WrapperOf(const HostileCase& c)
{
    return std::string(QV_SOURCE_DIR) + "/tests/hostile/" + c.Wrapper;
}

// What one run reached, and when. A time of -1: the stage was not reached within the wait.
struct Measure
{
    long PeakKB = 0;
    double First = -1;        // from the start to the first frame
    double Ready = -1;        // the new game's (or the saved game's) loading, from the click
    double Turn = -1;         // from the Next Turn click to the turn's report
    bool BRefused = false;    // the saved game was refused with a report instead of loaded
    bool BModRefused = false; // the new game's mission was missing: its mod was refused
    int Status = -1;          // the runner's exit status
    std::string Stopped;      // the stage not reached; empty when every one was
    bool BAlive = false;      // the program still ran when the stage was given up: it hung
};

// A run's reports of the hostile file.
struct Reported
{
    int Logged = 0; // lines of the error log naming the file
    int Boxes = 0;  // message boxes naming it
    int AllBoxes = 0;
    int Never = 0; // log lines and boxes holding the case's report that must not appear
    bool operator==(const Reported&) const = default;
};

constexpr double kNoFrame = -2; // the runner draws no frame

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Names the case in the test's output.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.Name;
}

class HostileTest : public PlayerTest, public testing::WithParamInterface<HostileCase>
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        BReportsExpected = true; // the outcome checks count the reports themselves
        setenv("QV_MESSAGE_BOXES", "stderr", 1);
    }

    void TearDown() override
    {
        unsetenv("QV_MESSAGE_BOXES");
        unsetenv("QV_RESOURCE_DIR");
        PlayerTest::TearDown();
    }

    Layout At() const
    {
        Layout at;
        at.Work = Work;
        at.User = P->UserFolder();
        at.Mods = at.User + "/mods";
        at.Content = at.Mods + "/data/mods/hostile";
        at.Save = at.User + "/savegames/hostile.xml";
        at.Resources = GetParam().BTune ? Work + "/res" : "";
        return at;
    }

    // The player's saved game: one turn of the default mission, saved by the headless runner.
    void MakeBaseSave()
    {
        setenv("QV_RESOURCE_DIR", QV_RESOURCE_FOLDER, 1);
        Player runner(QV_RUNNER_PROGRAM, Work + "/base", Work + "/base/shots");
        runner.Start({"--turns", "1", "--user-folder", runner.UserFolder(), "--save", "base", "--option",
                      "OPTIONS_AUTOSAVE=0"});
        ASSERT_EQ(runner.WaitExit(P->Timeout), 0) << ReadAll(Work + "/base/stderr.txt");
        BaseSave = ReadAll(runner.UserFolder() + "/savegames/base.xml");
        ASSERT_FALSE(BaseSave.empty());
    }

    // A fresh user folder with the player's saves (and the mod, and the run's own resource
    // folder), then the hostile file when asked for.
    void Lay(bool hostile)
    {
        const HostileCase& c = GetParam();
        const Layout at = At();
        fs::remove_all(Work + "/user");
        fs::remove_all(Work + "/outside");
        fs::remove(Work + "/stderr.txt");
        WriteAll(at.User + "/savegames/kept.xml", BaseSave);
        if (c.Way != Road::NewGame) WriteAll(at.Save, BaseSave);
        if (c.BMod)
        {
            fs::create_directories(at.Content);
            fs::copy(std::string(QV_SOURCE_DIR) + "/tests/player/modfixture", at.Content,
                     fs::copy_options::recursive);
            WriteAll(at.Mods + "/data/mods/hostile.txt", kModDescription);
        }
        if (c.BTune)
        {
            fs::remove_all(at.Resources);
            MirrorAllBut(QV_RESOURCE_FOLDER, at.Resources, kTune);
            fs::copy_file(std::string(QV_RESOURCE_FOLDER) + "/" + kTune, at.Resources + "/" + kTune);
            setenv("QV_RESOURCE_DIR", at.Resources.c_str(), 1);
        }
        else
            setenv("QV_RESOURCE_DIR", QV_RESOURCE_FOLDER, 1);
        if (hostile) c.MakeHostile(at);
        // What the player had saved before the run, to be found whole after it.
        Saved.clear();
        SavesSeen = at.User + "/savegames";
        for (const fs::directory_entry& entry : fs::directory_iterator(SavesSeen))
            if (entry.is_regular_file())
                Saved[entry.path().filename().string()] = ReadAll(entry.path().string());
    }

    // Plays the case's road once; stops at the first stage not reached, with the program ended.
    Measure Run(bool hostile)
    {
        Measure m;
        Lay(hostile);
        if (HasFatalFailure()) return m;
        const HostileCase& c = GetParam();
        const Clock::time_point start = Clock::now();
        if (c.Way == Road::Runner)
        {
            m.First = kNoFrame;
            Player runner(QV_RUNNER_PROGRAM, Work, Work + "/runner");
            runner.Start({"--turns", std::to_string(c.Turns), "--user-folder", runner.UserFolder(), "--load",
                          "hostile", "--option", "OPTIONS_AUTOSAVE=0"});
            m.Status = runner.WaitExit(P->Timeout);
            m.PeakKB = runner.PeakKB();
            const std::string out = ReadAll(Work + "/stderr.txt");
            const bool played = std::regex_search(out, std::regex("\nturn [0-9]+ \\|"));
            m.BRefused = m.Status == 2 && !played;
            if (m.Status < 0)
            {
                m.Stopped = "the runner's end";
                m.BAlive = true;
            }
            else if (played || m.BRefused)
                m.Ready = m.Turn = Since(start);
            else
                m.Stopped = "the loaded game's turn";
            return m;
        }
        P->Wrapper.clear();
        if (hostile && c.Wrapper) P->Wrapper = {WrapperOf(c)};
        P->Start({}, true);
        const bool first =
            P->WaitFor([](const Report& r) { return r.Mode == kSplash || r.Mode == kMainMenu; }, P->Timeout);
        if (first) m.First = Since(start);
        if (!first) return Stop(m, "the first frame");
        if (P->Read().Mode == kSplash) P->Key("Escape");
        Play({{"main_menu", Act::None, {}, Mode(kMainMenu), "", false}});
        if (HasFatalFailure()) return Stop(m, "the main menu");
        if (c.Way == Road::NewGame)
            NewGame(m, c.Mission);
        else
            LoadGame(m);
        if (!m.Stopped.empty() || m.BRefused) return Stop(m, m.Stopped);
        const int turn = P->Read().Turn;
        const Clock::time_point clicked = Clock::now();
        for (int played = 1; played <= c.Turns; ++played)
        {
            if (played > 1) CloseTurnReport();
            if (HasFatalFailure()) return Stop(m, "the turn's report closed");
            EndTurn("turn");
            if (HasFatalFailure() ||
                !P->WaitFor(Both(Mode(kGame), Both(Turn(turn + played),
                                                   Either(Open("GUI_NextTurn"), Open("GUI_AttackDialog")))),
                            P->Timeout))
                return Stop(m, "the turn's report");
        }
        m.Turn = Since(clicked);
        Shoot(std::string(hostile ? "hostile" : "without") + "_report");
        return Stop(m, "");
    }

    // Closes what the turn's end opened: a plot's report, then the turn's.
    void CloseTurnReport()
    {
        if (P->Read().HasWindow("GUI_AttackDialog"))
            Play({{"plot_closed", Act::Click, Button("ATTACKDIALOG_FINISH", "GUI_AttackDialog"),
                   Closed("GUI_AttackDialog"), "", false}});
        if (!HasFatalFailure() && P->WaitFor(Open("GUI_NextTurn"), 5))
            Play({{"report_closed", Act::Click, Button("NEXT_TURN_CONTINUE", "GUI_NextTurn"),
                   Closed("GUI_NextTurn"), "", false}});
    }

    Measure& Stop(Measure& m, const std::string& stage)
    {
        m.PeakKB = P->PeakKB();
        m.Stopped = stage;
        m.BAlive = P->Running();
        if (!P->Wrapper.empty()) CopySavesSeen();
        P->WaitExit(0); // ends the program
        return m;
    }

    // A wrapped program's savegames folder may be its own (a mount the program alone sees, gone
    // with it): it is read through the program's root before the program is ended.
    void CopySavesSeen()
    {
        const std::string copy = Work + "/savegames_seen";
        fs::remove_all(copy);
        std::error_code error;
        const bool running = P->Running();
        if (running) fs::copy("/proc/" + std::to_string(P->Pid()) + "/root" + SavesSeen, copy, error);
        if (!running || error)
            ADD_FAILURE() << "the savegames folder the program saw could not be read: " << error.message();
        SavesSeen = copy;
    }

    // A new game on the mission; on the default one when the mission's mod was refused (its mission
    // is not in the browser once the browser is filled).
    void NewGame(Measure& m, std::string mission)
    {
        Play({{"choose_mission", Act::Click, Button("MAINMENU_NEWGAME"),
               Both(Mode(kChooseMission), Shows(Named("MISSION_Calvera"))), "", false}});
        if (!HasFatalFailure() && !P->WaitFor(Shows(Named("MISSION_" + mission)), 2))
        {
            m.BModRefused = true;
            mission = "Calvera";
        }
        Play({
            {"mission", Act::Click, Named("MISSION_" + mission), Open("GUI_MissionDetails"), "", false},
            {"customise", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_MissionDetails"), Mode(kCustomise),
             "", false},
        });
        if (HasFatalFailure())
        {
            m.Stopped = "the mission's customise screen";
            return;
        }
        const Clock::time_point clicked = Clock::now();
        Play({{"loading", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_CustomiseDialog"), Mode(kLoading),
               "", false},
              {"loading_done", Act::None, {}, LoadingReady(), "", false}});
        if (HasFatalFailure())
        {
            m.Stopped = "the new game's loading";
            return;
        }
        m.Ready = Since(clicked);
        Play({{"start_screen", Act::Click, Window("GUI_LoadingScreen"),
               Both(Mode(kGame), Shows(Named("STARTDIALOG_CLOSE"))), "", false},
              {"welcome", Act::Click, ByName("STARTDIALOG_CLOSE"),
               Both(Gone(Named("STARTDIALOG")), Tutorial("Welcome")), "", false},
              {"tutorial_quit", Act::Click, Button("TUTORIAL_QUIT"), Tutorial(""), "", false}});
        if (HasFatalFailure()) m.Stopped = "the new game's screen";
    }

    // The load screen lists the save (or refuses it at once with its report); a click loads it
    // (or the game refuses it with its report and stays on the front end).
    void LoadGame(Measure& m)
    {
        const Target entry{"button", "GUI_IconButton", "", "", "LOADGAME_hostile"};
        const Condition reported = [this](const Report&)
        {
            const Reported r = Reports();
            return r.Logged + r.Boxes > 0;
        };
        Play({{"load_screen", Act::Click, Button("MAINMENU_LOADGAME"),
               Both(Mode(kLoadGame), Either(Shows(entry), Both(Shows(ByName("LOADGAME_kept")), reported))),
               "", false}});
        if (HasFatalFailure())
        {
            m.Stopped = "the load screen";
            return;
        }
        const Clock::time_point clicked = Clock::now();
        if (!P->Find(entry))
        {
            m.BRefused = true;
            m.Ready = 0;
            return;
        }
        Play({{"loading_save", Act::Click, entry,
               Either(LoadingReady(), Both([](const Report& r) { return r.Mode != kLoading; }, reported)), "",
               false}});
        if (HasFatalFailure())
        {
            m.Stopped = "the saved game's loading";
            return;
        }
        m.Ready = Since(clicked);
        if (P->Read().Mode != kLoading)
        {
            m.BRefused = true;
            return;
        }
        Play({{"back_in_game", Act::Click, Window("GUI_LoadingScreen"), Mode(kGame), "", false}});
        if (!HasFatalFailure() && P->WaitFor(Open("GUI_NextTurn"), 5))
            Play({{"loaded_report_closed", Act::Click, Button("NEXT_TURN_CONTINUE", "GUI_NextTurn"),
                   Closed("GUI_NextTurn"), "", false}});
        if (HasFatalFailure()) m.Stopped = "the saved game's screen";
    }

    // The run's reports: the error log, and the message boxes. The program's boxes are in its
    // screen report (every box of the run, "title<TAB>text"); the runner's, and any shown before
    // the screen report starts, are lines on standard error ("error report [title]: text", and
    // "title: text [button]" with QV_MESSAGE_BOXES=stderr).
    Reported Reports()
    {
        const std::regex named(GetParam().Named);
        const std::optional<std::regex> never =
            GetParam().Never ? std::optional<std::regex>(GetParam().Never) : std::nullopt;
        Reported counts;
        std::istringstream log(P->ErrorLog());
        std::string line;
        while (std::getline(log, line))
        {
            counts.Logged += std::regex_search(line, named);
            counts.Never += never && std::regex_search(line, *never);
        }
        std::vector<std::string> boxes = P->Read().Boxes;
        std::istringstream err(ReadAll(Work + "/stderr.txt"));
        while (std::getline(err, line))
            for (const char* start : {"error report [", "Error: ", "Error Occured: ", "Unexpected Error: "})
                if (line.rfind(start, 0) == 0)
                {
                    boxes.push_back(line);
                    break;
                }
        for (const std::string& box : boxes)
        {
            ++counts.AllBoxes;
            counts.Boxes += std::regex_search(box, named);
            counts.Never += never && std::regex_search(box, *never);
        }
        return counts;
    }

    std::string BaseSave;
    std::map<std::string, std::string> Saved; // the player's saves before the run, by file name
    std::string SavesSeen;                    // where the saves are read after the run
};

std::string Seconds(double s)
{
    if (s < 0) return "—";
    std::ostringstream out;
    out.precision(s < 10 ? 2 : 3);
    out << s << " s";
    return out.str();
}

// The run's figures as table cells: peak memory, first frame, loading, turn, outcome. The first
// stage not reached shows "hangs" (the program still ran after the wait) or "ended".
std::string Row(const Measure& m, double wait)
{
    std::ostringstream out;
    out << m.PeakKB / 1024 << " MB";
    bool missed = false;
    for (double stage : {m.First, m.Ready, m.Turn})
    {
        out << " | ";
        if (stage >= 0)
            out << Seconds(stage);
        else if (stage == kNoFrame)
            out << "n/a";
        else if (m.BRefused && !missed)
            out << "refused";
        else if (!m.Stopped.empty() && !missed)
        {
            std::ostringstream cap;
            cap << wait;
            out << (m.BAlive ? "hangs (> " + cap.str() + " s)" : "ended");
            missed = true;
        }
        else
            out << "—";
    }
    return out.str();
}

// The table's last cells: the reports naming the file, and what keeps the run from holding.
std::string Outcome(const HostileCase& c, const Measure& normal, const Measure& m, const Reported& r)
{
    std::vector<std::string> faults;
    if (!m.Stopped.empty()) faults.push_back((m.BAlive ? "hangs before " : "ended before ") + m.Stopped);
    if (m.PeakKB > normal.PeakKB + kExtraPeakKB) faults.push_back("memory");
    if (m.First > 2 * normal.First + kExtraSeconds || m.Ready > 2 * normal.Ready + kExtraSeconds ||
        m.Turn > 2 * normal.Turn + kExtraSeconds)
        faults.push_back("time");
    if (c.BFault && r.Logged + r.Boxes == 0) faults.push_back("no report");
    if (c.BBoxed && r.Boxes == 0) faults.push_back("no box");
    if (r.Logged > c.MostLogged || r.Boxes > 1 || r.AllBoxes > kMostBoxes)
        faults.push_back("repeated reports");
    if (r.Never > 0) faults.push_back("a report it must not give");
    std::string verdict;
    for (const std::string& fault : faults)
        verdict += (verdict.empty() ? "" : ", ") + fault;
    if (verdict.empty())
        verdict = m.BRefused ? "held (save refused)" : m.BModRefused ? "held (mod refused)" : "held";
    std::ostringstream out;
    out << r.Logged << " logged, " << r.Boxes << " boxed (" << r.AllBoxes << " boxes) | " << verdict;
    return out.str();
}

TEST_P(HostileTest, GameHolds)
{
    const HostileCase& c = GetParam();
    if (c.Wrapper && std::system((WrapperOf(c) + " --probe").c_str()) != 0)
        GTEST_SKIP() << c.Wrapper
                     << " cannot make its disk on this machine: unshare -rm, or a tmpfs mount in it, failed";
    MakeBaseSave();
    if (HasFatalFailure()) return;
    const Measure normal = Run(false);
    ASSERT_EQ(normal.Stopped, "") << "the run without the hostile file did not get through";
    ASSERT_FALSE(normal.BRefused);
    const Reported normalReports = Reports();
    EXPECT_EQ(normalReports, Reported{}) << "a report without the hostile file:\n" << P->ErrorLog();
    const Measure hostile = Run(true);
    const Reported reports = Reports();
    const std::string faults = P->ProgramFaults();

    // The figures of both runs, one table row each, for the closing note.
    if (const char* figures = std::getenv("QV_HOSTILE_FIGURES"))
    {
        std::ofstream(figures, std::ios::app)
            << "| " << c.Name << " | without | " << Row(normal, P->Timeout) << " | " << normalReports.Logged
            << " logged, " << normalReports.AllBoxes << " boxes | — |\n"
            << "| " << c.Name << " | with | " << Row(hostile, P->Timeout) << " | "
            << Outcome(c, normal, hostile, reports) << " |\n";
    }

    EXPECT_EQ(hostile.Stopped, "") << c.Name << ": the game did not get through";
    EXPECT_LE(hostile.PeakKB, normal.PeakKB + kExtraPeakKB)
        << c.Name << ": peak resident memory " << hostile.PeakKB / 1024 << " MB against "
        << normal.PeakKB / 1024 << " MB without the file";
    const std::pair<double, double> stages[] = {
        {hostile.First, normal.First}, {hostile.Ready, normal.Ready}, {hostile.Turn, normal.Turn}};
    for (const auto& [with, without] : stages)
    {
        if (with >= 0)
        {
            EXPECT_LE(with, 2 * without + kExtraSeconds) << c.Name << ": a stage took far longer";
        }
    }
    if (c.BFault)
    {
        EXPECT_GE(reports.Logged + reports.Boxes, 1) << c.Name << ": no report names the file";
    }
    EXPECT_LE(reports.Logged, c.MostLogged) << c.Name << ": the error log names the file too often:\n"
                                            << P->ErrorLog().substr(0, 4000);
    EXPECT_LE(reports.Boxes, 1) << c.Name << ": more than one message box names the file";
    if (c.BBoxed)
    {
        EXPECT_EQ(reports.Boxes, 1) << c.Name << ": no message box names the file";
    }
    EXPECT_LE(reports.AllBoxes, kMostBoxes) << c.Name << ": message boxes";
    EXPECT_EQ(reports.Never, 0) << c.Name << ": a report matching " << (c.Never ? c.Never : "") << ":\n"
                                << P->ErrorLog().substr(0, 4000);
    if (c.Way == Road::Runner)
    {
        EXPECT_TRUE(hostile.Status == 0 || hostile.Status == 1 || hostile.BRefused)
            << c.Name << ": the runner ended with " << hostile.Status;
    }
    EXPECT_EQ(faults, "") << c.Name;
    for (const auto& [name, bytes] : Saved)
        EXPECT_TRUE(ReadAll(SavesSeen + "/" + name) == bytes)
            << c.Name << ": " << name << " was changed or lost";
    // A save that failed leaves nothing half-written beside them.
    for (const fs::directory_entry& entry : fs::directory_iterator(SavesSeen))
        EXPECT_NE(entry.path().extension(), ".tmp") << c.Name << ": " << entry.path() << " was left";
}

INSTANTIATE_TEST_SUITE_P(Files, HostileTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.Name; });
} // namespace
