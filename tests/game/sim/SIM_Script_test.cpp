// The script language: instructions, quoting, file scripts (also from an archive), built-in commands
// and the collection of grudge targets.
#include "SIM_Script.h"

#include "QVHappenFixture.h"
#include "QVRecordingNotices.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Call = std::vector<std::string>;                                   // the name, then the arguments given
using ScreenCommands = std::vector<std::pair<std::string, std::string>>; // name, first argument

// What Record has seen, in order of execution: one entry per call. It is a global because a
// registered command is a plain function that receives only a number and has no fixture to write
// to.
std::vector<Call> Calls;

// A registered command that records what it was called with.
void Record(unsigned long)
{
    // The command is not handed its name or arguments; it reads them from the script object, which
    // holds those of the instruction being run.
    SIM_Script* script = SIM_GetScript();
    Call call{script->CurrentFunction};
    for (const std::string& argument : script->Arguments)
        call.push_back(argument);
    // Unused argument slots arrive as empty strings and are cut from the end, so a call with a and
    // b is recorded as just those two. An empty argument between others is kept, and the size
    // check protects the name. An explicitly empty last argument therefore looks the same as none.
    while (call.size() > 1 && call.back().empty())
        call.pop_back();
    Calls.push_back(call);
}

// Feeds script text or file names to the global SIM_Script and looks at what comes out: Calls for
// registered commands, the recorded notices for screen commands, the grudges and debt for commands
// that change the game, and the error log for faults. Rec is the one registered command at the
// start of each test; tests that need others add them.
class ScriptTest : public qvtest::HappenTest
{
protected:
    void SetUp() override
    {
        HappenTest::SetUp();
        Calls.clear();
        // Registrations stay in the global script object and the first one under a name wins, so a
        // command left by an earlier test would hide the one a later test adds.
        SIM_GetScript()->Functions.clear();
        SIM_GetScript()->AddScriptableFunction(Record, "Rec");
    }
};

struct ParseCase
{
    const char* script;
    std::vector<Call> calls;
    int unknown; // "Unknown scripted function" reports
};

TEST_F(ScriptTest, InstructionsAreSplitQuotedTrimmedAndCapped)
{
    // A semicolon at the end adds nothing, but two in a row leave an empty instruction between
    // them, which is reported as unknown. Quotes protect both separators. A seventh argument is
    // dropped without a report, and brackets inside an argument are kept. An unknown name does not
    // stop the instructions after it.
    const ParseCase cases[] = {
        {"", {}, 0},
        {"Rec(a,b)", {{"Rec", "a", "b"}}, 0},
        {"Rec(a);", {{"Rec", "a"}}, 0},
        {"Rec(1);;Rec(2)", {{"Rec", "1"}, {"Rec", "2"}}, 1},
        {"Rec(1); Rec(2)", {{"Rec", "1"}}, 1}, // the blank belongs to the next name
        {"Rec(\"x;y\",\"a,b\")", {{"Rec", "x;y", "a,b"}}, 0},
        {"Rec(a  , b  )\r\n", {{"Rec", "a", " b"}}, 0}, // trailing blanks go, leading ones stay
        {"Rec(1,2,3,4,5,6,7);Rec(8)", {{"Rec", "1", "2", "3", "4", "5", "6"}, {"Rec", "8"}}, 0},
        {"Rec(f(x))", {{"Rec", "f(x)"}}, 0},
        {"Nope(1);Rec(2)", {{"Rec", "2"}}, 1},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.script);
        Calls.clear();
        // Error reports pile up over the whole test, so each row compares the count before and
        // after.
        const int before = ErrorCount("Unknown scripted function");
        SIM_GetScript()->RunScript(c.script);
        EXPECT_EQ(Calls, c.calls);
        EXPECT_EQ(ErrorCount("Unknown scripted function") - before, c.unknown);
    }
}

