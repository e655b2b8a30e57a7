// Damaged copies of a real save of our data, as a player who edits a save or a mod that renamed
// something makes them: each is refused with one clear message and the running game unchanged,
// or loaded with at most one box per kind of problem and a game that then plays clean.
#include "GUtils.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Neuron.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "app_game.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace
{
constexpr const char* kMission = "Sarento";

class DamagedSaveTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.Ok);
        SimTest::SetUp();
        EnsureDirectoryExists(GetGame()->SaveGameFolder.c_str());
        ClearMods();
        SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); };
        APP_GetOptions()->Set("OPTIONS_RANDOMSTART", 0.0f);
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        ASSERT_NE(PickMission(kMission), nullptr);
        SIM_MissionOptions* options = SIM_GetMissionOptions();
        options->PlayerPartyName = "Forward Party";
        options->OppositionPartyName = "Heritage Party";
    }
    void TearDown() override
    {
        SimTest::TearDown();
        SIM_SaveGame::PClock = nullptr;
        SIM_GetGameplay()->CurrentTurn = 0;
        SIM_GetMissions()->PCurrent = nullptr;
    }

    static std::string SavePath(const std::string& name)
    {
        return GetGame()->SaveGameFolder + "/" + name + ".xml";
    }
    static std::string Save(const std::string& name)
    {
        EXPECT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        return qvtest::ReadFile(SavePath(name));
    }
    static bool Load(const std::string& name)
    {
        SIM_GetLoadGame()->Name = name;
        return SIM_GetLoadGame()->ProcessGameLoad();
    }

    qvtest::InFolder Folder{QV_SOURCE_DIR};
};

TEST_F(DamagedSaveTest, Probe)
{
    SIM_GetGameplay()->MultithreadNewGame();
    for (int i = 0; i < 2; ++i)
        SIM_GetGameplay()->MultithreadNextTurn();
    const std::string good = Save("good");
    std::printf("size %zu boxes %zu\n", good.size(), Boxes.Boxes.size());
    qvtest::WriteFile("/tmp/save_good.xml", good);
    const std::size_t before = Boxes.Boxes.size();
    EXPECT_TRUE(Load("good"));
    std::printf("load boxes %zu\n", Boxes.Boxes.size() - before);
}
} // namespace
