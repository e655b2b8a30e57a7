// A test fixture for the electorate: the working folder on the electorate fixture data, a
// mission with a names file, game settings as the customise screen sets them, and a new
// game and turns run as the turn driver's jobs do.
#pragma once

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "QVTestSupport.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"

#include <gtest/gtest.h>

namespace qvtest
{
class ElectorateTest : public SimTest
{
protected:
    static constexpr int kTermLength = 16; // turns
    static constexpr int kTermLimit = 2;
    static constexpr float kApathy = 0.4f;

    void SetUp() override
    {
        ASSERT_TRUE(Folder.Ok);
        SimTest::SetUp();
        Mission.Load(FixturePath("electorate/mission/mission.txt"));
        SIM_GetMissions()->PCurrent = &Mission;
        // As the customise screen does: the mission's options, then the player's choices.
        SIM_MissionOptions* options = SIM_GetMissionOptions();
        options->Initialise(&Mission);
        options->termlength = kTermLength;
        options->termlimit = kTermLimit;
        options->apathy = kApathy;
        options->PlayerPartyName = "Forward Party";
        options->OppositionPartyName = "Heritage Party";
    }

    void TearDown() override
    {
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    static void NewGame() { SIM_GetGameplay()->MultithreadNewGame(); }
    static void NextTurn() { SIM_GetGameplay()->MultithreadNextTurn(); }

    // The tuning constants and tables are read relative to the working folder, from the first
    // query on: the folder is entered when the fixture is built, before any member asks.
    InFolder Folder{FixturePath("electorate")};
    SIM_Mission Mission;
};
} // namespace qvtest
