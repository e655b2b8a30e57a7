// The options list and its "config.txt": file order, defaults, rounding and warnings.
#include "app_options.h"

#include "GDebugEngine.h"
#include "QVTestSupport.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The twelve defaults as a fresh file writes them, in table order.
const std::vector<std::string> kDefaultLines = {
    "OPTIONS_SFX = 0.50",          "OPTIONS_MUSIC = 1.00",          "OPTIONS_MASTERVOLUME = 1.00",
    "OPTIONS_TRANSITIONS = 1.00",  "OPTIONS_DILEMMAS = 1.00",       "OPTIONS_POLITICAL_CAPITAL = 1.00",
    "OPTIONS_MANIFESTOS = 1.00",   "OPTIONS_HONEYMOON = 1.00",      "OPTIONS_AUTOSAVE = 1.00",
    "OPTIONS_LEADERBOARDS = 1.00", "OPTIONS_ASSASSINATIONS = 1.00", "OPTIONS_RANDOMSTART = 0.00",
};

// The file text for these lines: the section header, then one line each.
std::string ConfigText(const std::vector<std::string>& lines)
{
    // The whole file is compared as one string, so the header, the spacing and the newline after
    // the last line all count.
    std::string text = "[config]\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The default lines whose keys are not among the given ones, in table order.
std::vector<std::string> DefaultsExcept(const std::vector<std::string>& keys)
{
    std::vector<std::string> lines;
    for (const std::string& line : kDefaultLines)
    {
        // The key ends at the first space, so "OPTIONS_SFX = 0.50" gives "OPTIONS_SFX". It must
        // match a listed key in full; a shared prefix is not enough.
        const std::string key = line.substr(0, line.find(' '));
        bool listed = false;
        for (const std::string& k : keys)
            listed = listed || k == key;
        if (!listed) lines.push_back(line);
    }
    return lines;
}

// Takes the first list by value, so the caller's list stays as it was while the copy grows.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A user folder of its own for every test, with the debug log open in it.
class OptionsTest : public ::testing::Test
{
protected:
    // Runs before each test body, so the folder is set before any APP_Options is constructed and
    // looks for its file there. It also undoes a folder change made by an earlier test.
    void SetUp() override
    {
        GetGame()->SetUserFolder(User.Path());
        GetDebug()->Initialise(User.Path());
    }
    // Reads the disk on every call, so it shows what was saved and not what a list holds in
    // memory.
    std::string Config() const { return qvtest::ReadFile(User / "config.txt"); }
    std::string DebugLog() const { return qvtest::ReadFile(User / "debug/debug.txt"); }

    qvtest::TempDir User;
};

// One row of the loading table. After leaves out the "[config]" header, which ConfigText adds.
struct FileCase
{
    const char* Name;
    const char* Before; // null: no file
    std::vector<std::string> After;
};

TEST_F(OptionsTest, LoadingWritesOwnKeysFirstThenMissingDefaultsInTableOrder)
{
    // The expected lines also show how values are rewritten: 0.3333 becomes 0.33, and the long
    // number loses its final 7 to the length limit, so it reads 5 and not 57.
    const std::vector<FileCase> cases = {
        {"no file", nullptr, kDefaultLines},
        {"one known key", "[config]\nOPTIONS_SFX = 0.25\n",
         Concat({"OPTIONS_SFX = 0.25"}, DefaultsExcept({"OPTIONS_SFX"}))},
        {"own order and an unknown key",
         "[config]\nOPTIONS_RANDOMSTART = 1\nPOLLTOGGLE_Farmers = 3\nOPTIONS_MUSIC = 0.3333\n",
         Concat({"OPTIONS_RANDOMSTART = 1.00", "POLLTOGGLE_Farmers = 3.00", "OPTIONS_MUSIC = 0.33"},
                DefaultsExcept({"OPTIONS_RANDOMSTART", "OPTIONS_MUSIC"}))},
        {"unreadable value reads 0", "[config]\nOPTIONS_AUTOSAVE = abc\n",
         Concat({"OPTIONS_AUTOSAVE = 0.00"}, DefaultsExcept({"OPTIONS_AUTOSAVE"}))},
        {"value cut to 30 characters", "[config]\nOPTIONS_SFX = 0000000000000000000000000000057\n",
         Concat({"OPTIONS_SFX = 5.00"}, DefaultsExcept({"OPTIONS_SFX"}))},
        {"other sections are dropped", "[display]\nwidth = 1024\n[config]\nOPTIONS_MUSIC = 0.5\n",
         Concat({"OPTIONS_MUSIC = 0.50"}, DefaultsExcept({"OPTIONS_MUSIC"}))},
        {"a repeated key is kept twice", "[config]\nOPTIONS_SFX = 0.1\nOPTIONS_SFX = 0.9\n",
         Concat({"OPTIONS_SFX = 0.10", "OPTIONS_SFX = 0.90"}, DefaultsExcept({"OPTIONS_SFX"}))},
    };
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // All rows share one folder, so the file written by the previous row has to go first. The
        // result is ignored because there may be nothing to remove.
        std::remove((User / "config.txt").c_str());
        if (c.Before)
        {
            ASSERT_TRUE(qvtest::WriteFile(User / "config.txt", c.Before));
        }

        // Constructing the list is enough to load the file and write it back; no Load or Save call
        // is needed before the check.
        APP_Options options;
        EXPECT_EQ(Config(), ConfigText(c.After));

        // What the file says is what the list holds, and a second load changes nothing.
        options.Load();
        EXPECT_EQ(Config(), ConfigText(c.After));
        // The size would give away a Load that appended to the old entries: the "one known key"
        // row must stay at 12, not grow to 24.
        ASSERT_EQ(options.Options.size(), c.After.size());
    }
}

