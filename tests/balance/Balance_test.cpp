// The balance of our data, on a handful of seeds: each mission's first term is played through
// the headless runner with no plan and with every plan of tools/balance/plans, and the games
// are held to loose bounds of the balance aims that tools/balance.sh measures over many seeds:
// the start is the same challenge whatever the seed, waiting loses, a plan wins and a reckless
// one loses, groups move, the polls move only for a reason and no win rests on junk debt. Each
// coherent plan is also kept for five terms with no term limit on fewer seeds, held to loose
// bounds of the long sweep's aims: every election stays a contest, a plan kept unchanged does
// not run away with the vote, and a term spent on junk debt loses its election.
//
// Each game is one test case (every value stays finite and in its range, and the plan is played
// as written) and leaves its printout in the build folder; the comparison of a mission's games
// is a test case of its own that CTest runs after them.
#include "APP_Runner.h"
#include "APP_RunnerOptions.h"
#include "IniLoader.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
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
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int kSeeds = 4;     // seeds 1..4 of every mission and plan
constexpr int kLongSeeds = 2; // seeds 1..2 of every coherent plan, for kLongTerms terms
constexpr int kLongTerms = 5;
constexpr float kRangeSlack = 1e-4f;  // float rounding at a clamp
constexpr size_t kMaxFaultsKept = 20; // enough to see what went wrong
const char* const kNoPlan = "none";
const char* const kReckless = "reckless";

// Loose bounds of the aims (the sweep's are 10 points, 50 %, 3 in 4, +3 points, half, 9 in 10,
// 3 groups and no jump without a cause).
constexpr float kStartBand = 12.0f;   // points between the lowest and highest turn-1 vote
constexpr float kWinningVote = 50.0f; // no turn-1 vote reaches it
constexpr int kWaitingWinsMax = 1;    // of the seeds, with no plan
constexpr float kDriftMax = 5.0f;     // median rise of the vote over the term, with no plan
constexpr int kPlanWinsMin = 2;       // of the seeds, for each coherent plan
constexpr float kCrossMin = 2.0f;     // median groups from unhappy to happy in a winning game
constexpr int kUncausedJumpsMax = 1;  // over all the mission's games
constexpr float kJump = 8.0f;         // points of vote from one turn to the next
const char* const kFloorRating = "C"; // no winning game stands on it
// and of the long sweep's (15-80 % of the votes cast, 10 points, three terms in four on junk lost)
constexpr float kShareLow = 12.0f;  // no election is won or lost with less of the votes cast
constexpr float kShareHigh = 85.0f; // nor with more
constexpr float kRiseMax = 15.0f;   // points from the second election's share to the last's
// A term spent wholly on these credit ratings loses its election.
const std::set<std::string> kJunkRatings{"CC", "C"};

const std::string kSource = QV_SOURCE_DIR;
const std::string kPrintouts = std::string(QV_BINARY_DIR) + "/balance";

std::vector<std::string> MissionFolders()
{
    std::vector<std::string> folders;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource + "/data/missions", error))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// "none" and the mission's plan files ("<mission>_<plan>.txt"), sorted.
std::vector<std::string> Plans(const std::string& mission)
{
    std::vector<std::string> plans{kNoPlan};
    std::error_code error;
    const std::string prefix = mission + "_";
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource + "/tools/balance/plans", error))
    {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".txt" && name.rfind(prefix, 0) == 0)
            plans.push_back(name.substr(prefix.size()));
    }
    std::sort(plans.begin() + 1, plans.end());
    return plans;
}

std::string RunName(const std::string& mission, const std::string& plan, int seed)
{
    return mission + "_" + plan + "_" + std::to_string(seed);
}

bool Coherent(const std::string& plan)
{
    return plan != kNoPlan && plan != kReckless;
}

std::vector<std::string> Runs()
{
    std::vector<std::string> runs;
    for (const std::string& mission : MissionFolders())
        for (const std::string& plan : Plans(mission))
            for (int seed = 1; seed <= kSeeds; ++seed)
                runs.push_back(RunName(mission, plan, seed));
    return runs;
}

