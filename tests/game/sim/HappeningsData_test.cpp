// Our shipped events, dilemmas, attacks, scripts and achievements on a fresh game of each mission.
#include "GFile.h"
#include "QVHappenFixture.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr float kEventFires = 0.7f;    // a random event needs at least this value
constexpr float kDilemmaRaised = 0.5f; // a dilemma needs more than this value
constexpr int kPlayedTurns = 16;       // four years: long enough for happenings to turn up

// The game options each mission switches on itself; the customise screen can add the others.
const std::map<std::string, std::set<std::string>> kMissionOptions = {
    {"Calvera", {}},
    {"Norvalia", {"MONARCHY"}},
    {"Sarento", {"HURRICANES"}},
};

// The parameter is a mission name, and each test body starts from a new game of that mission,
// built in SetUp. The tests fire scripts, add options and play turns on that game, so none of them
// may count on what another left behind.
class HappeningsDataTest : public qvtest::SimTest, public testing::WithParamInterface<const char*>
{
protected:
    // The order matters: the options are set and the mission is picked before MultithreadNewGame,
    // so the game is built with them in place. A failed ASSERT here makes gtest skip the test
    // body, but TearDown still runs, so TearDown has to cope with a half-finished set-up.
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
        ClearMods();
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        APP_GetOptions()->Set("OPTIONS_DILEMMAS", 1.0f);
        APP_GetOptions()->Set("OPTIONS_ASSASSINATIONS", 1.0f);
        Mission = PickMission(GetParam());
        ASSERT_NE(Mission, nullptr);
        SIM_GetGameplay()->MultithreadNewGame();
    }
    void TearDown() override
    {
        qvtest::CloseHappenings();
        SimTest::TearDown();
        // The mission manager is reached through a global accessor, so the selection is cleared by
        // hand; otherwise this mission would still be the current one after the test.
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // Returns a copy of the manager's list, so a loop that triggers events keeps valid iterators
    // even if the list changes meanwhile. Only the pointers are copied; the events themselves are
    // the manager's own objects.
    static std::vector<SIM_Event*> Events()
    {
        const std::list<SIM_Event*>& list = SIM_GetEventManager()->Events;
        return {list.begin(), list.end()};
    }
    static std::vector<SIM_Dilemma*> Dilemmas()
    {
        const std::list<SIM_Dilemma*>& list = SIM_GetDilemmaManager()->Dilemmas;
        return {list.begin(), list.end()};
    }

    // The value the neuron takes when each of its drivers sits at the end of its range that
    // pushes it up most: a state the country can reach, though rarely all at once.
    static float ValueWithDriversAtWorst(SIM_Neuron* neuron)
    {
        // Effects are grouped by host because one host has one value at a time. Take a host
        // ranging from 0 to 1 with effects +0.5x and -0.5x: together they give 0 at either end,
        // while picking the best end for each effect alone would give 0.5, a state that cannot
        // occur.
        std::map<SIM_Neuron*, std::vector<SIM_NeuralEffect*>> byHost;
        for (SIM_NeuralEffect* effect : neuron->Inputs)
            byHost[effect->PHost].push_back(effect);
        float value = neuron->Base;
        for (auto& [host, effects] : byHost)
        {
            float low = host->Min, high = host->Max;
            // A random neuron is probed between its own Lower and Upper bounds instead of the
            // general Min and Max, so the result rests on values it is set up to draw.
            if (host->Type == NEURON_RANDOM)
            {
                const auto* random = static_cast<SIM_RandomNeuron*>(host);
                low = random->Lower;
                high = random->Upper;
            }
            // The flag is saved here and put back after the probe, so measuring one happening does
            // not leave its drivers switched on for the next check.
            const bool active = host->BActive;
            host->BActive = true; // a situation or policy counts only while in force
            // Starts far below any real sum so that the first end tried always replaces it. A host
            // that pushes down at both ends therefore still counts, with the smaller of its two
            // reductions.
            float best = -1e9f;
            // Only the two ends are tried, so the answer is the true maximum only where a host's
            // summed effect peaks at an end of its range, as it does for effects that steadily
            // rise or fall.
            for (float x : {low, high})
            {
                float sum = 0.0f;
                for (SIM_NeuralEffect* effect : effects)
                    sum += effect->PredictEffectFromInput(x);
                best = std::max(best, sum);
            }
            host->BActive = active;
            value += best;
        }
        // The sum can overshoot the neuron's range: a base of 0.2 with best pushes of 0.5 and 0.6
        // gives 1.3, which becomes 1 if Max is 1. The thresholds are compared with this limited
        // value.
        return std::clamp(value, neuron->Min, neuron->Max);
    }

    // Every prerequisite must be on, not just one: a happening needing both MONARCHY and
    // HURRICANES stays off when only MONARCHY is set. An empty list gives true, which is why the
    // callers skip ungated happenings first.
    static bool AllActive(const std::vector<std::string>& prerequisites, const std::set<std::string>& on)
    {
        return std::all_of(prerequisites.begin(), prerequisites.end(),
                           [&](const std::string& option) { return on.count(option) > 0; });
    }

    qvtest::InFolder Folder{QV_SOURCE_DIR};
    SIM_Mission* Mission = nullptr;
};