// A mission script repeating an unknown name: one box in the run, naming the file and the line
// of the instruction; every report is logged, up to the count lines past the logged repeats.
TEST_F(ScriptTest, AnUnknownFunctionInAFileShowsOneBoxNamingTheFileAndLine)
{
    // The first report comes from row 3, the second from row 4 and the loop's from row 5 on, so
    // report n belongs to row n + 2. Row 2 is blank to show that empty lines still count as rows,
    // and Rec(2) shares a line with an unknown name to show that it runs all the same.
    std::string text = "Rec(1);\n\nNope(a);Rec(2);\n  Nope(b);\n";
    for (int i = 0; i < 300; ++i)
        text += "Nope(c);\n";
    const std::string script = Work / "missions/m/scripts/start.txt";
    ASSERT_TRUE(qvtest::WriteFile(script, text));
    SIM_GetScript()->RunScript(script);

    EXPECT_EQ(Calls, (std::vector<Call>{{"Rec", "1"}, {"Rec", "2"}}));
    std::vector<std::string> boxes;
    for (const PlatformUtils::MessageBoxRequest& box : Boxes.Boxes)
        if (box.Text.find("Unknown scripted function") != std::string::npos) boxes.push_back(box.Text);
    // Of the 302 reports only the first opens a box, so the box names row 3.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Unknown scripted function:", 0), 0u) << boxes[0];
    const std::string where = " (" + script + ", row ";
    EXPECT_NE(boxes[0].find(where + "3)"), std::string::npos) << boxes[0];

    // 302 reports: rows 3 and 4, then one a line from row 5.
    const std::string log = ErrorLog();
    EXPECT_NE(log.find(where + "4)"), std::string::npos);
    // By the n + 2 rule row 102 is report 100, after which repeats are no longer written one by
    // one. Reports 128 and 256, from rows 130 and 258, appear as count lines instead.
    EXPECT_NE(log.find(where + "102)\n"), std::string::npos); // the last one logged in full
    EXPECT_EQ(log.find(where + "103)"), std::string::npos);
    EXPECT_NE(log.find(where + "130) [reported 128 times]"), std::string::npos);
    EXPECT_NE(log.find(where + "258) [reported 256 times]"), std::string::npos);
    // 100 reports in full plus the two count lines; the next doubling, 512, is beyond the 302 made
    // here.
    EXPECT_EQ(ErrorCount("Unknown scripted function"), 102);

    // A literal script names no file of its own.
    SIM_GetScript()->RunScript("Nope(d)");
    // The place given is then the source file of the script runner. The report is logged although
    // the repeats from the file are far past their hundredth.
    EXPECT_NE(ErrorLog().find("Unknown scripted function:game/src/sim/SIM_Script.cpp"), std::string::npos);
}

TEST_F(ScriptTest, RegisteredCommandsComeFirstAndTheFirstRegistrationWins)
{
    // Takes a name that is also a built-in command and registers it twice, so three candidates
    // compete for one call.
    SIM_GetScript()->AddScriptableFunction(Record, "QuitTutorial");
    SIM_GetScript()->AddScriptableFunction([](unsigned long) { Calls.push_back({"second"}); },
                                           "QuitTutorial");
    SIM_GetScript()->RunScript("QuitTutorial");

    // Called without arguments, the command finds its own name as the first argument, hence the
    // repeated word. The entry has Record's form, so the second registration did not run.
    EXPECT_EQ(Calls, (std::vector<Call>{{"QuitTutorial", "QuitTutorial"}}));
    EXPECT_TRUE(qvtest::Notices().ScreenCommands.empty()); // the built-in did not run
}

class ScriptFileTest : public ScriptTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ScriptFileTest, FileLinesAreJoinedAndEveryInstructionRuns)
{
    // The parameter is a path: one to a plain file, the other to a file inside a zip archive, both
    // given to RunScript in the same way.
    SIM_GetScript()->RunScript(GetParam());

    // The semicolon in the last argument belongs to a quoted name and must survive the joining of
    // lines.
    EXPECT_EQ(qvtest::Notices().ScreenCommands, (ScreenCommands{{"DisableFeature", "budget"},
                                                                {"Highlight", "NEXT_TURN"},
                                                                {"AddAllowedButton", "NEXT;TURN"}}));
    const std::vector<SIM_Grudge*> grudges = GrudgesOn("GDP");
    ASSERT_EQ(grudges.size(), 1u);
    EXPECT_EQ(grudges[0]->GUIName, "Honeymoon");
    EXPECT_FLOAT_EQ(grudges[0]->Value, 0.1f);
    // An empty log also shows that joining the lines left no stray empty instruction, which would
    // be reported as unknown.
    EXPECT_EQ(ErrorLog(), "");
}

// One set of expectations serves both paths, so a change to one copy of the script has to be made
// in the other too.
INSTANTIATE_TEST_SUITE_P(PlainAndArchive, ScriptFileTest,
                         ::testing::Values("data/simulation/scripts/setup.txt",
                                           "scripts.zip/scripts/setup.txt"));

