// The runner's plan file: which lines are steps, what each step holds, and the messages for bad lines.
#include "APP_RunnerPlan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Feeds plan text to the parser and checks the outcome at two levels. Single lines go through
// ParseLine from a table of cases, which separates steps, blanks and errors. Whole plans go
// through Parse from a string stream, and the tests then look at line numbers, at the choice
// between dilemma answers and at the list of steps not yet applied. That list depends on the
// BApplied marks, which the last test sets by hand.
struct LineCase
{
    const char* Text;
    bool BOk;
    bool BBlank;
    // The fields from here to Option are compared only when the line is a step; in rows for blank
    // and bad lines they are fillers.
    APP_PlanStep::KIND Kind;
    int Turn;
    const char* Name;
    float Slider;
    int Option;
    const char* Error; // part of the message for a bad line
};

// A step without a slider value is expected to hold 0.5, and "*" is accepted as a turn for a
// dilemma but not for a cancel. "nan" must fail the range check: a test written as below 0 or
// above 1 is false for it both times and would let it through.
const LineCase kLines[] = {
    {"", true, true, APP_PlanStep::INTRODUCE, 0, "", 0.5f, 0, ""},
    {"   # a remark", true, true, APP_PlanStep::INTRODUCE, 0, "", 0.5f, 0, ""},
    {"3 introduce TaxCut", true, false, APP_PlanStep::INTRODUCE, 3, "TaxCut", 0.5f, 0, ""},
    {"3\tintroduce  TaxCut 0.75", true, false, APP_PlanStep::INTRODUCE, 3, "TaxCut", 0.75f, 0, ""},
    {"1 set RoadTolls 0", true, false, APP_PlanStep::SET, 1, "RoadTolls", 0.0f, 0, ""},
    {"12 set RoadTolls 1", true, false, APP_PlanStep::SET, 12, "RoadTolls", 1.0f, 0, ""},
    {"4 cancel TaxCut", true, false, APP_PlanStep::CANCEL, 4, "TaxCut", 0.5f, 0, ""},
    {"5 dilemma DockStrike 2", true, false, APP_PlanStep::DILEMMA, 5, "DockStrike", 0.5f, 2, ""},
    {"* dilemma DockStrike 1", true, false, APP_PlanStep::DILEMMA, APP_PlanStep::kAnyTurn, "DockStrike", 0.5f,
     1, ""},
    // Bad lines.
    {"3 introduce", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "expected"},
    {"3 raise TaxCut 0.5", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "unknown step \"raise\""},
    {"0 cancel TaxCut", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "turn \"0\""},
    {"x cancel TaxCut", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "turn \"x\""},
    {"* cancel TaxCut", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "turn \"*\""},
    {"2 set TaxCut", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "needs a slider value"},
    {"2 set TaxCut 1.5", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "outside 0..1"},
    {"2 set TaxCut -0.1", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "outside 0..1"},
    {"2 set TaxCut 0.5x", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "not a number"},
    {"2 set TaxCut nan", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "outside 0..1"},
    {"2 cancel TaxCut now", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "unexpected \"now\""},
    {"2 dilemma DockStrike", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "needs an option number"},
    {"2 dilemma DockStrike 0", false, false, APP_PlanStep::INTRODUCE, 0, "", 0.0f, 0, "option \"0\""},
};

