// A test fixture for the country model: the working folder at the country data set, its tuning
// constants, a mission of its own as the current one, normal difficulty, no mods and the
// simulation's global neurons.
#pragma once

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "QVTestSupport.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Simulation.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest
{
class CountryTest : public SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
        ClearMods();
        Mission.name = "Testland";
        Mission.min_gdp = 1000.0f;
        Mission.max_gdp = 3000.0f;
        Mission.wealth_mod = 1.0f;
        SIM_GetMissions()->PCurrent = &Mission;
        SIM_GetMissionOptions()->difficulty = 0.5f;
        SIM_GetSimulation()->InitialiseGlobals();
    }
    void TearDown() override
    {
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    SIM_Neuron* Global(int slot) { return SIM_GetSimulation()->PGlobals[slot]; }
    // An assertion with that text was reported (its box shows only a general message).
    bool Asserted(const std::string& text) { return ErrorLog().find("-- " + text) != std::string::npos; }

    InFolder Folder{FixturePath("country")};
    SIM_Mission Mission;
};
} // namespace qvtest