TEST_F(ScriptTest, BlankAndMissingFiles)
{
    // An existing file with nothing to run is not an error, unlike a missing one.
    SIM_GetScript()->RunScript("data/simulation/scripts/blank.txt");
    EXPECT_EQ(ErrorLog(), "");

    SIM_GetScript()->RunScript("data/simulation/scripts/none.txt");
    EXPECT_EQ(ErrorCount("Failed to find data/simulation/scripts/none.txt"), 1);
    // After the failed lookup the path must not be tried as an instruction as well.
    EXPECT_EQ(ErrorCount("Unknown scripted function"), 0);

    // Any text holding ".txt" names a file, even one that reads as an instruction.
    SIM_GetScript()->RunScript("Rec(notes.txt)");
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(ErrorCount("Failed to find Rec(notes.txt)"), 1);
}

TEST_F(ScriptTest, CreateGrudgeReadsDecimalsAndHidesByName)
{
    // The arguments are the shown name, the internal name, the target, the value and the decay. A
    // blank before a number is accepted. The neighbouring string literals form one script of three
    // instructions.
    SIM_GetScript()->RunScript(
        "CreateGrudge(Angry,_hidden_,GDP, 0.25, 0.5);CreateGrudge(Calm,_hidden_,GDP,0.1,1);"
        "CreateGrudge(Shown,Pickets,Unrest,-0.2,0.9)");

    const std::vector<SIM_Grudge*> gdp = GrudgesOn("GDP");
    // Two grudges with the same internal name and target are both kept, neither merged nor
    // replaced, and stay in the order of creation.
    ASSERT_EQ(gdp.size(), 2u);
    EXPECT_FLOAT_EQ(gdp[0]->Value, 0.25f);
    EXPECT_FLOAT_EQ(gdp[0]->Decay, 0.5f);
    EXPECT_EQ(gdp[0]->GUIName, "Angry");
    for (SIM_Grudge* grudge : gdp)
    {
        // The internal name _hidden_ is what sets BHidden; a grudge with another name, such as
        // Pickets, is visible.
        EXPECT_EQ(grudge->Name, "_hidden_");
        EXPECT_TRUE(grudge->BHidden);
    }
    const std::vector<SIM_Grudge*> unrest = GrudgesOn("Unrest");
    ASSERT_EQ(unrest.size(), 1u);
    EXPECT_EQ(unrest[0]->Name, "Pickets");
    EXPECT_FALSE(unrest[0]->BHidden);
}

TEST_F(ScriptTest, SpendAdjustedScalesByWealthAndTruncates)
{
    struct
    {
        float wealth;
        const char* amount;
        float spent;
    } const cases[] = {{1.0f, "1000.9", 1000.0f}, {0.5f, "3", 1.0f}, {0.5f, "-3", -1.0f}, {2.0f, "x", 0.0f}};
    // The amount is multiplied by the wealth factor and then cut towards zero: 3 * 0.5 = 1.5
    // spends 1, and -3 * 0.5 = -1.5 gives -1, which lowers the debt. Text that is no number counts
    // as 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.amount);
        Mission.wealth_mod = c.wealth;
        // Debt carries over from row to row, so only the difference is compared.
        const float before = SIM_GetFinanceManager()->Debt;
        SIM_GetScript()->RunScript(std::string("SpendAdjusted(") + c.amount + ")");
        EXPECT_FLOAT_EQ(SIM_GetFinanceManager()->Debt - before, c.spent);
    }
}

// The screens' commands go to the screens in order, each with its first argument, which is the
// command's own name when it has none (what they do there: app/APP_TurnRoad_test).
TEST_F(ScriptTest, TutorialAndFeatureCommands)
{
    // Repeated and contradictory commands are passed on as they come: budget is disabled twice and
    // then enabled, and each of the three reaches the screens.
    SIM_GetScript()->RunScript("DisableFeature(budget);DisableFeature(polls);DisableFeature(budget);"
                               "EnableFeature(budget);AddAllowedButton(A);AddAllowedButton(B);Highlight(A);"
                               "WaitForButton(A)");
    EXPECT_EQ(qvtest::Notices().ScreenCommands, (ScreenCommands{{"DisableFeature", "budget"},
                                                                {"DisableFeature", "polls"},
                                                                {"DisableFeature", "budget"},
                                                                {"EnableFeature", "budget"},
                                                                {"AddAllowedButton", "A"},
                                                                {"AddAllowedButton", "B"},
                                                                {"Highlight", "A"},
                                                                {"WaitForButton", "A"}}));

    qvtest::Notices().ScreenCommands.clear();
    // Commands may be written without brackets, and then the first argument is the command's own
    // name.
    SIM_GetScript()->RunScript("ClearAllowedButtons;QuitTutorial;WaitFor(Slider)");
    EXPECT_EQ(qvtest::Notices().ScreenCommands,
              (ScreenCommands{{"ClearAllowedButtons", "ClearAllowedButtons"},
                              {"QuitTutorial", "QuitTutorial"},
                              {"WaitFor", "Slider"}}));
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ScriptTest, GameOverAndTriggerEventFindTheirObjects)
{
    SIM_Attack* attack = new SIM_Attack;
    attack->Name = "Shot";
    attack->GUIName = "Shot at the rally";
    // GameOver finds its attack by Name in this list, so the attack must be in it before the
    // script runs.
    SIM_GetAttackManager()->Attacks.push_back(attack);

    SIM_GetScript()->RunScript("GameOver(Shot);PlaySound(bang)");
    EXPECT_EQ(qvtest::Notices().GameOvers, std::vector<SIM_Attack*>{attack});
    // GameOver does not end the script: the sound after it is still sent.
    EXPECT_EQ(qvtest::Notices().ScreenCommands, (ScreenCommands{{"PlaySound", "bang"}}));
    EXPECT_EQ(ErrorLog(), "");

    qvtest::Notices().Reset(); // the window closes
    // Names that match nothing are each reported once, no window opens, and the script carries on
    // to its last instruction.
    SIM_GetScript()->RunScript("GameOver(Nobody);TriggerEvent(Nothing);Rec(after)");
    EXPECT_TRUE(qvtest::Notices().GameOvers.empty());
    EXPECT_EQ(ErrorCount("-- pattack"), 1);
    EXPECT_EQ(ErrorCount("-- pevent"), 1);
    EXPECT_EQ(Calls, (std::vector<Call>{{"Rec", "after"}}));
}

