// A test fixture for saved games: the working folder on the saved-games data set (a whole small
// country: tables, voter groups, pressure groups, one dilemma, one event, a mission with names), a
// user folder with its save folder, a fixed clock for the header's date, a small electorate, and a
// new game and turns run as the turn driver's jobs do.
#pragma once

#include "APP_Environment.h"
#include "GUtils.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "QVTestSupport.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_SaveGame.h"
#include "SIM_VoterManager.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <string>

namespace qvtest
{
class SavesTest : public SimTest
{
protected:
    static constexpr int kVoters = 40; // enough for every group to have members, small files

    void SetUp() override
    {
        ASSERT_TRUE(Folder.Ok);
        SimTest::SetUp();
        EnsureDirectoryExists(APP_GetEnvironment()->SaveGameFolder.c_str());
        ClearMods();
        SIM_SaveGame::PClock = FixedClock;
        APP_GetOptions()->Set("OPTIONS_RANDOMSTART", 0.0f);
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        SavedVoters = SIM_GetVoterManager()->NumVoters;
        SIM_GetVoterManager()->NumVoters = kVoters;
        // As the customise screen does: the mission's options, then the player's choices.
        ASSERT_NE(PickMission("Savesland"), nullptr);
        SIM_MissionOptions* options = SIM_GetMissionOptions();
        options->PlayerPartyName = "Forward Party";
        options->OppositionPartyName = "Heritage Party";
    }

    void TearDown() override
    {
        SimTest::TearDown();
        SIM_GetVoterManager()->NumVoters = SavedVoters;
        SIM_SaveGame::PClock = nullptr;
        SIM_GetGameplay()->CurrentTurn = 0;
    }

    // 5 March 2015, 09:07 UTC.
    static std::time_t FixedClock() { return 1425546420; }

    static void NewGame() { SIM_GetGameplay()->MultithreadNewGame(); }
    static void NextTurns(int turns)
    {
        for (int i = 0; i < turns; ++i)
            SIM_GetGameplay()->MultithreadNextTurn();
    }
    static std::string SavePath(const std::string& name)
    {
        return APP_GetEnvironment()->SaveGameFolder + "/" + name + ".xml";
    }
    // Saves the running game and gives the file's text.
    static std::string Save(const std::string& name)
    {
        EXPECT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        return ReadFile(SavePath(name));
    }
    static bool Load(const std::string& name)
    {
        SIM_GetLoadGame()->Name = name;
        return SIM_GetLoadGame()->ProcessGameLoad();
    }

    InFolder Folder{FixturePath("saves")};
    int SavedVoters = 0;
};
} // namespace qvtest
