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
    static void NewGame() { SIM_GetGameplay()->MultithreadNewGame(); }
    static void NextTurns(int turns)
    {
        for (int i = 0; i < turns; ++i)
            SIM_GetGameplay()->MultithreadNextTurn();
    }
    static std::string Replace(std::string text, const std::string& what, const std::string& with)
    {
        const std::size_t at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        if (at != std::string::npos) text.replace(at, what.size(), with);
        return text;
    }

    qvtest::InFolder Folder{QV_SOURCE_DIR};
};

// Every neuron's value is a number, and the turn counter can go on counting.
bool PlaysClean()
{
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->AllNeurons)
        if (!std::isfinite(neuron->Value)) return false;
    return SIM_GetGameplay()->CurrentTurn >= 0 && SIM_GetGameplay()->CurrentTurn < 1000;
}

TEST_F(DamagedSaveTest, EachDamagedCopyIsRefusedWithOneMessageOrLoadedWithOneBoxPerKindAndPlaysClean)
{
    NewGame();
    NextTurns(2);
    const std::string good = Save("good");
    const std::string renamedGroup = Replace(good, "<hashes>_All_,0,Poor,", "<hashes>_All_,0,Poorest,");
    const std::string renamedParty =
        Replace(good, "<guiname>Heritage Party</guiname>", "<guiname>Heritage League</guiname>");
    std::string emptiedTable = good;
    {
        const std::size_t from = good.find("<hashes>") + 8;
        emptiedTable.erase(from, good.find("</hashes>") - from);
    }
    std::string emptyPortrait = good;
    {
        const std::size_t from = good.find("<portrait>") + 10;
        emptyPortrait.erase(from, good.find("</portrait>", from) - from);
    }
    std::string copiedGrudge = good;
    {
        const std::size_t from = good.find("<grudge>");
        const std::string grudge = good.substr(from, good.find("</grudge>\n", from) + 10 - from);
        std::string copies;
        for (int i = 0; i < 2000; ++i)
            copies += grudge;
        copiedGrudge.insert(from, copies);
    }
    std::string noElection = good;
    {
        const std::size_t from = good.find("<election>");
        noElection.erase(from, good.find("</election>\n") + 12 - from);
    }

    struct Case
    {
        const char* Name;
        std::string Text;
        bool Loads;    // false: refused, the running game left as it was
        int MostBoxes; // a refused file shows exactly one
    };
    const Case cases[] = {
        {"a voter group renamed in the name table", renamedGroup, true, 1},
        {"a party renamed", renamedParty, true, 1},
        {"the name table emptied", emptiedTable, true, 1},
        {"a trailing blank in the mission's name",
         Replace(good, "<name>Sarento</name>", "<name>Sarento </name>"), true, 0},
        {"nan in a number", Replace(good, "<years>", "<years>nan"), true, 1},
        {"a change of type 999",
         Replace(good, "<changelog>\n",
                 "<changelog>\n<ev>\n<data>1,999,IncomeTax</data>\n<targets></targets>\n</ev>\n"),
         true, 1},
        {"a minister's portrait emptied", emptyPortrait, true, 1},
        {"a minister's grudge copied 2000 times", copiedGrudge, true, 1},
        {"a turn counter of 2147483647", Replace(good, "<currentturn>2<", "<currentturn>2147483647<"), true,
         1},
        {"the election section deleted", noElection, false, 1},
        {"cut at 10%", good.substr(0, good.size() / 10), false, 1},
        {"cut at 90%", good.substr(0, good.size() * 9 / 10), false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Load("good"));
        const std::string before = Save("before");
        qvtest::WriteFile(SavePath("damaged"), c.Text);
        const std::size_t boxes = Boxes.Boxes.size();
        EXPECT_EQ(Load("damaged"), c.Loads);
        if (!c.Loads)
        {
            EXPECT_EQ(Boxes.Boxes.size(), boxes + 1);
            EXPECT_EQ(Save("after"), before);
            continue;
        }
        EXPECT_LE(Boxes.Boxes.size(), boxes + c.MostBoxes);
        for (std::size_t i = boxes; i < Boxes.Boxes.size(); ++i)
            EXPECT_NE(Boxes.Boxes[i].Text.find("The saved game [damaged]"), std::string::npos);
        const std::size_t loaded = Boxes.Boxes.size();
        const std::size_t logged = ErrorLog().size();
        NextTurns(1);
        EXPECT_TRUE(PlaysClean());
        const std::string after = Save("after");
        EXPECT_TRUE(Load("after"));
        NextTurns(1);
        EXPECT_TRUE(PlaysClean());
        EXPECT_EQ(Boxes.Boxes.size(), loaded);
        EXPECT_EQ(ErrorLog().size(), logged) << ErrorLog().substr(logged, 2000);
    }
}
} // namespace
