// A test fixture for the cabinet: the working folder on the cabinet data set (five departments,
// ten voter groups, the resignation event, the firing script, names and texts), a mission with a
// term of 16 turns, seeded random tables, and the simulation released afterwards.
#pragma once

#include "GRandom.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "QVTestSupport.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qvtest
{
class CabinetTest : public SimTest
{
protected:
    static constexpr int kTermLength = 16; // turns
    static constexpr int kDepartments = 5; // rows of the fixture's policygroups.csv

    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
        ClearMods();
        Mission.name = "Cabinetland";
        Mission.term_length = kTermLength;
        Mission.population = 1000.0f;
        Mission.currency = "$";
        SIM_GetMissions()->PCurrent = &Mission;
        SIM_GetMissionOptions()->difficulty = 0.5f;
        SIM_GetGameplay()->CurrentTurn = 0;
        GRandom::Init(40000, 1);
        std::srand(1);
        SIM_GetSimulation()->InitialiseGlobals();
        SIM_GetNames()->LoadNames("data/names.txt");
        SIM_GetVoterManager()->LoadTypes();
        SIM_GetPolicyGroupManager()->Initialise();
        SIM_GetEventManager()->Initialise();
    }

    void TearDown() override
    {
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
        SIM_GetGameplay()->CurrentTurn = 0;
    }

    static SIM_VoterType* Group(const std::string& name)
    {
        return SIM_GetVoterManager()->GetVoterTypeByName(name);
    }
    static SIM_PolicyGroup* Department(const std::string& name)
    {
        return SIM_GetPolicyGroupManager()->GetGroupByName(name);
    }
    static std::vector<SIM_Minister*> Pool()
    {
        const std::list<SIM_Minister*>& list = SIM_GetMinisters()->Ministers;
        return std::vector<SIM_Minister*>(list.begin(), list.end());
    }
    static std::vector<SIM_Minister*> InCabinet()
    {
        std::vector<SIM_Minister*> out;
        for (SIM_Minister* m : SIM_GetMinisters()->Ministers)
            if (m->PCurrentJob) out.push_back(m);
        return out;
    }
    // A new minister of the pool, as the pool makes them.
    static SIM_Minister* NewMinister()
    {
        SIM_Minister* minister = new SIM_Minister;
        minister->Initialise();
        return minister;
    }
    // Puts the minister in the post, as the initial cabinet and the hiring screen do.
    static void Appoint(SIM_Minister* minister, SIM_PolicyGroup* department)
    {
        department->SetMinister(minister);
        minister->SetCurrentJob(department);
    }
    static std::vector<SIM_Grudge*> GrudgesNamed(const std::string& name)
    {
        std::vector<SIM_Grudge*> out;
        for (SIM_Grudge* g : SIM_GetGrudgeManager()->Grudges)
            if (g->Name == name) out.push_back(g);
        return out;
    }

    InFolder Folder{FixturePath("cabinet")};
    SIM_Mission Mission;
};
} // namespace qvtest
