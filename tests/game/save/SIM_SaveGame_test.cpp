// The saved-game writer: key lines and their formats, the name table, the header's date, the
// temporary file renamed into place, failed saves and their reports, and the save job behind the
// loading screen.
#include "SIM_SaveGame.h"

#include "APP_Environment.h"
#include "GUtils.h"
#include "QVRecordingNotices.h"
#include "QVSimFixture.h"
#include "SIM_LoadGame.h"
#include "SIM_Neuron.h"
#include "SIM_ThreadManager.h"

#include <gtest/gtest.h>

#include <stdio_ext.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
class SaveGameTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        EnsureDirectoryExists(APP_GetEnvironment()->SaveGameFolder.c_str());
        SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); }; // 5 March 2015, 09:07
    }
    void TearDown() override
    {
        SIM_SaveGame::PClock = nullptr;
        SimTest::TearDown();
    }
    // What the writer's primitives put on the stream.
    static std::string Written(const std::function<void(SIM_SaveGame*)>& write)
    {
        SIM_SaveGame* writer = SIM_GetSaveGame();
        writer->PFile = std::tmpfile();
        write(writer);
        std::string text;
        std::rewind(writer->PFile);
        for (int c; (c = std::fgetc(writer->PFile)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(writer->PFile);
        writer->PFile = nullptr;
        return text;
    }
    static std::string SavePath(const std::string& name)
    {
        return APP_GetEnvironment()->SaveGameFolder + "/" + name + ".xml";
    }
};

TEST_F(SaveGameTest, KeyLinesCarryTheirValueBetweenTwoTagsOfTheKey)
{
    SIM_Neuron neuron;
    neuron.History[0] = 0.5f;
    neuron.History[1] = -0.1234f;
    neuron.ActiveHistory[0] = true;
    struct Case
    {
        std::function<void(SIM_SaveGame*)> Write;
        std::string Line;
    };
    // Three decimals a history item, more for one they would not carry whole.
    std::string history = "0.500,-0.1234,";
    std::string active = "1,";
    for (int i = 2; i < kNeuronHistory; ++i)
        history += "0.000,";
    for (int i = 1; i < kNeuronHistory; ++i)
        active += "0,";
    const Case cases[] = {
        {[](SIM_SaveGame* w) { w->SaveString("<parties>"); }, "<parties>\n"},
        {[](SIM_SaveGame* w) { w->SaveKeyValue("status", -3); }, "<status>-3</status>\n"},
        {[](SIM_SaveGame* w) { w->SaveKeyValue("apathy", 0.3f); }, "<apathy>0.30000001</apathy>\n"},
        {[](SIM_SaveGame* w) { w->SaveKeyValue("0", 1234.5f); }, "<0>1234.50000000</0>\n"},
        {[](SIM_SaveGame* w) { w->SaveKeyValue("guiname", "Forward Party"); },
         "<guiname>Forward Party</guiname>\n"},
        {[](SIM_SaveGame* w) { w->SaveKeyValue("guiname", std::string("We <3 R&D &lt;")); },
         "<guiname>We &lt;3 R&D &amp;lt;</guiname>\n"},
        {[](SIM_SaveGame* w) { w->SaveKeyValue("text", "two\nlines"); }, "<text>two\nlines</text>\n"},
        {[&neuron](SIM_SaveGame* w) { w->SaveHistory(&neuron, "history"); },
         "<history>" + history + "</history>\n"},
        {[&neuron](SIM_SaveGame* w) { w->SaveActiveHistory(&neuron, "activehistory"); },
         "<activehistory>" + active + "</activehistory>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.Write), c.Line);
}

TEST_F(SaveGameTest, ALongValueIsWrittenWholeAndReadBackWhole)
{
    std::string value;
    for (int i = 0; i < 600; ++i)
        value += "Target" + std::to_string(i) + ",";
    ASSERT_GT(value.size(), 4096u);
    qvtest::WriteFile(SavePath("long"), "<ev>\n" +
                                            Written(
                                                [&value](SIM_SaveGame* w)
                                                {
                                                    w->SaveKeyValue("targets", value);
                                                    w->SaveKeyValue("after", 7);
                                                }) +
                                            "</ev>\n");
    SIM_LoadGame* reader = SIM_GetLoadGame();
    ASSERT_TRUE(reader->OpenSavedFile("long"));
    reader->LoadVar("targets");
    EXPECT_EQ(reader->Value, value);
    int after = 0;
    reader->LoadInt(&after, "after"); // the line after it is still where it belongs
    EXPECT_EQ(after, 7);
}

TEST(SaveGameNumbers, FixedNumbersReadBackAsTheSameFloatAndKeepPrintfsTextWhenItDoes)
{
    // A value printf's "%.<n>f" carries whole is written as printf writes it (rounding, signs,
    // sizes, the values that are not numbers), so such lines stay as they were; any other
    // finite value gets the decimals it needs to read back, as the reader reads it, unchanged.
    const float specials[] = {0.0f,
                              -0.0f,
                              0.0005f,
                              0.0015f,
                              -0.0005f,
                              0.12345678f,
                              1.0f / 3.0f,
                              2.5e-9f,
                              -7.99999f,
                              123456.789f,
                              3.4e38f,
                              -3.4e38f,
                              1e-45f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    std::vector<float> values(std::begin(specials), std::end(specials));
    std::srand(3);
    for (int i = 0; i < 3000; ++i)
        values.push_back(static_cast<float>(std::rand() - RAND_MAX / 2) / static_cast<float>(1 << (i % 24)));
    for (int precision : {3, 6, 8})
        for (float value : values)
        {
            char printed[512];
            std::snprintf(printed, sizeof(printed), "%.*f", precision, static_cast<double>(value));
            std::string text = "x";
            SIM_SaveGame::AppendFixed(text, value, precision);
            ASSERT_EQ(text.substr(0, 1), "x");
            text.erase(0, 1);
            float back = 0.0f;
            const bool exact = SIM_LoadGame::ParseFloat(printed, &back) && back == value;
            if (exact || !std::isfinite(value))
            {
                ASSERT_EQ(text, printed) << precision;
                continue;
            }
            ASSERT_TRUE(SIM_LoadGame::ParseFloat(text, &back)) << text;
            ASSERT_EQ(back, value) << precision << ": " << text;
            ASSERT_GT(text.size(), std::string(printed).size()) << text;
        }
    const float list[] = {0.25f, -1.0f, 2.0f / 3.0f};
    EXPECT_EQ(SIM_SaveGame::FixedList(list, 3, 3), "0.250,-1.000,0.6666667,");
}

TEST_F(SaveGameTest, TheNameTableCountsFromZeroAndReportsAMissingName)
{
    SIM_SaveGame* writer = SIM_GetSaveGame();
    writer->Hashes.clear();
    writer->NextHash = 0;
    for (const char* name : {"Poor", "Wealthy", "Young"})
        writer->AddHash(name);
    EXPECT_EQ(writer->TextToHash("Wealthy"), 1);
    EXPECT_EQ(writer->HashToText(2), "Young");
    EXPECT_EQ(writer->TextToHash("Retired"), -1);
    EXPECT_EQ(writer->HashToText(3), "");
    EXPECT_EQ(Boxes.Boxes.size(), 2u);
    EXPECT_TRUE(BoxShown("Save hash not found"));
}

TEST_F(SaveGameTest, ASaveWritesTheHeaderTheSectionsInOrderAndTheClosingLine)
{
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("empty"));
    const std::string text = qvtest::ReadFile(SavePath("empty"));
    EXPECT_EQ(text.rfind("<header>\n<version>1.14</version>\n</header>\n<load_data>\n"
                         "<date>5/3/2015 (DD-MM-YYYY) - 9:7</date>\n</load_data>\n<mission>\n",
                         0),
              0u);
    const char* const sections[] = {
        "mission",          "hashtable",       "parties",         "voters",
        "policies",         "situations",      "dilemmas",        "simvalues",
        "votertypes",       "grudges",         "events",          "finances",
        "ministers",        "ministermanager", "election",        "polls",
        "pressuregroups",   "simulation",      "globaleconomy",   "gameplay",
        "politicalcapital", "inherited",       "effects",         "effecthistories",
        "issues",           "changelog",       "compass_progress"};
    std::size_t at = 0;
    for (const char* section : sections)
    {
        const std::size_t found = text.find(std::string("\n<") + section + ">\n", at);
        ASSERT_NE(found, std::string::npos) << section;
        at = found + 1;
    }
    EXPECT_EQ(text.substr(text.size() - 7), "</xml>\n");
    // Empty lists write their start line straight before their end line.
    EXPECT_NE(text.find("<grudges>\n</grudges>\n"), std::string::npos);
    EXPECT_NE(text.find("<effects>\n</effects>\n<effecthistories>\n</effecthistories>\n"), std::string::npos);
}

// The header's clock is read while the stream is open: it reports the buffer the stream has.
std::size_t gStreamBuffer = 0;

TEST_F(SaveGameTest, TheStreamWritesThroughItsTwoMegabyteBuffer)
{
    SIM_SaveGame::PClock = []
    {
        gStreamBuffer = __fbufsize(SIM_GetSaveGame()->PFile);
        return static_cast<std::time_t>(1425546420);
    };
    for (const char* name : {"first", "second"}) // the buffer is made once and given to each stream
    {
        gStreamBuffer = 0;
        ASSERT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        EXPECT_EQ(gStreamBuffer, 2097152u) << name;
    }
}

TEST_F(SaveGameTest, TheFileIsWrittenBesideTheOldSaveAndRenamedIntoPlace)
{
    qvtest::WriteFile(SavePath("slot"), "the previous save");
    qvtest::WriteFile(SavePath("slot") + ".tmp", "left by a crash");
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("slot"));
    EXPECT_NE(qvtest::ReadFile(SavePath("slot")).find("</xml>"), std::string::npos);
    struct stat info;
    EXPECT_NE(stat((SavePath("slot") + ".tmp").c_str(), &info), 0);

    // A save that cannot be put in place reports failure and leaves no temporary file.
    ASSERT_EQ(mkdir(SavePath("blocked").c_str(), 0777), 0);
    qvtest::WriteFile(SavePath("blocked") + "/inside", "x");
    EXPECT_FALSE(SIM_GetSaveGame()->SaveGame("blocked"));
    EXPECT_TRUE(BoxShown("Failed to write save game file"));
    EXPECT_NE(stat((SavePath("blocked") + ".tmp").c_str(), &info), 0);

    // A name is a file in the save folder, never a path out of it.
    for (const char* name : {"", "../escape", "sub/slot", "back\\slash", ".."})
    {
        EXPECT_FALSE(SIM_GetSaveGame()->SaveGame(name)) << name;
        EXPECT_FALSE(SIM_GetLoadGame()->OpenSavedFile(name)) << name;
    }
    EXPECT_TRUE(BoxShown("Invalid save game name"));
    EXPECT_NE(stat((User / "escape.xml").c_str(), &info), 0);

    APP_GetEnvironment()->SaveGameFolder = User / "no/such/folder";
    EXPECT_FALSE(SIM_GetSaveGame()->SaveGame("slot"));
    EXPECT_TRUE(BoxShown("Failed to open save game file"));
}

// Whether a folder of mode 0555 refuses a new file: not to root, whom no mode stops.
bool ModesStopWrites(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0555) != 0) return false;
    const std::string probe = folder + "/probe";
    FILE* file = std::fopen(probe.c_str(), "w");
    if (file)
    {
        std::fclose(file);
        std::remove(probe.c_str());
    }
    rmdir(folder.c_str());
    return file == nullptr;
}

