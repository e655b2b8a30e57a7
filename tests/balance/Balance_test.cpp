// Whole games of each mission through the headless runner with three plans (no changes, a
// left-leaning and a right-leaning programme): every value stays finite and in its range, the
// two programmes move their natural supporters apart, and what the player does decides elections.
//
// Each run is one test case and writes a summary to the build folder; the comparison of a
// mission's three runs is a test case of its own that CTest runs after them.
#include "APP_Runner.h"
#include "APP_RunnerOptions.h"
#include "GUI_AchievementUnlocked.h"
#include "IniLoader.h"
#include "QVTestSupport.h"
#include "SIM_FinanceManager.h"
#include "SIM_Neuron.h"
#include "SIM_PollsManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int kTermsPlayed = 2;
constexpr float kRangeSlack = 1e-4f;  // float rounding at a clamp
constexpr size_t kMaxFaultsKept = 20; // enough to see what went wrong
const char* const kPlans[] = {"none", "left", "right"};

const std::string kSource = QV_SOURCE_DIR;
const std::string kSummaries = std::string(QV_BINARY_DIR) + "/balance";

std::vector<std::string> MissionFolders()
{
    std::vector<std::string> folders;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource + "/data/missions", error))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::vector<std::string> Runs()
{
    std::vector<std::string> runs;
    for (const std::string& mission : MissionFolders())
        for (const char* plan : kPlans)
            runs.push_back(mission + "_" + plan);
    return runs;
}

// The mission file of a folder: its one ".txt".
std::string MissionFile(const std::string& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource + "/data/missions/" + folder))
        if (entry.path().extension() == ".txt") return entry.path().string();
    return "";
}

// What one turn left behind, for the comparison of the plans.
struct TurnRecord
{
    float Vote = 0.0f;
    float Socialist = 0.0f;
    float Capitalist = 0.0f;
};

// Filled by the turn driver's step trace while the runner plays: the worker's steps and the
// main thread's never overlap, as the runner waits for each job.
struct Observation
{
    std::vector<std::string> Faults;
    std::vector<TurnRecord> Turns;
    int Checks = 0;

    void Fault(const std::string& text)
    {
        if (Faults.size() < kMaxFaultsKept) Faults.push_back(text);
    }
    void Finite(const char* what, float value)
    {
        if (!std::isfinite(value)) Fault(std::string(what) + " is not finite");
    }
};
Observation gSeen;

float GroupValue(const char* name)
{
    const SIM_VoterType* group = SIM_GetVoterManager()->GetVoterTypeByName(name);
    return group ? group->Value : NAN;
}

void CheckValues()
{
    ++gSeen.Checks;
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->AllNeurons)
    {
        const float v = neuron->Value;
        if (!std::isfinite(v) || v < neuron->Min - kRangeSlack || v > neuron->Max + kRangeSlack)
            gSeen.Fault(neuron->Name + " = " + std::to_string(v) + " outside " + std::to_string(neuron->Min) +
                        ".." + std::to_string(neuron->Max));
    }
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    gSeen.Finite("the debt", finance->Debt);
    gSeen.Finite("the balance", finance->Balance);
    gSeen.Finite("the income", finance->Income);
    gSeen.Finite("the spending", finance->Expenditure);
    gSeen.Finite("the debt ratio", finance->DebtRatio);
    const float vote = SIM_GetPollsManager()->VoteRate;
    if (!(vote >= 0.0f && vote <= 1.0f)) gSeen.Fault("the vote share is " + std::to_string(vote));
    for (const SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
    {
        const float share = group->PercentageNeuron.Value;
        if (!(share >= -kRangeSlack && share <= 1.0f + kRangeSlack))
            gSeen.Fault(group->Name + " holds a share of " + std::to_string(share));
    }
}

// Every turn is checked where the turn job has run the simulation (before any autosave), and
// again once the turn's screens are built from the game as it goes on.
void OnStep(const char* step)
{
    if (std::strcmp(step, "SIM_Achievements::Check") == 0) CheckValues();
    if (std::strcmp(step, "SIM_ReportManager::GenerateReport") == 0)
    {
        CheckValues();
        gSeen.Turns.push_back(
            {SIM_GetPollsManager()->VoteRate, GroupValue("Socialist"), GroupValue("Capitalist")});
    }
}

std::string ReadAll(FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        text.append(buffer, n);
    return text;
}

class BalanceRun : public ::testing::TestWithParam<std::string>
{
};