// The long games: the coherent plans, each on the first kLongSeeds seeds.
std::vector<std::string> LongRuns()
{
    std::vector<std::string> runs;
    for (const std::string& mission : MissionFolders())
        for (const std::string& plan : Plans(mission))
            for (int seed = 1; Coherent(plan) && seed <= kLongSeeds; ++seed)
                runs.push_back(RunName(mission, plan, seed));
    return runs;
}

// A long game's printout has a name of its own beside the first term's.
std::string LongName(const std::string& run)
{
    return "long_" + run;
}

// The mission file of a folder: its one ".txt".
std::string MissionFile(const std::string& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource + "/data/missions/" + folder))
        if (entry.path().extension() == ".txt") return entry.path().string();
    return "";
}

// Filled by the turn driver's step trace while the runner plays: the worker's steps and the
// main thread's never overlap, as the runner waits for each job.
struct Observation
{
    std::vector<std::string> Faults;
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
    if (std::strcmp(step, "SIM_Achievements::Check") == 0 ||
        std::strcmp(step, "SIM_ReportManager::GenerateReport") == 0)
        CheckValues();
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

// Plays the game "<mission>_<plan>_<seed>" for a number of terms (with no term limit when more
// than one), checking every turn, and leaves its printout under the given name.
void Play(const std::string& run, int terms, const std::string& printoutName)
{
    const std::string seed = run.substr(run.rfind('_') + 1);
    const std::string rest = run.substr(0, run.rfind('_'));
    const std::string folder = rest.substr(0, rest.find('_'));
    const std::string plan = rest.substr(rest.find('_') + 1);
    const std::string printoutFile = kPrintouts + "/" + printoutName + ".txt";
    fs::remove(printoutFile); // no printout of an earlier build may stand in for this game
    IniLoader mission;
    ASSERT_TRUE(mission.LoadSection("config", MissionFile(folder)));

    setenv("QV_RESOURCE_DIR", kSource.c_str(), 1);
    qvtest::TempDir user;
    APP_RunnerOptions options;
    options.Mission = mission.GetValue("name");
    options.Turns = terms * mission.GetValueI("term_length"); // the terms and their elections
    if (terms > 1) options.TermLimit = -1;
    options.Seed = std::stoi(seed);
    options.UserFolder = user.Path();
    options.BGroups = true;
    if (plan != kNoPlan) options.PlanFile = kSource + "/tools/balance/plans/" + folder + "_" + plan + ".txt";
    ASSERT_GT(options.Turns, 0);

    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    gSeen = Observation();
    {
        // Each run starts up as a runner of its own does: no career records or catalogue of
        // another. In the resource folder, where a runner's budget reads its tuning constants.
        qvtest::InFolder resources(kSource);
        qvtest::ForgetEarlierCases();
    }
    SIM_Simulation::PTraceStep = OnStep;
    const int code = APP_Runner(options, out).Run();
    SIM_Simulation::PTraceStep = nullptr;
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

    fs::create_directories(kPrintouts);
    std::ofstream(printoutFile, std::ios::binary) << printed;
    std::cout << printed;
}

class BalanceRun : public ::testing::TestWithParam<std::string>
{
};

TEST_P(BalanceRun, PlaysTheFirstTerm)
{
    Play(GetParam(), 1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Balance, BalanceRun, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class BalanceLongRun : public ::testing::TestWithParam<std::string>
{
};

TEST_P(BalanceLongRun, PlaysFiveTerms)
{
    Play(GetParam(), kLongTerms, LongName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Balance, BalanceLongRun, ::testing::ValuesIn(LongRuns()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// One election as its printout tells it.
struct Election
{
    int Turn = 0;
    bool Won = false;
    float Share = 0.0f; // of the votes cast, in points
};

// One game as its printout tells it.
struct Game
{
    std::vector<Election> Elections;                   // in the order held
    std::map<int, float> Votes;                        // turn -> vote, in points
    std::map<int, std::string> Ratings;                // turn -> credit rating
    std::set<int> Causes;                              // turns whose vote change has a reason
    std::map<int, std::map<std::string, float>> Moods; // turn -> group -> mood
    std::string FirstElection;                         // "won" or "lost" (also a game over)
    int ElectionTurn = 0;
    int Last = 0;
    bool Read = false;

    bool Won() const { return FirstElection == "won"; }
    // Groups unhappy at turn 1 and happy at the election ("_All_" is everyone, no group).
    int Crossers() const
    {
        const auto start = Moods.find(1);
        const auto end = Moods.find(ElectionTurn);
        if (start == Moods.end() || end == Moods.end()) return 0;
        int crossed = 0;
        for (const auto& [group, mood] : start->second)
        {
            const auto after = end->second.find(group);
            crossed += group != "_All_" && mood < 0.0f && after != end->second.end() && after->second > 0.0f;
        }
        return crossed;
    }
    // Terms spent wholly on a junk rating (every turn from the last election to the next), and
    // how many of their elections were won.
    std::pair<int, int> JunkTerms() const
    {
        int terms = 0;
        int won = 0;
        int start = 1;
        for (const Election& election : Elections)
        {
            const auto from = Ratings.lower_bound(start);
            const auto to = Ratings.upper_bound(election.Turn);
            const bool junk =
                from != to &&
                std::all_of(from, to, [](const auto& turn) { return kJunkRatings.count(turn.second) > 0; });
            terms += junk;
            won += junk && election.Won;
            start = election.Turn + 1;
        }
        return {terms, won};
    }
};

Game ReadGame(const std::string& printoutName)
{
    // A turn's vote moves for a reason when the turn had an event or a situation starting or
    // ending, when the plan changed a policy before it, or when a dilemma was answered after
    // the turn before (its option changes policies and moods as a policy change does).
    static const std::regex turnLine(
        R"(^turn (\d+) \| vote ([0-9.]+)% \|.*\| started (\S+) \| ended (\S+) \| )"
        R"(events (\S+) \|.*\| rating (\S*)$)");
    static const std::regex stepLine(R"(^  turn (\d+): (introduce|set|cancel) )");
    static const std::regex dilemmaLine(R"(^  turn (\d+): dilemma )");
    static const std::regex moodItem(R"(([A-Za-z_]+) (-?[0-9.]+))");
    static const std::regex electionLine(R"(^  election: (won|lost), (\d+) votes to (\d+),)");
    Game game;
    std::ifstream in(kPrintouts + "/" + printoutName + ".txt", std::ios::binary);
    game.Read = in.good();
    for (std::string line; std::getline(in, line);)
    {
        std::smatch m;
        if (std::regex_match(line, m, turnLine))
        {
            game.Last = std::stoi(m[1]);
            game.Votes[game.Last] = std::stof(m[2]);
            game.Ratings[game.Last] = m[6];
            if (m[3] != "-" || m[4] != "-" || m[5] != "-") game.Causes.insert(game.Last);
        }
        else if (std::regex_search(line, m, stepLine))
            game.Causes.insert(std::stoi(m[1]));
        else if (std::regex_search(line, m, dilemmaLine))
            game.Causes.insert(std::stoi(m[1]) + 1);
        else if (line.rfind("  groups ", 0) == 0)
        {
            for (std::sregex_iterator it(line.begin() + 9, line.end(), moodItem), end; it != end; ++it)
                game.Moods[game.Last][(*it)[1]] = std::stof((*it)[2]);
        }
        else if (std::regex_search(line, m, electionLine))
        {
            const float player = std::stof(m[2]);
            const float cast = player + std::stof(m[3]);
            game.Elections.push_back({game.Last, m[1] == "won", cast > 0.0f ? 100.0f * player / cast : 0.0f});
            if (game.FirstElection.empty())
            {
                game.FirstElection = m[1];
                game.ElectionTurn = game.Last;
            }
        }
    }
    if (game.FirstElection.empty())
    {
        game.FirstElection = "lost"; // the game ended before its election
        game.ElectionTurn = game.Last;
    }
    return game;
}

float Median(std::vector<float> values)
{
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0f;
}

// The group of the highest (or lowest) median mood at the games' last turns.
std::string Extreme(const std::vector<Game>& games, bool happiest)
{
    std::map<std::string, std::vector<float>> moods;
    for (const Game& game : games)
    {
        const auto last = game.Moods.find(game.Last);
        if (last == game.Moods.end()) continue;
        for (const auto& [group, mood] : last->second)
            if (group != "_All_") moods[group].push_back(mood);
    }
    std::string best;
    float bestMood = 0.0f;
    for (const auto& [group, values] : moods)
    {
        const float mood = Median(values);
        if (best.empty() || (happiest ? mood > bestMood : mood < bestMood))
        {
            best = group;
            bestMood = mood;
        }
    }
    return best;
}

// An election is a contest: neither side takes nearly every vote cast.
void ExpectAContest(const std::string& where, const Election& election)
{
    EXPECT_GE(election.Share, kShareLow)
        << where << ": the government's base is gone at turn " << election.Turn;
    EXPECT_LE(election.Share, kShareHigh) << where << ": no contest at turn " << election.Turn;
}

class BalanceCompare : public ::testing::TestWithParam<std::string>
{
};

TEST_P(BalanceCompare, MeetsTheAimsLoosely)
{
    const std::string mission = GetParam();
    const int term = [&]
    {
        IniLoader file;
        file.LoadSection("config", MissionFile(mission));
        return file.GetValueI("term_length");
    }();
    std::map<std::string, std::vector<Game>> plans;
    int uncaused = 0;
    for (const std::string& plan : Plans(mission))
        for (int seed = 1; seed <= kSeeds; ++seed)
        {
            Game game = ReadGame(RunName(mission, plan, seed));
            ASSERT_TRUE(game.Read) << "no printout of the game " << RunName(mission, plan, seed);
            for (const auto& [turn, vote] : game.Votes)
            {
                const auto before = game.Votes.find(turn - 1);
                if (before != game.Votes.end() && std::fabs(vote - before->second) > kJump &&
                    !game.Causes.count(turn))
                {
                    ++uncaused;
                    std::printf("%s seed %d: the vote moves from %.1f to %.1f at turn %d without a reason\n",
                                plan.c_str(), seed, before->second, vote, turn);
                }
            }
            plans[plan].push_back(std::move(game));
        }
    EXPECT_LE(uncaused, kUncausedJumpsMax) << "the polls of " << mission << " move without a reason";

    std::set<std::string> happiest;
    std::set<std::string> unhappiest;
    for (const auto& [plan, games] : plans)
    {
        int won = 0;
        std::vector<float> crossers;
        for (const Game& game : games)
        {
            won += game.Won();
            if (!game.Elections.empty()) ExpectAContest(mission + " " + plan, game.Elections.front());
            if (!game.Won()) continue;
            crossers.push_back(static_cast<float>(game.Crossers()));
            EXPECT_NE(game.Ratings.at(game.ElectionTurn), kFloorRating)
                << mission << " " << plan << " wins on a credit rating at its floor";
        }
        happiest.insert(Extreme(games, true));
        unhappiest.insert(Extreme(games, false));
        std::printf("%s %s: %d of %d first elections won, median %.1f groups won over\n", mission.c_str(),
                    plan.c_str(), won, static_cast<int>(games.size()),
                    crossers.empty() ? 0.0 : static_cast<double>(Median(crossers)));

        if (plan == kNoPlan)
        {
            std::vector<float> starts;
            std::vector<float> drifts;
            for (const Game& game : games)
            {
                starts.push_back(game.Votes.at(1));
                if (game.Votes.count(term)) drifts.push_back(game.Votes.at(term) - game.Votes.at(1));
            }
            const auto [low, high] = std::minmax_element(starts.begin(), starts.end());
            EXPECT_LE(*high - *low, kStartBand) << mission << ": the seed decides the start";
            EXPECT_LT(*high, kWinningVote) << mission << ": the game starts won";
            EXPECT_LE(won, kWaitingWinsMax) << mission << ": waiting wins";
            EXPECT_LE(Median(drifts), kDriftMax) << mission << ": the vote climbs on its own";
        }
        else if (plan == kReckless)
            EXPECT_EQ(won, 0) << mission << ": a reckless plan wins";
        else
        {
            EXPECT_GE(won, kPlanWinsMin) << mission << ": the " << plan << " plan does not win";
            if (!crossers.empty())
            {
                EXPECT_GE(Median(crossers), kCrossMin)
                    << mission << " " << plan << ": a win that wins over no unhappy group";
            }
        }
    }
    // A left programme pulls the socialists its way and the capitalists away, a right one the
    // reverse, over the turns both games played.
    const auto pull = [&](const std::string& plan, const std::string& group)
    {
        float sum = 0.0f;
        int turns = 0;
        for (int seed = 0; seed < kSeeds; ++seed)
        {
            const Game& moved = plans[plan][static_cast<size_t>(seed)];
            const Game& still = plans[kNoPlan][static_cast<size_t>(seed)];
            for (const auto& [turn, moods] : moved.Moods)
            {
                const auto other = still.Moods.find(turn);
                if (other == still.Moods.end()) continue;
                sum += moods.at(group) - other->second.at(group);
                ++turns;
            }
        }
        return turns ? sum / static_cast<float>(turns) : 0.0f;
    };
    if (plans.count("left"))
    {
        EXPECT_GT(pull("left", "Socialist"), 0.0f) << mission;
        EXPECT_LT(pull("left", "Capitalist"), 0.0f) << mission;
    }
    if (plans.count("right"))
    {
        EXPECT_LT(pull("right", "Socialist"), 0.0f) << mission;
        EXPECT_GT(pull("right", "Capitalist"), 0.0f) << mission;
    }

    // Plans move the groups: the happiest and the unhappiest are not the same whatever is done.
    EXPECT_GE(happiest.size(), 2u) << mission;
    EXPECT_GE(unhappiest.size(), 2u) << mission;
}

INSTANTIATE_TEST_SUITE_P(Balance, BalanceCompare, ::testing::ValuesIn(MissionFolders()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class BalanceLongCompare : public ::testing::TestWithParam<std::string>
{
};

TEST_P(BalanceLongCompare, StaysAContest)
{
    const std::string mission = GetParam();
    int junkTerms = 0;
    int junkWon = 0;
    for (const std::string& plan : Plans(mission))
        for (int seed = 1; Coherent(plan) && seed <= kLongSeeds; ++seed)
        {
            const std::string run = RunName(mission, plan, seed);
            const Game game = ReadGame(LongName(run));
            ASSERT_TRUE(game.Read) << "no printout of the long game " << run;
            std::string shares;
            for (const Election& election : game.Elections)
                shares += (election.Won ? " won " : " lost ") + std::to_string(std::lround(election.Share));
            std::printf("%s:%s\n", run.c_str(), shares.c_str());
            for (const Election& election : game.Elections)
                ExpectAContest(run, election);
            // A plan kept unchanged: voters grow used to it and expect more.
            if (game.Elections.size() >= static_cast<size_t>(kLongTerms))
            {
                EXPECT_LE(game.Elections[kLongTerms - 1].Share - game.Elections[1].Share, kRiseMax)
                    << run << " runs away with the vote";
            }
            const auto [terms, won] = game.JunkTerms();
            junkTerms += terms;
            junkWon += won;
        }
    // Ruin costs votes: at most half of the terms spent on junk debt are won.
    EXPECT_LE(2 * junkWon, junkTerms) << mission << ": " << junkWon << " of " << junkTerms
                                      << " terms on a junk credit rating win their election";
}

INSTANTIATE_TEST_SUITE_P(Balance, BalanceLongCompare, ::testing::ValuesIn(MissionFolders()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
} // namespace
