// A test fixture for the neural model: a temporary user folder, recorded boxes, neurons owned by
// the test, and a released simulation afterwards.
#pragma once

#include "QVLogCapture.h"
#include "QVPlatformHooks.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"
#include "app_game.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvtest
{
class SimTest : public LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        GetGame()->SetUserFolder(User.Path());
    }

    void TearDown() override
    {
        // As a manager does at release: its neurons go while no destructor touches an effect.
        SIM_Neuron::BIgnoreAll = true;
        Owned.clear();
        SIM_GetSimulation()->Release();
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
} // namespace qvtest
