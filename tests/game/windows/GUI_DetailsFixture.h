// The fixture of the details windows' tests without a display: neurons and effects owned by the
// case, a screen size, the interface sounds logged, and every window gone before the neurons go.
#pragma once

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_FeatureManager.h"
#include "GUI_PolicyDetails.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowManager.h"
#include "QVSimFixture.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"

#include <string>
#include <vector>

namespace detailstest
{
class DetailsTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Screen(1024, 768);
        GUI_Sounds::SetPlayHook([this](const std::string& name, float volume)
                                { Sounds.push_back(name + "@" + std::to_string(volume).substr(0, 4)); });
        Mouse(-100, -100);
    }
    void TearDown() override
    {
        GUI_SimValueDetails::Close(0);
        GUI_SituationDetails::Close(0);
        GUI_WindowManager* wm = GUI_GetWindowManager();
        wm->CloseAll();
        while (!wm->FullScreenWindows.empty())
            delete wm->FullScreenWindows.back();
        wm->ModalWindows.clear();
        wm->DeathList.clear();
        GUI_PolicyDetails::PTheWindow = nullptr;
        GUI_PolicyDetails::BRefuseClose = false;
        GUI_GetTransition()->BSuppressNew = false;
        GUI_Sounds::SetPlayHook(nullptr);
        GUI_GetFeatureManager()->ClearAllowedButtons();
        GUI_GetTutorial()->PendingNotificationName.clear();
        SIM_GetSimValueManager()->Values.clear();
        SimTest::TearDown();
    }

    static void Screen(int width, int height)
    {
        GEngine::GetEngine()->CurrentMode.Width = width;
        GEngine::GetEngine()->CurrentMode.Height = height;
    }
    static void Mouse(float x, float y)
    {
        GetInput()->MouseX = x;
        GetInput()->MouseY = y;
        GetInput()->BMouseClaimed = false;
    }

    // A statistic the statistics' list knows, so the details dispatcher opens it.
    SIM_SimValue* AddStatistic(const std::string& name, float min = 0, float max = 1)
    {
        SIM_SimValue* stat = Own(new SIM_SimValue);
        stat->Name = name;
        stat->GUIName = name + " shown";
        stat->Type = NEURON_SIMVALUE;
        stat->BActive = true;
        stat->Min = min;
        stat->Max = max;
        SIM_GetSimValueManager()->Values.push_back(stat);
        return stat;
    }
    SIM_Situation* AddSituation(const std::string& name, float min = 0, float max = 1)
    {
        SIM_Situation* situation = Own(new SIM_Situation);
        situation->Name = name;
        situation->GUIName = name + " shown";
        situation->Type = NEURON_SITUATION;
        situation->BActive = true;
        situation->Min = min;
        situation->Max = max;
        return situation;
    }
    // An effect host -> target whose current effect is `current`; its equation "0+(k*x)" at the
    // host's input x gives the final effect.
    static SIM_NeuralEffect* Effect(SIM_Neuron* host, SIM_Neuron* target, float current, float k = 0,
                                    float x = 1)
    {
        const std::string equation = "0+(" + std::to_string(k) + "*x)";
        SIM_NeuralEffect* effect = Link(host, target, equation.c_str(), x);
        effect->CurrentEffect = current;
        return effect;
    }

    std::vector<std::string> Sounds;
};
} // namespace detailstest