// The largest file the process may write, for the life of the object: past it a write fails as
// on a full disk (with "File too large" instead of "No space left on device").
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Before);
        Handler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        rlimit limit = Before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Before);
        std::signal(SIGXFSZ, Handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Before{};
    void (*Handler)(int) = nullptr;
};

TEST_F(SaveGameTest, AFailedSaveNamesItsFileAndTheReasonOfTheCallThatFailed)
{
    const std::string folder = APP_GetEnvironment()->SaveGameFolder;
    const std::string slot = SavePath("slot");
    struct Case
    {
        const char* Name;
        std::function<void()> Break; // what keeps the save from its place, undone by Mend
        std::function<void()> Mend;
        std::string Report; // the whole text before the place in the code
    };
    const std::string notAFolder = User / "file";
    qvtest::WriteFile(notAFolder, "not a folder");
    std::vector<Case> cases = {
        {"a file where the folder should be", [&] { APP_GetEnvironment()->SaveGameFolder = notAFolder; },
         [&] { APP_GetEnvironment()->SaveGameFolder = folder; },
         "Failed to open save game file [" + notAFolder + "/slot.xml.tmp]: " + std::strerror(ENOTDIR)},
        {"no folder", [&] { APP_GetEnvironment()->SaveGameFolder = User / "gone"; },
         [&] { APP_GetEnvironment()->SaveGameFolder = folder; },
         "Failed to open save game file [" + User / "gone/slot.xml.tmp]: " + std::strerror(ENOENT)},
        // The file is written whole but cannot be put in place: the rename's reason, not that of
        // the removal of the temporary file after it.
        {"a folder where the save goes",
         [&]
         {
             std::rename(slot.c_str(), (slot + ".kept").c_str());
             mkdir(slot.c_str(), 0777);
             qvtest::WriteFile(slot + "/inside", "x");
         },
         [&]
         {
             std::remove((slot + "/inside").c_str());
             rmdir(slot.c_str());
             std::rename((slot + ".kept").c_str(), slot.c_str());
         },
         "Failed to write save game file [" + slot + "]: " + std::strerror(EISDIR)},
    };
    // Refused writes: a read-only folder where modes stop writes, and a write past the room the
    // file has (the way a full disk refuses one) in any case.
    if (ModesStopWrites(User / "probe"))
        cases.push_back({"a read-only folder", [&] { chmod(folder.c_str(), 0555); },
                         [&] { chmod(folder.c_str(), 0755); },
                         "Failed to open save game file [" + slot + ".tmp]: " + std::strerror(EACCES)});
    std::unique_ptr<FileSizeLimit> limit;
    cases.push_back({"no room for the file", [&] { limit = std::make_unique<FileSizeLimit>(512); },
                     [&] { limit.reset(); },
                     "Failed to write save game file [" + slot + ".tmp]: " + std::strerror(EFBIG)});

    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("slot"));
    const std::string previous = qvtest::ReadFile(slot);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::size_t boxes = Boxes.Boxes.size();
        c.Break();
        const bool saved = SIM_GetSaveGame()->SaveGame("slot");
        c.Mend();
        EXPECT_FALSE(saved);
        ASSERT_EQ(Boxes.Boxes.size(), boxes + 1);
        EXPECT_EQ(Boxes.Boxes.back().Text.substr(0, c.Report.size() + 1), c.Report + ":")
            << Boxes.Boxes.back().Text;
        // The player's save is whole, and nothing half-written lies beside it.
        EXPECT_EQ(qvtest::ReadFile(slot), previous);
        struct stat info;
        EXPECT_NE(stat((slot + ".tmp").c_str(), &info), 0);
    }
    EXPECT_EQ(ErrorCount("Failed to "), static_cast<int>(cases.size()));
}

