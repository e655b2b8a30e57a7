// A test fixture for scripts and happenings: the working folder at the happenings data set, a
// current mission, no mods, the global neurons and two plain neurons that scripts aim at.
#pragma once

#include "QVInFolder.h"
#include "QVRecordingNotices.h"
#include "QVSimFixture.h"
#include "QVTestSupport.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionManager.h"
#include "SIM_Simulation.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest
{
// Forgets the windows a happening asked for and drops the issues it raised, before the
// simulation that they point into is released.
inline void CloseHappenings()
{
    Notices().Reset();
    SIM_GetIssueManager()->Release();
}

class HappenTest : public SimTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.Ok);
        SimTest::SetUp();
        ClearMods();
        Mission.name = "Testland";
        Mission.currency = "$";
        Mission.wealth_mod = 1.0f;
        SIM_GetMissions()->PCurrent = &Mission;
        SIM_GetSimulation()->InitialiseGlobals();
        SIM_GetGameplay()->CurrentTurn = 0;
        GDP = AddNeuron("GDP");
        Unrest = AddNeuron("Unrest");
    }
    void TearDown() override
    {
        CloseHappenings();
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // The grudges acting on the neuron, in the order of creation.
    static std::vector<SIM_Grudge*> GrudgesOn(const std::string& target)
    {
        std::vector<SIM_Grudge*> found;
        for (SIM_Grudge* grudge : SIM_GetGrudgeManager()->Grudges)
            if (grudge->Target == target) found.push_back(grudge);
        return found;
    }

    InFolder Folder{FixturePath("happen")};
    SIM_Mission Mission;
    SIM_Neuron* GDP = nullptr;
    SIM_Neuron* Unrest = nullptr;
};
} // namespace qvtest
