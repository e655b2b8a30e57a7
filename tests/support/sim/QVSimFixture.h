// A test fixture for the neural model: a temporary user folder, recorded boxes, neurons owned by
// the test, the game's singletons as a fresh process has them, and a released game afterwards.
#pragma once

#include "APP_Environment.h"
#include "QVLogCapture.h"
#include "QVPlatformHooks.h"
#include "SIM_Achievements.h"
#include "SIM_CompassManager.h"
#include "SIM_CompassProgress.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Neuron.h"
#include "SIM_RecordNames.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Statistics.h"
#include "SIM_ThreadManager.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvtest
{
// Builds the singleton again in place, as its first use in a fresh process builds it.
template <class T> void Renew(T* instance)
{
    std::destroy_at(instance);
    std::construct_at(instance);
}

// What the screens behind the simulation's notices keep between cases, forgotten before each
// case: the notices' installer registers it (the application's turn road or the simulation
// tests' recording table), first thing at the program's start.
inline std::vector<void (*)()>& ScreenResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

// The singletons that outlive a game, as a fresh process has them: one case of a test
// program must not start from what another left in them. The game itself goes with
// SimTest's TearDown. The compass history is read at its first use: a case reads it with
// Load.
inline void ForgetEarlierCases()
{
    for (void (*reset)() : ScreenResets())
        reset(); // the pop-ups point into the achievements renewed below
    Renew(SIM_GetAchievements());
    Renew(SIM_GetStatistics()); // the play-time clock starts again
    SIM_GetCompass()->Clear();
    SIM_GetCompassProgress()->Clear();
    Renew(SIM_GetMissions());
    SIM_GetFinanceManager()->Initialise();        // its rating thresholds stay, read once per process
    Renew(SIM_GetSimConfig());                    // read again at the case's first query
    Renew(SIM_GetScript());                       // commands a case registered
    SIM_RecordNames::ForgetReports();             // each data record left out is reported once a run
    SIM_GetNeuralFactory()->RefusedFiles.clear(); // and each file that met the full pool
}

class SimTest : public LoggedTest
{
protected:
    void SetUp() override
    {
        ForgetEarlierCases(); // before the case's logs start: what that reads is not the case's
        LoggedTest::SetUp();
        APP_GetEnvironment()->SetUserFolder(User.Path());
    }

    void TearDown() override
    {
        // As leaving a game does: the screen goes while its neurons exist, then the simulation.
        SIM_GetGameplay()->Release();
        // As a manager does at release: its neurons go while no destructor touches an effect.
        SIM_Neuron::BIgnoreAll = true;
        Owned.clear();
        SIM_Neuron::BIgnoreAll = false;
        if (ModsBefore) APP_GetModSupport()->ModPaths = *ModsBefore;
    }

    // Runs the case on the data set alone; TearDown puts the installed mods back.
    void ClearMods()
    {
        if (!ModsBefore) ModsBefore = APP_GetModSupport()->ModPaths;
        APP_GetModSupport()->ModPaths.clear();
    }

    // What the customise screen does once the player has picked the mission: it becomes current
    // with its own options, term length, term limit and apathy. Null when no mission has the name.
    static SIM_Mission* PickMission(const std::string& name)
    {
        SIM_Mission* mission = SIM_GetMissions()->GetByName(name);
        if (!mission) return nullptr;
        SIM_GetMissions()->SetCurrent(mission);
        SIM_MissionOptions* options = SIM_GetMissionOptions();
        options->Initialise(mission);
        options->termlength = mission->term_length;
        options->termlimit = mission->max_terms;
        options->apathy = mission->apathy;
        return mission;
    }

    // A neuron the simulation recalculates, owned by the test.
    SIM_Neuron* AddNeuron(const std::string& name, float value = 0.0f, int type = NEURON_PLAIN,
                          bool active = true)
    {
        SIM_Neuron* neuron = Own(new SIM_Neuron);
        neuron->Name = name;
        neuron->Value = value;
        neuron->Type = type;
        neuron->BActive = active;
        SIM_GetSimulation()->AddNeuron(neuron);
        return neuron;
    }

    template <class T> T* Own(T* neuron)
    {
        Owned.emplace_back(neuron);
        return neuron;
    }

    // A pooled effect host -> target with the equation.
    static SIM_NeuralEffect* Link(SIM_Neuron* host, SIM_Neuron* target, const char* equation,
                                  float input = 0.0f)
    {
        SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
        effect->Initialise(host, target, 1.0f, input);
        effect->SetFunction(equation);
        return effect;
    }

    bool BoxShown(const std::string& text) const
    {
        for (const PlatformUtils::MessageBoxRequest& box : Boxes.Boxes)
            if (box.Text.find(text) != std::string::npos) return true;
        return false;
    }

    BoxRecorder Boxes{1}; // "Dismiss"
    std::vector<std::unique_ptr<SIM_Neuron>> Owned;
    std::optional<std::vector<std::string>> ModsBefore; // set by ClearMods
};
// A case of the turn driver: a mission of its scratch folder is current (its flag
// "flag_test.dds"); TearDown lets a job still held end before the game goes. A case sets the
// screen the game is on in its own SetUp.
class TurnDriverTest : public SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Mission.path = Work / "mission/mission.txt";
        Mission.flag = "flag_test.dds";
        SIM_GetMissions()->PCurrent = &Mission;
    }
    void TearDown() override
    {
        SIM_GetThreadManager()->AbandonThread();
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    SIM_Gameplay* Gameplay = SIM_GetGameplay();
    SIM_Mission Mission;
};
} // namespace qvtest