TEST_F(ScriptTest, StoreTargetsCollectsGrudgeTargetsWithoutRunning)
{
    SIM_ChangeEvent record;
    // Only CreateGrudge counts: its third argument is collected, while the third argument of Rec,
    // z, is not. Targets keep their order and repeats, so GDP appears twice.
    SIM_GetScript()->StoreTargets("CreateGrudge(a,_hidden_,GDP,0.1,0.5);Rec(x,y,z);"
                                  "CreateGrudge(b,_hidden_,GDP,0.1,0.5);CreateGrudge(c,n,Unrest,1,1)",
                                  &record);

    EXPECT_EQ(record.targets, (std::vector<std::string>{"GDP", "GDP", "Unrest"}));
    EXPECT_TRUE(SIM_GetGrudgeManager()->Grudges.empty());
    EXPECT_TRUE(Calls.empty());
}

TEST_F(ScriptTest, NestingIsBoundedAndTheOuterScriptsGoOn)
{
    // Each run starts another before it records: only the depth limit ends the chain.
    SIM_GetScript()->AddScriptableFunction(
        [](unsigned long) { SIM_GetScript()->RunScript("Again;Rec(done)"); }, "Again");

    SIM_GetScript()->RunScript("Again;Rec(outer)");

    EXPECT_EQ(ErrorCount("Scripts nested too deeply"), 1);
    // With a limit of 3, for example, the outer script and two inner ones would run, the next
    // would be refused with the one error, and the three open scripts would then each record:
    // done, done, outer.
    ASSERT_EQ(Calls.size(), static_cast<size_t>(kMaxScriptDepth));
    EXPECT_EQ(Calls.back(), (Call{"Rec", "outer"}));
}

// An event's missing script file or runaway chain meets its fault every time it runs: the player
// sees one box of each kind in the run, and the log keeps every report.
TEST_F(ScriptTest, AMissingFileAndARunawayChainRunAgainShowOneBoxOfEachKind)
{
    SIM_GetScript()->AddScriptableFunction([](unsigned long) { SIM_GetScript()->RunScript("Again"); },
                                           "Again");
    // Each pass needs the depth to be back where it started. If a refused run left it raised,
    // later chains would be cut off sooner.
    for (int i = 0; i < 20; ++i)
    {
        SIM_GetScript()->RunScript("data/simulation/scripts/none.txt");
        SIM_GetScript()->RunScript("Again");
    }

    // Twenty reports of a kind are few enough to be logged one by one, so the count is exact; an
    // earlier test shows repeats being thinned out after the hundredth.
    EXPECT_EQ(ErrorCount("Failed to find data/simulation/scripts/none.txt"), 20);
    EXPECT_EQ(ErrorCount("Scripts nested too deeply"), 20);
    for (const char* kind : {"Failed to find", "Scripts nested too deeply"})
    {
        SCOPED_TRACE(kind);
        int boxes = 0;
        // The comparison adds 1 for a box that holds the text and 0 for another.
        for (const PlatformUtils::MessageBoxRequest& box : Boxes.Boxes)
            boxes += box.Text.find(kind) != std::string::npos;
        EXPECT_EQ(boxes, 1);
    }
}
} // namespace