TEST_F(SaveGameTest, AnAutosaveFailingEveryTurnShowsOneBoxForEachCauseAndASaveByNameOneEachTime)
{
    const std::string folder = APP_GetEnvironment()->SaveGameFolder;
    const std::string file = User / "file";
    qvtest::WriteFile(file, "not a folder");
    struct Step
    {
        std::string Folder;
        bool BAutosave;
        int NewBoxes;
    };
    const Step steps[] = {
        {file, true, 1},          // the first failure of its cause
        {file, true, 0},          // the same cause in the turns after: logged only
        {file, true, 0},          //
        {User / "gone", true, 1}, // another cause
        {file, true, 0},          // the first cause again
        {file, false, 1},         // the player's own save is answered each time
        {file, false, 1},         //
        {User / "gone", true, 0}, //
    };
    int failures = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.Folder + (step.BAutosave ? " autosave" : " save"));
        APP_GetEnvironment()->SaveGameFolder = step.Folder;
        const std::size_t boxes = Boxes.Boxes.size();
        EXPECT_FALSE(step.BAutosave ? SIM_GetSaveGame()->AutoSave() : SIM_GetSaveGame()->SaveGame("mine"));
        EXPECT_EQ(Boxes.Boxes.size(), boxes + step.NewBoxes);
        EXPECT_EQ(ErrorCount("Failed to open save game file ["), ++failures);
    }
    APP_GetEnvironment()->SaveGameFolder = folder;
    ASSERT_EQ(Boxes.Boxes.size(), 4u);
    EXPECT_NE(Boxes.Boxes[0].Text.find(file + "/autosave.xml.tmp]: " + std::strerror(ENOTDIR)),
              std::string::npos);
    EXPECT_NE(Boxes.Boxes[1].Text.find(std::string("gone/autosave.xml.tmp]: ") + std::strerror(ENOENT)),
              std::string::npos);
    EXPECT_NE(Boxes.Boxes[2].Text.find(file + "/mine.xml.tmp]: "), std::string::npos);
    // Once the cause is gone the autosave is written again.
    EXPECT_TRUE(SIM_GetSaveGame()->AutoSave());
}

TEST_F(SaveGameTest, TheSaveJobWritesOnTheWorkerAndGoesBackToTheGameOnTheClick)
{
    qvtest::Notices().Screen = qvtest::RecordingNotices::ScreenGame;
    ASSERT_TRUE(SIM_GetSaveGame()->MultithreadSaveGame("job"));
    EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenLoading);
    qvtest::RecordingNotices* loading = &qvtest::Notices();
    for (int i = 0; i < 6000 && !loading->BFinished.load(std::memory_order_acquire); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(loading->BFinished.load(std::memory_order_acquire));
    SIM_GetThreadManager()->EndThread();
    EXPECT_NE(qvtest::ReadFile(SavePath("job")).find("</xml>"), std::string::npos);
    EXPECT_EQ(loading->PFinishFunc, nullptr);
    ASSERT_NE(loading->PContinueFunc, nullptr);
    loading->PContinueFunc(0);
    EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenGame);
}
} // namespace
