// Saved games of our own missions with their whole electorate: a save read back saves the same
// text, and a game whose every turn is saved and read back plays as one never reloaded.
#include "APP_Environment.h"
#include "GUtils.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "QVTestSupport.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class OurMissionsSavesTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Data.Ok);
        SimTest::SetUp();
        EnsureDirectoryExists(APP_GetEnvironment()->SaveGameFolder.c_str());
        ClearMods();
        SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); }; // 5 March 2015
        APP_GetOptions()->Set("OPTIONS_RANDOMSTART", 0.0f);
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        SIM_GetMissions()->LoadMissions();
    }
    void TearDown() override
    {
        SimTest::TearDown();
        SIM_SaveGame::PClock = nullptr;
        SIM_GetGameplay()->CurrentTurn = 0;
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // As the customise screen leaves it: the mission with its defaults.
    static bool Choose(const std::string& name)
    {
        SIM_Mission* mission = SIM_GetMissions()->GetByName(name);
        if (!mission) return false;
        SIM_MissionSetup::SetMission(mission);
        return true;
    }
    static void Play(int turns)
    {
        SIM_GetGameplay()->MultithreadNewGame();
        for (int i = 0; i < turns; ++i)
            SIM_GetGameplay()->MultithreadNextTurn();
    }
    static std::string Save(const std::string& name)
    {
        EXPECT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        return qvtest::ReadFile(APP_GetEnvironment()->SaveGameFolder + "/" + name + ".xml");
    }
    static bool Load(const std::string& name)
    {
        SIM_GetLoadGame()->Name = name;
        return SIM_GetLoadGame()->ProcessGameLoad();
    }
    // "" when the texts are equal, else the first line where they part (saves are megabytes).
    static std::string FirstDifference(const std::string& a, const std::string& b)
    {
        std::istringstream left(a), right(b);
        std::string l, r;
        for (int line = 1;; ++line)
        {
            const bool moreLeft = static_cast<bool>(std::getline(left, l));
            const bool moreRight = static_cast<bool>(std::getline(right, r));
            if (!moreLeft && !moreRight) return "";
            if (moreLeft != moreRight || l != r)
                return "line " + std::to_string(line) + ": \"" + l.substr(0, 160) + "\" against \"" +
                       r.substr(0, 160) + "\"";
        }
    }
    // How many voters are in another income group, or in it with another strength.
    static int IncomeGroupsMoved(const std::vector<std::string>& before)
    {
        int moved = 0;
        const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->Voters;
        for (std::size_t i = 0; i < voters.size() && i < before.size(); ++i)
            moved += IncomeGroups(voters[i]) != before[i];
        return moved;
    }
    // Not saved: the turnout of the next count reads it.
    static std::vector<float> Activism()
    {
        std::vector<float> shares;
        for (const SIM_Party* party : SIM_GetPartyManager()->Parties)
            shares.push_back(party->Activism);
        return shares;
    }
    static std::string IncomeGroups(SIM_Voter* voter)
    {
        const SIM_VoterManager* manager = SIM_GetVoterManager();
        std::string text;
        for (SIM_VoterType* group : {manager->PPoor, manager->PMiddleIncome, manager->PWealthy})
            text += std::to_string(voter->IsInGroup(group)) + ":" +
                    std::to_string(voter->GetMembership(group)) + ";";
        return text;
    }

    qvtest::InFolder Data{QV_SOURCE_DIR};
};

// A load used to work every voter's income group out again from the links' effects, which a
// turn computes at another point: about a voter in ten came back in another group or with
// another strength, and the next save differed.
TEST_F(OurMissionsSavesTest, AFreshGameOfEachMissionSavedLoadedAndSavedAgainGivesTheSameText)
{
    for (const char* mission : {"Calvera", "Norvalia", "Sarento"})
    {
        SCOPED_TRACE(mission);
        ASSERT_TRUE(Choose(mission));
        Play(0);
        std::vector<std::string> groups;
        for (SIM_Voter* voter : SIM_GetVoterManager()->Voters)
            groups.push_back(IncomeGroups(voter));
        const std::string first = Save("first");
        ASSERT_TRUE(Load("first"));
        EXPECT_EQ(IncomeGroupsMoved(groups), 0);
        EXPECT_EQ(FirstDifference(Save("second"), first), "");
    }
    EXPECT_EQ(ErrorLog(), "");
}

// Besides the income groups, a reload used to round every history to three decimals and every
// strength to six, put the cabinet's grudges last among their groups' inputs (a sum in another
// order ends a hair apart), and take draws of the C library's generator for the dilemmas'
// names, so the next minister or event was another, and count the parties' activists again
// from members the voters' turn had moved (the turnout of an election then differed). The save
// of either game holds the rest of what it keeps.
TEST_F(OurMissionsSavesTest, TurnsWithAutosaveEndWhereTheSameTurnsWithoutEnd)
{
    struct Case
    {
        const char* Mission;
        int Turns;
    };
    for (const Case& c : {Case{"Calvera", 3}, Case{"Sarento", 2}})
    {
        SCOPED_TRACE(c.Mission);
        ASSERT_TRUE(Choose(c.Mission));
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        Play(c.Turns);
        const std::string without = Save("without");
        const int drawWithout = std::rand();
        const std::vector<float> activismWithout = Activism();

        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
        Play(c.Turns);
        const std::string with = Save("with");
        const int drawWith = std::rand();

        EXPECT_EQ(FirstDifference(with, without), "");
        EXPECT_EQ(drawWith, drawWithout);
        EXPECT_EQ(Activism(), activismWithout);
    }
    EXPECT_EQ(ErrorLog(), "");
}

// Saves written before a grudge's place was kept still load: the grudges act last.
TEST_F(OurMissionsSavesTest, ASaveWithoutTheGrudgesPlacesLoadsAndPlaysOn)
{
    ASSERT_TRUE(Choose("Norvalia"));
    Play(1);
    std::string text = Save("placed");
    std::string old;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("<at>", 0) != 0) old += line + "\n";
    ASSERT_NE(old.size(), text.size());
    qvtest::WriteFile(APP_GetEnvironment()->SaveGameFolder + "/old.xml", old);
    ASSERT_TRUE(Load("old"));
    const std::size_t boxes = Boxes.Boxes.size();
    SIM_GetGameplay()->MultithreadNextTurn();
    EXPECT_EQ(Boxes.Boxes.size(), boxes);
    EXPECT_EQ(ErrorLog(), "");
}
} // namespace
