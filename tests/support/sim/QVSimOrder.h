// The order in which a new game, a turn and a release call the managers, and a recorder of the
// steps the simulation and the turn driver trace.
#pragma once

#include "SIM_Simulation.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest
{
using Steps = std::vector<std::string>;

inline Steps Concat(std::initializer_list<Steps> parts)
{
    Steps all;
    for (const Steps& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline const Steps kReleaseSteps = {
    "SIM_PressureGroupManager::Close", "SIM_PartyManager::Release",    "SIM_IssueManager::Release",
    "SIM_DilemmaManager::Release",     "SIM_EventManager::Release",    "SIM_PolicyManager::Release",
    "SIM_SituationManager::Release",   "SIM_SimValueManager::Release", "SIM_VoterManager::Release",
    "SIM_PolicyGroupManager::Release", "SIM_MinisterManager::Release", "SIM_GrudgeManager::ClearGrudges",
    "SIM_NeuralFactory::Clear",        "SIM_VoterFactory::Clear",
};

// A new game up to the overrides; the mission's folder, scripts and mods come next.
inline const Steps kNewGameSetUpSteps = Concat({
    kReleaseSteps,
    {"GRandom::Init",
     "SIM_Simulation::InitialiseGlobals",
     "SIM_GlobalEconomy::Initialise",
     "SIM_Names::Initialise",
     "SIM_PartyManager::Initialise",
     "SIM_VoterManager::Initialise",
     "SIM_PressureGroupManager::Open",
     "SIM_DilemmaManager::Initialise",
     "SIM_PolicyGroupManager::Initialise",
     "SIM_EventManager::Initialise",
     "SIM_PolicyManager::Initialise",
     "SIM_SimValueManager::Initialise",
     "SIM_SituationManager::Initialise",
     "SIM_GrudgeManager::Initialise",
     "SIM_MinisterManager::Initialise",
     "SIM_DilemmaManager::ResolveConnections",
     "SIM_PolicyManager::ResolveConnections",
     "SIM_EventManager::ResolveConnections",
     "SIM_SimValueManager::ResolveConnections",
     "SIM_SituationManager::ResolveConnections",
     "SIM_PolicyManager::ImplementUncancellablePolicies",
     "SIM_Mission::ApplyPolicies"},
});

inline Steps WarmUpSteps()
{
    Steps steps = {"SIM_Simulation::ResortNeurons", "SIM_Simulation::PreCalcCoreSimulation"};
    for (int pass = 0; pass < 33; ++pass)
    {
        steps.push_back("SIM_VoterManager::PreSimulatedNextTurn");
        steps.push_back("SIM_SituationManager::NextTurn");
    }
    steps.push_back("SIM_VoterManager::NextTurn");
    return steps;
}

inline const Steps kNewGameFinishSteps = {
    "SIM_FinanceManager::InitialiseDebt",
    "SIM_FinanceManager::ProcessCreditRating",
    "SIM_FinanceManager::ApplyInterestRateCalculations",
    "SIM_FinanceManager::CalculateIncomeAndExpenditure",
    "SIM_FinanceManager::UpdateHistory",
    "SIM_GlobalEconomy::BackProjectHistory",
    "SIM_FinanceManager::NextTurn",
    "SIM_FinanceManager::CalculateIncomeAndExpenditure",
    "SIM_VoterManager::BackprojectHistory",
    "SIM_FinanceManager::BackprojectData",
    "SIM_PollsManager::Initialise",
    "SIM_VoterManager::PreCalculateIncome",
    "SIM_VoterManager::PreJoinParties",
    "SIM_PolicyManager::InitialiseFinanceHistories",
};

// A new game with that many mission scripts and enabled mods.
inline Steps NewGameSteps(int scripts, int modFolders)
{
    Steps steps = Concat({kNewGameSetUpSteps, {"SIM_OverrideManager::Load"}});
    for (int i = 0; i < scripts; ++i)
        steps.push_back("SIM_Script::RunScript");
    steps.push_back("SIM_OverrideManager::Load");
    for (int i = 0; i < modFolders; ++i)
        steps.push_back("SIM_OverrideManager::Load");
    return Concat({steps, WarmUpSteps(), kNewGameFinishSteps});
}

inline const Steps kTurnSteps = {
    "SIM_IssueManager::Initialise",      "SIM_MinisterManager::NextTurn",
    "SIM_EventManager::NextTurn",        "SIM_PressureGroupManager::NextTurn",
    "SIM_PolicyManager::NextTurn",       "SIM_GlobalEconomy::NextTurn",
    "SIM_SituationManager::NextTurn",    "SIM_FinanceManager::NextTurn",
    "SIM_NeuralEffect::NextTurn",        "SIM_Neuron::CalculateValue",
    "SIM_DilemmaManager::NextTurn",      "SIM_PartyManager::NextTurn",
    "SIM_VoterManager::NextTurn",        "SIM_PollsManager::NextTurn",
    "SIM_GrudgeManager::NextTurn",       "SIM_FinanceManager::CalculateIncomeAndExpenditure",
    "SIM_FinanceManager::UpdateHistory",
};

// The turn job on the worker, in a user folder with no save folder: the autosave fails, so the
// game in memory goes on without the autoload.
inline const Steps kTurnJobSteps = Concat({
    {"SIM_Simulation::NextTurn"},
    kTurnSteps,
    {"SIM_PoliticalCapital::NextTurn", "SIM_ElectionManager::NextTurn", "SIM_Gameplay::ProcessAutobalance",
     "SIM_Achievements::Check", "SIM_CompassProgress::NextTurn", "SIM_SaveGame::AutoSave"},
});

// Waits, as the loading screen's frames would, for a job's finished flag (raised with release);
// false after a minute.
inline bool WaitForFinished(const std::atomic<bool>& finished)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!finished.load(std::memory_order_acquire))
    {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct TracedStep
{
    std::string Step;
    std::thread::id Thread;
};

// Records every traced step, from any thread, while it lives; OnStep runs after each record.
class StepRecorder
{
public:
    StepRecorder()
    {
        Current() = this;
        SIM_Simulation::PTraceStep = &StepRecorder::Record;
    }
    ~StepRecorder()
    {
        SIM_Simulation::PTraceStep = nullptr;
        Current() = nullptr;
    }
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

    Steps Names() const
    {
        std::lock_guard<std::mutex> lock(Lock);
        Steps names;
        for (const TracedStep& step : Traced)
            names.push_back(step.Step);
        return names;
    }
    std::vector<TracedStep> All() const
    {
        std::lock_guard<std::mutex> lock(Lock);
        return Traced;
    }
    // The steps recorded on one side of a hand-over: on the thread (same) or on any other.
    Steps On(std::thread::id thread, bool same) const
    {
        std::lock_guard<std::mutex> lock(Lock);
        Steps steps;
        for (const TracedStep& step : Traced)
            if ((step.Thread == thread) == same) steps.push_back(step.Step);
        return steps;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(Lock);
        Traced.clear();
    }

    std::function<void(const std::string&)> OnStep;

private:
    static StepRecorder*& Current()
    {
        static StepRecorder* current = nullptr;
        return current;
    }
    static void Record(const char* step)
    {
        StepRecorder* self = Current();
        {
            std::lock_guard<std::mutex> lock(self->Lock);
            self->Traced.push_back({step, std::this_thread::get_id()});
        }
        if (self->OnStep) self->OnStep(step);
    }

    mutable std::mutex Lock;
    std::vector<TracedStep> Traced;
};
} // namespace qvtest