TEST_P(BalanceRun, PlaysTwoTerms)
{
    const std::string run = GetParam();
    const std::string folder = run.substr(0, run.rfind('_'));
    const std::string plan = run.substr(run.rfind('_') + 1);
    const std::string summaryFile = kSummaries + "/" + run + ".txt";
    fs::remove(summaryFile); // no summary of an earlier build may stand in for this run
    IniLoader mission;
    ASSERT_TRUE(mission.LoadSection("config", MissionFile(folder)));

    setenv("QV_RESOURCE_DIR", kSource.c_str(), 1);
    qvtest::TempDir user;
    APP_RunnerOptions options;
    options.Mission = mission.GetValue("name");
    options.Turns = kTermsPlayed * mission.GetValueI("term_length");
    options.UserFolder = user.Path();
    if (plan != "none") options.PlanFile = qvtest::FixturePath("balance/" + run + ".txt");
    ASSERT_GT(options.Turns, 0);

    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    gSeen = Observation();
    SIM_Simulation::PTraceStep = OnStep;
    const int code = APP_Runner(options, out).Run();
    SIM_Simulation::PTraceStep = nullptr;
    // The player closes the pop-ups of the achievements the game unlocked.
    while (!GUI_AchievementUnlocked::ActiveWindows.empty())
        GUI_AchievementUnlocked::Close(
            reinterpret_cast<unsigned long>(GUI_AchievementUnlocked::ActiveWindows.front()));
    const std::string printed = ReadAll(out);
    std::fclose(out);

    EXPECT_EQ(code, APP_Runner::EXIT_PLAYED) << printed;
    // A plan step the game refused is a plan that was not played.
    static const std::regex planStep(R"(^  turn \d+: (introduce|set|cancel) .*: (.*)$)");
    std::istringstream steps(printed);
    for (std::string line; std::getline(steps, line);)
    {
        std::smatch step;
        if (std::regex_match(line, step, planStep))
        {
            EXPECT_EQ(step[2].str(), "done") << line;
        }
    }
    EXPECT_GT(gSeen.Checks, 0);
    std::string faults;
    for (const std::string& fault : gSeen.Faults)
        faults += fault + "\n";
    EXPECT_EQ(faults, "");

    // The summary for the comparison: one line per turn, then the elections and the result.
    fs::create_directories(kSummaries);
    std::ofstream summary(summaryFile);
    for (const TurnRecord& turn : gSeen.Turns)
        summary << "turn " << turn.Vote << " " << turn.Socialist << " " << turn.Capitalist << "\n";
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);)
        if (line.find("election: ") != std::string::npos || line.rfind("result: ", 0) == 0)
            summary << line << "\n";
    std::cout << printed;
}

INSTANTIATE_TEST_SUITE_P(Balance, BalanceRun, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

struct RunSummary
{
    std::vector<TurnRecord> Turns;
    int Won = 0;
    int Lost = 0;
    bool Read = false;
};

RunSummary ReadSummary(const std::string& run)
{
    RunSummary summary;
    std::ifstream in(kSummaries + "/" + run + ".txt");
    summary.Read = in.good();
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "turn")
        {
            TurnRecord turn;
            fields >> turn.Vote >> turn.Socialist >> turn.Capitalist;
            summary.Turns.push_back(turn);
        }
        summary.Won += line.find("election: won") != std::string::npos;
        summary.Lost += line.find("election: lost") != std::string::npos;
    }
    return summary;
}

// The mean over the turns all three runs played, so a game that ended early compares fairly.
float Mean(const RunSummary& run, size_t turns, float TurnRecord::*field)
{
    float sum = 0.0f;
    for (size_t i = 0; i < turns; ++i)
        sum += run.Turns[i].*field;
    return turns ? sum / static_cast<float>(turns) : 0.0f;
}

class BalanceCompare : public ::testing::TestWithParam<std::string>
{
};

TEST_P(BalanceCompare, PlansPullSupportersApartAndDecideElections)
{
    const std::string mission = GetParam();
    std::map<std::string, RunSummary> runs;
    size_t common = SIZE_MAX;
    for (const char* plan : kPlans)
    {
        runs[plan] = ReadSummary(mission + "_" + plan);
        ASSERT_TRUE(runs[plan].Read) << "no summary of the run " << mission << "_" << plan;
        common = std::min(common, runs[plan].Turns.size());
    }
    ASSERT_GT(common, 0u);
    const auto mean = [&](const char* plan, float TurnRecord::*field)
    { return Mean(runs[plan], common, field); };

    const float socialistLeft = mean("left", &TurnRecord::Socialist) - mean("none", &TurnRecord::Socialist);
    const float socialistRight = mean("right", &TurnRecord::Socialist) - mean("none", &TurnRecord::Socialist);
    const float capitalistLeft =
        mean("left", &TurnRecord::Capitalist) - mean("none", &TurnRecord::Capitalist);
    const float capitalistRight =
        mean("right", &TurnRecord::Capitalist) - mean("none", &TurnRecord::Capitalist);
    std::printf(
        "%s over %zu turns: socialists %+.3f left, %+.3f right; capitalists %+.3f left, %+.3f right\n",
        mission.c_str(), common, socialistLeft, socialistRight, capitalistLeft, capitalistRight);
    EXPECT_GT(socialistLeft, 0.0f);
    EXPECT_LT(socialistRight, 0.0f);
    EXPECT_LT(capitalistLeft, 0.0f);
    EXPECT_GT(capitalistRight, 0.0f);

    // One plan wins an election and another loses one.
    bool decided = false;
    for (const char* plan : kPlans)
        std::printf("%s %s: %d won, %d lost, mean vote %.3f\n", mission.c_str(), plan, runs[plan].Won,
                    runs[plan].Lost, mean(plan, &TurnRecord::Vote));
    for (const char* winner : kPlans)
        for (const char* loser : kPlans)
            decided = decided || (winner != loser && runs[winner].Won > 0 && runs[loser].Lost > 0);
    EXPECT_TRUE(decided) << "no plan wins an election in " << mission << " while another loses one";
}

INSTANTIATE_TEST_SUITE_P(Balance, BalanceCompare, ::testing::ValuesIn(MissionFolders()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
} // namespace