TEST(RunnerPlanTest, EachLineIsAStepABlankOrAnError)
{
    for (const LineCase& line : kLines)
    {
        SCOPED_TRACE(line.Text);
        APP_PlanStep step;
        bool blank = false;
        std::string error;
        // A wrong verdict ends the whole test here, since the step or the message would then mean
        // nothing; the lines after it are not tried.
        ASSERT_EQ(APP_RunnerPlan::ParseLine(line.Text, step, blank, error), line.BOk) << error;
        if (!line.BOk)
        {
            // Only a part of the message is looked for, so its wording can change around that
            // part.
            EXPECT_NE(error.find(line.Error), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(blank, line.BBlank);
        // A blank line counts as parsed but yields no step to compare.
        if (blank) continue;
        EXPECT_EQ(step.Kind, line.Kind);
        EXPECT_EQ(step.Turn, line.Turn);
        EXPECT_EQ(step.Name, line.Name);
        EXPECT_FLOAT_EQ(step.Slider, line.Slider);
        EXPECT_EQ(step.Option, line.Option);
    }
}

TEST(RunnerPlanTest, AFileKeepsItsLineNumbersAndNamesTheBadLine)
{
    APP_RunnerPlan plan;
    std::string error;
    std::istringstream good("# plan\r\n2 introduce TaxCut 0.25\r\n\r\n5 cancel TaxCut\n");
    ASSERT_TRUE(plan.Parse(good, "good.txt", error)) << error;
    ASSERT_EQ(plan.Steps.size(), 2u);
    EXPECT_EQ(plan.Steps[0].Line, 2);
    EXPECT_EQ(plan.Steps[1].Line, 4);
    EXPECT_EQ(plan.Steps[1].Name, "TaxCut"); // the Windows line ending is not part of the name

    std::istringstream bad("1 cancel TaxCut\n\n3 set TaxCut high\n");
    EXPECT_FALSE(plan.Parse(bad, "plans/bad.txt", error));
    // rfind with position 0 matches only at the start, so the message must begin with the file's
    // name and the line number, here 3 with the blank line counted.
    EXPECT_EQ(error.rfind("plans/bad.txt:3: ", 0), 0u) << error;

    EXPECT_FALSE(plan.Load(QV_BINARY_DIR "/no/such/plan.txt", error));
    EXPECT_NE(error.find("plan.txt: cannot be read"), std::string::npos) << error;
}

TEST(RunnerPlanTest, ADilemmaAnswerOfItsTurnWinsOverOneForAnyTurn)
{
    APP_RunnerPlan plan;
    std::string error;
    // The answer for any turn comes first on purpose: a search that took the first match would
    // give option 1 on turn 4 instead of 2. Votes has an answer for turn 4 alone, so turn 5 finds
    // none.
    std::istringstream in("* dilemma Docks 1\n4 dilemma Docks 2\n4 dilemma Votes 1\n");
    ASSERT_TRUE(plan.Parse(in, "plan.txt", error)) << error;
    ASSERT_NE(plan.FindAnswer("Docks", 4), nullptr);
    EXPECT_EQ(plan.FindAnswer("Docks", 4)->Option, 2);
    ASSERT_NE(plan.FindAnswer("Docks", 7), nullptr);
    EXPECT_EQ(plan.FindAnswer("Docks", 7)->Option, 1);
    EXPECT_EQ(plan.FindAnswer("Votes", 5), nullptr);
    EXPECT_EQ(plan.FindAnswer("Other", 4), nullptr);
}

TEST(RunnerPlanTest, TheStepsNeverAppliedAreListedAsWrittenWithTheirLines)
{
    APP_RunnerPlan plan;
    std::string error;
    std::istringstream in(
        "# plan\n2\tintroduce  TaxCut 0.25\n* dilemma Docks 1\n\n4 dilemma Docks 2\n9 cancel TaxCut\n");
    ASSERT_TRUE(plan.Parse(in, "plan.txt", error)) << error;
    const std::vector<std::string> all = {"line 2: 2 introduce TaxCut 0.25", "line 3: * dilemma Docks 1",
                                          "line 5: 4 dilemma Docks 2", "line 6: 9 cancel TaxCut"};
    EXPECT_EQ(plan.NeverApplied(), all);

    // The runner marks what it came to: the policy step of a turn played, the answer it used.
    plan.Steps[0].BApplied = true;
    plan.FindAnswer("Docks", 4)->BApplied = true;
    EXPECT_EQ(plan.NeverApplied(), (std::vector<std::string>{all[1], all[3]}));
}
} // namespace