TEST_F(OptionsTest, LookupsFollowTheStoredValue)
{
    qvtest::WriteFile(User / "config.txt", "[config]\nOPTIONS_SFX = 0.25\nNEG = -1\nZERO = 0\nTINY = 0.01\n");
    APP_Options options;

    // On is true for values above 0, so -1 is off although it is not zero, and 0.01 is on.
    struct Case
    {
        const char* Name;
        float Value;
        bool On;
    };
    for (const Case& c :
         {Case{"OPTIONS_SFX", 0.25f, true}, Case{"NEG", -1.0f, false}, Case{"ZERO", 0.0f, false},
          Case{"TINY", 0.01f, true}, Case{"OPTIONS_RANDOMSTART", 0.0f, false}})
    {
        SCOPED_TRACE(c.Name);
        EXPECT_FLOAT_EQ(options.Get(c.Name), c.Value);
        EXPECT_EQ(options.GetBool(c.Name), c.On);
        // Stops the test if the name is absent, because GetGVAR returns null for an unknown name
        // and the next line dereferences it.
        ASSERT_TRUE(options.Has(c.Name));
        EXPECT_EQ(options.GetGVAR(c.Name)->name, c.Name);
    }
    // Names compare exactly: another case is another option.
    EXPECT_FALSE(options.Has("options_sfx"));
    EXPECT_EQ(options.GetGVAR("options_sfx"), nullptr);
}

TEST_F(OptionsTest, MissingOptionWarnsInTheDebugLogOnlyFromGet)
{
    APP_Options options;
    EXPECT_FALSE(options.GetBool("OPTIONS_NOT_THERE"));
    // This check has to come before Get, whose warning stays in the same log.
    EXPECT_EQ(DebugLog().find("Missing Global variable"), std::string::npos);

    EXPECT_EQ(options.Get("OPTIONS_NOT_THERE"), 0.0f);
    EXPECT_NE(DebugLog().find("Missing Global variable [OPTIONS_NOT_THERE]"), std::string::npos);
    EXPECT_FALSE(options.Has("OPTIONS_NOT_THERE")); // reading never creates an option
}

TEST_F(OptionsTest, SetChangesMemoryUntilSave)
{
    APP_Options options;
    const std::string written = Config();

    // 0.004 is small enough to round to 0.00 in the file, yet above 0 in memory, so the two can be
    // told apart.
    options.Set("OPTIONS_MUSIC", 0.004f);
    options.Set("POLLTOGGLE_Retired", 1.0f); // unknown: warned about and appended
    EXPECT_NE(DebugLog().find("Missing Global variable"), std::string::npos);
    EXPECT_EQ(Config(), written);
    EXPECT_TRUE(options.GetBool("OPTIONS_MUSIC")) << "in memory 0.004 is still above 0";

    options.Save();
    std::vector<std::string> lines = kDefaultLines;
    // Index 1 is OPTIONS_MUSIC in table order. Set changes it in place, while the unknown name
    // goes to the end of the list.
    lines[1] = "OPTIONS_MUSIC = 0.00";
    lines.push_back("POLLTOGGLE_Retired = 1.00");
    EXPECT_EQ(Config(), ConfigText(lines));

    // Two decimals are all that survive a restart: 0.004 comes back as 0, which is off.
    APP_Options restarted;
    EXPECT_EQ(restarted.Get("OPTIONS_MUSIC"), 0.0f);
    EXPECT_FALSE(restarted.GetBool("OPTIONS_MUSIC"));
    EXPECT_TRUE(restarted.GetBool("POLLTOGGLE_Retired"));
}

TEST_F(OptionsTest, UnwritableFileKeepsOptionsInMemory)
{
    // The subfolder is not created, so config.txt can't be written there. The debug log was
    // already opened in the parent folder by SetUp, so the failure can still be read from it.
    GetGame()->SetUserFolder(User / "missing-folder");
    APP_Options options;
    EXPECT_NE(DebugLog().find("Failed to save variables"), std::string::npos);
    EXPECT_EQ(options.Options.size(), kDefaultLines.size());
    EXPECT_FLOAT_EQ(options.Get("OPTIONS_SFX"), 0.5f);
}

TEST_F(OptionsTest, LookupOnAnEmptyListLoadsTheFile)
{
    APP_Options options;
    options.Options.clear();
    // Replaces the file the constructor wrote with 0.50, so getting 0.75 proves that Get went back
    // to the disk and did not fall back on the default. The other 11 options are filled in from
    // the defaults.
    qvtest::WriteFile(User / "config.txt", "[config]\nOPTIONS_SFX = 0.75\n");
    EXPECT_FLOAT_EQ(options.Get("OPTIONS_SFX"), 0.75f);
    EXPECT_EQ(options.Options.size(), kDefaultLines.size());
}

TEST_F(OptionsTest, ProcessWideOptionsLiveInTheUserFolder)
{
    // Written before the first APP_GetOptions call here, so that the load finds it. The default
    // for this option is 1.00, so reading it as off shows the value came from the file, while
    // OPTIONS_AUTOSAVE, absent from the file, gets its default of 1.00.
    qvtest::WriteFile(User / "config.txt", "[config]\nOPTIONS_TRANSITIONS = 0\n");
    EXPECT_EQ(APP_GetOptions(), APP_GetOptions());
    EXPECT_EQ(APP_GetOptions()->FilePath, User / "config.txt");
    EXPECT_FALSE(APP_GetOptions()->GetBool("OPTIONS_TRANSITIONS"));
    EXPECT_TRUE(APP_GetOptions()->GetBool("OPTIONS_AUTOSAVE"));
}
} // namespace