TEST_P(HappeningsDataTest, EveryScriptRunsCleanlyOnAFreshGame)
{
    ASSERT_EQ(ErrorLog(), "") << "the new game itself reported errors";
    // Kept to compare with the count at the end: growth shows that the scripts really acted on the
    // game, which an empty error log alone would not prove.
    const size_t grudgesBefore = SIM_GetGrudgeManager()->Grudges.size();

    for (SIM_Event* event : Events())
    {
        SCOPED_TRACE(event->Name);
        EXPECT_NE(event->Trigger(), nullptr);
    }
    for (SIM_Dilemma* dilemma : Dilemmas())
    {
        SCOPED_TRACE(dilemma->Name);
        // A dilemma the player cannot answer keeps the next-turn button on it for ever.
        EXPECT_GE(dilemma->Options.size(), 2u);
        // The dilemma is raised again before each option, so three options mean three rounds of
        // raising and answering. The game is not reset between them, and the effects pile up.
        for (SIM_DilemmaOption* option : dilemma->Options)
        {
            // Answered as the dilemma window does: the dilemma is raised and waiting.
            dilemma->Trigger();
            option->Implement();
        }
    }
    // Without this check an empty attack list would let the loop below pass without testing
    // anything.
    ASSERT_FALSE(SIM_GetAttackManager()->Attacks.empty());
    for (SIM_Attack* attack : SIM_GetAttackManager()->Attacks)
    {
        SCOPED_TRACE(attack->Name);
        EXPECT_NE(attack->PGroup, nullptr);
        attack->Success();
        // The list must hold this attack and nothing else. That works because the notices are
        // reset in each round; without the reset a second assassination would find the first one's
        // report still there.
        if (attack->Type == SIM_Attack::ASSASSINATION)
        {
            // A successful assassination ends the game with its own report.
            EXPECT_EQ(qvtest::Notices().GameOvers, std::vector<SIM_Attack*>{attack});
        }
        qvtest::Notices().Reset(); // the windows close
        attack->Failure();
    }
    for (const char* script :
         {"data/simulation/scripts/fire_minister.txt", "data/simulation/scripts/reshuffle.txt",
          "data/simulation/scripts/minister_resigns.txt"})
        SIM_GetScript()->RunScript(script);
    GFileList missionScripts;
    missionScripts.BFullPath = true;
    for (const SIM_Mission* mission : SIM_GetMissions()->Missions)
    {
        const std::string folder = mission->path.substr(0, mission->path.find_last_of('/'));
        missionScripts.AddFiles(folder + "/scripts/*.txt");
    }
    EXPECT_FALSE(missionScripts.Files.empty());
    for (const std::string& script : missionScripts.Files)
        SIM_GetScript()->RunScript(script);

    EXPECT_GT(SIM_GetGrudgeManager()->Grudges.size(), grudgesBefore);
    EXPECT_EQ(ErrorLog(), "");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_P(HappeningsDataTest, EveryHappeningCanFireOnceItsDriversAreAtTheirWorst)
{
    // Gated happenings count once their option is on, as the customise screen allows.
    for (SIM_Event* event : Events())
        for (const std::string& option : event->Prerequisites)
            SIM_GetMissionOptions()->AddOption(option);
    for (SIM_Dilemma* dilemma : Dilemmas())
        for (const std::string& option : dilemma->Prerequisites)
            SIM_GetMissionOptions()->AddOption(option);

    // Both loops above must finish first, because gated events are also expected to have their
    // prerequisites met here.
    for (SIM_Event* event : Events())
    {
        // Special events are not held to the random-event threshold; the script test still
        // triggers them.
        if (event->BSpecial) continue;
        SCOPED_TRACE(event->Name);
        EXPECT_TRUE(event->EventPreReqsMet());
        EXPECT_GE(ValueWithDriversAtWorst(event), kEventFires);
    }
    for (SIM_Dilemma* dilemma : Dilemmas())
    {
        SCOPED_TRACE(dilemma->Name);
        EXPECT_GT(ValueWithDriversAtWorst(dilemma), kDilemmaRaised);
    }
}

TEST_P(HappeningsDataTest, GatedHappeningsWakeOnlyWhereTheirOptionIsOn)
{
    // at() throws for a name that is not in the map, so a mission added to the test values needs
    // an entry in kMissionOptions too, even an empty one.
    const std::set<std::string>& on = kMissionOptions.at(GetParam());
    int live = 0;
    for (SIM_Event* event : Events())
    {
        if (event->Prerequisites.empty()) continue;
        SCOPED_TRACE(event->Name);
        const bool expected = AllActive(event->Prerequisites, on);
        EXPECT_EQ(event->EventPreReqsMet(), expected);
        live += expected;
    }
    for (SIM_Dilemma* dilemma : Dilemmas())
    {
        if (dilemma->Prerequisites.empty()) continue;
        SCOPED_TRACE(dilemma->Name);
        const bool expected = AllActive(dilemma->Prerequisites, on);
        // Only the switched-off case has an exact answer, zero. With its options on, a dilemma's
        // value depends on the state of the country, so it is merely counted as live.
        if (!expected)
        {
            EXPECT_EQ(dilemma->CalculateValue(), 0.0f);
        }
        live += expected;
    }
    // A mission that switches an option on meets happenings of its own.
    if (!on.empty())
    {
        EXPECT_GT(live, 0);
    }
}

TEST_P(HappeningsDataTest, AchievementsTestWhatAGameHasAndNoneComesFree)
{
    SIM_Achievements* achievements = SIM_GetAchievements();
    ASSERT_FALSE(achievements->Achievements.empty());
    for (const char* name :
         {"electoralsuccess", "landslide", "legitimateruler", "divisiveruler", "flipflops"})
    {
        SIM_Achievement* byCode = achievements->GetByName(name);
        ASSERT_NE(byCode, nullptr) << name;
        // Only the code unlocks these: their condition must never hold on its own.
        ASSERT_FALSE(byCode->Conditions.empty()) << name;
        EXPECT_EQ(byCode->Conditions[0].Target.front(), '*') << name;
        EXPECT_FALSE(achievements->CheckMet(byCode->Conditions[0].Target)) << name;
    }
    for (const auto& achievement : achievements->Achievements)
    {
        SCOPED_TRACE(achievement->Name);
        EXPECT_FALSE(achievement->Conditions.empty()); // else it unlocks at the first turn
        for (const SIM_Achievement::SIM_ACHCondition& condition : achievement->Conditions)
        {
            // Starred targets name no neuron or voter group, so looking them up would fail.
            if (condition.Target.front() == '*') continue;
            // The suffix is five characters long, so Abc_perc is looked up as the voter type Abc.
            // The cut assumes that the suffix ends the target.
            if (condition.Target.find("_perc") != std::string::npos)
                EXPECT_NE(SIM_GetVoterManager()->GetVoterTypeByName(
                              condition.Target.substr(0, condition.Target.size() - 5)),
                          nullptr)
                    << condition.Target;
            else
                EXPECT_NE(SIM_GetSimulation()->GetNeuronByName(condition.Target), nullptr)
                    << condition.Target;
        }
    }
    achievements->Check();
    for (const auto& achievement : achievements->Achievements)
        EXPECT_FALSE(achievement->BUnlocked) << achievement->Name << " unlocks on a fresh game";
    EXPECT_EQ(ErrorLog(), "");
}

TEST_P(HappeningsDataTest, FourYearsOfPlayBringEventsAndDilemmas)
{
    std::set<std::string> events, dilemmas;
    for (int turn = 0; turn < kPlayedTurns; ++turn)
    {
        SIM_GetGameplay()->MultithreadNextTurn();
        // Names are noted before any dilemma is answered, while the turn's issues are all still
        // listed. The sets keep each name once, however often it returns.
        for (SIM_Issue* issue : SIM_GetIssueManager()->Issues)
        {
            if (issue->Type == ISSUE_EVENT) events.insert(static_cast<SIM_Event*>(issue->PObject)->Name);
            if (issue->Type == ISSUE_DILEMMA)
                dilemmas.insert(static_cast<SIM_Dilemma*>(issue->PObject)->Name);
        }
        // The player answers each dilemma with its first option.
        std::vector<SIM_Dilemma*> pending;
        // The dilemmas are copied out first, so that answering one cannot disturb a walk over the
        // issue list.
        for (SIM_Issue* issue : SIM_GetIssueManager()->Issues)
            if (issue->Type == ISSUE_DILEMMA) pending.push_back(static_cast<SIM_Dilemma*>(issue->PObject));
        for (SIM_Dilemma* dilemma : pending)
            dilemma->Options.front()->Implement();
    }
    std::string seen;
    for (const std::string& name : events)
        seen += " " + name;
    seen += " |";
    for (const std::string& name : dilemmas)
        seen += " " + name;
    // Stored in the gtest report, so a passing run shows what turned up as well. Events A and B
    // with dilemma C read as " A B | C".
    RecordProperty("happenings", seen);
    EXPECT_FALSE(events.empty()) << seen;
    EXPECT_FALSE(dilemmas.empty()) << seen;
    // Several different ones, not the same few again and again.
    EXPECT_GE(events.size() + dilemmas.size(), 4u) << seen;
    EXPECT_EQ(ErrorLog(), "");
}

// Each of the five tests runs once for each name, fifteen runs in all. Every name must be one that
// PickMission finds.
INSTANTIATE_TEST_SUITE_P(Missions, HappeningsDataTest, testing::Values("Calvera", "Norvalia", "Sarento"));
} // namespace
