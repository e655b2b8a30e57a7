// Attacks: their files, viability, the choice of a turn, the outcome of each kind, and the
// spacing between attempts across the autosave's release and reload of the attack table.
#include "SIM_AttackManager.h"

#include "GRandom.h"
#include "QVHappenFixture.h"
#include "QVRecordingNotices.h"
#include "SIM_Attack.h"
#include "SIM_Changelog.h"
#include "SIM_ExtremistGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Statistics.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Above the minimum size of 3 that PlotB asks for, so size does not stand in the way unless a test
// lowers it.
constexpr int kMembers = 5;

// The fixture builds one voter group and one extremist group on top of it, then reads the attack
// files. Tests change the turn, the strength, the members or the mood of the base group and watch
// what the shared attack manager does.
class AttackTest : public qvtest::HappenTest
{
protected:
    void SetUp() override
    {
        HappenTest::SetUp();
        GRandom::Init(40000, 1);
        // The log is shared, and an attack with a prerequisite looks into it; a record left from
        // another test could make such an attack viable.
        SIM_GetChangelog()->Clear();
        Base = Own(new SIM_VoterType);
        Base->Name = "Socialist";
        // Not passed to Own, unlike the voter group: the pressure-group manager takes it over
        // below, and a second owner would delete it twice.
        Cell = new SIM_ExtremistGroup;
        Cell->Name = "Red Cell";
        Cell->PBaseGroup = Base;
        // Above the highest minimum in the files, 2.5, so strength excludes none of the plots at
        // the start.
        Cell->Strength = 3.0f;
        // Viability only counts members; these are never visited.
        Cell->Members.assign(kMembers, nullptr);
        // The group has to be registered before Open, which ties each attack to its group by name.
        // Otherwise the attacks of Red Cell would be left without a group, as Lost is.
        SIM_GetPressureGroups()->Groups.push_back(Cell);
        SIM_GetAttackManager()->Open();
    }
    void TearDown() override
    {
        // The members are null placeholders, so they are dropped before the teardown of the base
        // class can reach the group.
        Cell->Members.clear();
        SIM_GetAttackManager()->Close();
        HappenTest::TearDown();
    }

    // The pointer belongs to the current table. It has to be fetched again after Close and Open.
    static SIM_Attack* Attack(const char* name) { return SIM_GetAttackManager()->GetByName(name); }
    static void AtTurn(int turn) { SIM_GetGameplay()->CurrentTurn = turn; }
    // The turn of the manager; the attack attempted, or null.
    static SIM_Attack* Turn(int turn)
    {
        AtTurn(turn);
        // NextTurn returns nothing usable here, so the attempt is found by comparing LastTurn
        // before and after. An attack already marked with this same turn would not show up as a
        // change.
        std::vector<int> before;
        for (SIM_Attack* attack : SIM_GetAttackManager()->Attacks)
            before.push_back(attack->LastTurn);
        SIM_GetAttackManager()->NextTurn();
        // Comparing by index relies on NextTurn keeping the number and order of the attacks.
        for (size_t i = 0; i < before.size(); ++i)
            if (SIM_GetAttackManager()->Attacks[i]->LastTurn != before[i])
                return SIM_GetAttackManager()->Attacks[i];
        return nullptr;
    }
    static void SetSecurity(float value)
    {
        // The value is set straight on the neuron, without a recalculation that could overwrite
        // it.
        SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_SECURITY]->Value = value;
    }

    SIM_VoterType* Base = nullptr;
    SIM_ExtremistGroup* Cell = nullptr; // owned by the pressure-group manager
};

TEST_F(AttackTest, FilesAreReadInNameOrderFromTheBaseData)
{
    std::vector<std::string> names;
    for (SIM_Attack* attack : SIM_GetAttackManager()->Attacks)
        names.push_back(attack->Name);
    // The order matters beyond this test: a random pick among equal candidates follows it.
    EXPECT_EQ(names, (std::vector<std::string>{"Lost", "PlotA", "PlotB", "PlotC", "Shot", "SitIn"}));

    const SIM_Attack* plot = Attack("PlotB");
    EXPECT_EQ(plot->GUIName, "Power Cut");
    EXPECT_EQ(plot->PGroup, Cell);
    EXPECT_EQ(plot->Type, SIM_Attack::PLOT);
    EXPECT_FLOAT_EQ(plot->Cost, 0.5f);
    EXPECT_FLOAT_EQ(plot->MinStrength, 2.3f);
    EXPECT_EQ(plot->MinSize, 3);
    EXPECT_EQ(plot->SuccessText, "The lights went out.");
    EXPECT_EQ(plot->FailureText, "The plot was found.");
    EXPECT_EQ(plot->Sound, "bang");
    EXPECT_EQ(plot->ProtagonistTexture, "attacker_redcell.jpg");
    EXPECT_EQ(plot->LastTurn, 0);
    EXPECT_EQ(Attack("Shot")->Type, SIM_Attack::ASSASSINATION);
    EXPECT_EQ(Attack("SitIn")->Type, SIM_Attack::ACTION);
    EXPECT_EQ(Attack("PlotC")->Prerequisites, std::vector<std::string>{"PlotA"});

    // An unknown group is reported; an unknown type reads as a plot; the attack is never viable.
    EXPECT_EQ(ErrorCount("-- Could not find Pressure Group: Nobody"), 1);
    EXPECT_EQ(Attack("Lost")->Type, SIM_Attack::PLOT);
    // Turn 20 is late enough for the spacing rule, so being too early can't be what makes the
    // attack unviable.
    AtTurn(20);
    EXPECT_FALSE(Attack("Lost")->IsViable());
}

TEST_F(AttackTest, ViabilityRulesInOrder)
{
    // The first row sits on the allowed edge of all four rules for PlotB: turn 4, 3 members,
    // strength 2.3 and a base value just under 0.5. The other rows break one rule each, by the
    // smallest step in most of them, so a wrong comparison such as > for >= is caught.
    struct
    {
        const char* what;
        int turn, members;
        float strength, base;
        bool viable;
    } const cases[] = {
        {"viable", 4, 3, 2.3f, 0.49f, true},
        {"too early", 3, 5, 3.0f, 0.0f, false},
        {"too few members", 10, 2, 3.0f, 0.0f, false},
        {"too weak", 10, 5, 2.29f, 0.0f, false},
        {"base group content", 10, 5, 3.0f, 0.5f, false},
    };
    // Asking for viability is no attempt, so LastTurn stays 0 and one attack can serve all the
    // rows.
    SIM_Attack* plot = Attack("PlotB");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        AtTurn(c.turn);
        Cell->Members.assign(c.members, nullptr);
        Cell->Strength = c.strength;
        Base->Value = c.base;
        EXPECT_EQ(plot->IsViable(), c.viable);
    }
}

TEST_F(AttackTest, APrerequisitePlotCountsForTwelveTurns)
{
    // AddEvent stamps the record with the current turn, so the turn is set first.
    AtTurn(7);
    SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::ATTACK, "PlotA", Attack("PlotA"));
    SIM_Attack* follow = Attack("PlotC");

    // 19 - 7 = 12 turns still counts; at turn 20 the age is 13 and the prerequisite has lapsed.
    AtTurn(19);
    EXPECT_TRUE(follow->IsViable());
    AtTurn(20);
    EXPECT_FALSE(follow->IsViable());
}

TEST_F(AttackTest, TheHighestMinimumStrengthsAreTheCandidates)
{
    // PlotA and PlotC (2.5 each) beat PlotB (2.3) and the attacks of no minimum.
    bool seen[2] = {false, false};
    // Several seeds are tried so that both outcomes of the draw come up, which the last check
    // confirms.
    for (unsigned seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(seed);
        // Reading the table again sets LastTurn back to 0. Otherwise the attempt of the previous
        // seed would hold the same plot back.
        SIM_GetAttackManager()->Open();
        AtTurn(10);
        SIM_GetChangelog()->Clear();
        // PlotC needs a recent PlotA in the log; without this record PlotA would be the sole
        // candidate and no draw would be needed.
        SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::ATTACK, "PlotA", nullptr);
        std::srand(seed);
        // A rehearsal of the draw. Seeding again below makes the manager see the same number,
        // provided the choice among the candidates is its first use of the generator.
        const int pick = GRandom::RandomChoice(2);
        seen[pick] = true;
        std::srand(seed);
        SIM_Attack* tried = Turn(10);
        ASSERT_NE(tried, nullptr);
        // The candidates keep the table's order, so 0 is PlotA and 1 is PlotC.
        EXPECT_EQ(tried->Name, pick == 0 ? "PlotA" : "PlotC");
    }
    // Without this the loop could pass even if the draw always gave the same plot.
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(AttackTest, APlotSucceedsOpensTheReportAndIsLogged)
{
    AtTurn(9);
    SIM_Attack* plot = Attack("PlotB");
    // Triggered directly, which skips viability and the choice of the turn, so the outcome alone
    // is tested.
    plot->Trigger();

    EXPECT_EQ(plot->LastTurn, 9);
    // The strength of 3.0 less the plot's cost of 0.5.
    EXPECT_FLOAT_EQ(Cell->Strength, 2.5f);
    EXPECT_EQ(GrudgesOn("GDP").size(), 1u);
    EXPECT_EQ(qvtest::Notices().PlotReports, std::vector<SIM_Attack*>{plot}); // the window: app/APP_TurnRoad_test
    const SIM_ChangeEvent* record = SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::ATTACK);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "PlotB");
    EXPECT_EQ(record->turn, 9);
    // The attack itself is the object of the record, yet an attack record keeps no targets.
    EXPECT_TRUE(record->targets.empty());
}

TEST_F(AttackTest, AnActionOnlyCostsStrength)
{
    Attack("SitIn")->Trigger();

    // 3.0 less a cost of 0.75. The checks below make sure that none of the consequences of the
    // other kinds follow.
    EXPECT_FLOAT_EQ(Cell->Strength, 2.25f);
    EXPECT_TRUE(GrudgesOn("GDP").empty());
    EXPECT_TRUE(qvtest::Notices().PlotReports.empty());
    EXPECT_TRUE(qvtest::Notices().GameOvers.empty());
    EXPECT_TRUE(SIM_GetChangelog()->Events.empty());
}

TEST_F(AttackTest, AnAssassinationSucceedsWithItsChanceUnlessSecurityStopsIt)
{
    // Security lowers the chance in proportion but leaves a tenth of it: 0.5 * (1 - 0.2) = 0.4,
    // while full security turns 1.0 into 0.1 and not 0.
    struct
    {
        float chance, security, expected;
    } const cases[] = {{1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.1f}, {0.5f, 0.2f, 0.4f}, {0.0f, 0.0f, 0.0f}};
    // At a chance of 0.4 the spread of the measured rate is about 0.011, so the tolerance of 0.04
    // is more than three times that.
    constexpr int kTries = 2000;
    SIM_Attack* shot = Attack("Shot");
    // The statistic keeps counting across the cases, so each one is measured against the value
    // before it.
    float survivedBefore = SIM_GetStatistics()->GetStatistic("ASSASSINATIONS_SURVIVED");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.chance << " " << c.security);
        shot->SuccessChance = c.chance;
        SetSecurity(c.security);
        int successes = 0;
        for (int i = 0; i < kTries; ++i)
        {
            shot->Trigger();
            if (qvtest::Notices().BGameOver)
            {
                EXPECT_EQ(qvtest::Notices().GameOvers, std::vector<SIM_Attack*>{shot});
                ++successes;
                qvtest::Notices().Reset(); // the window closes
            }
        }
        EXPECT_NEAR(static_cast<float>(successes) / kTries, c.expected, 0.04f);
        const float survived = SIM_GetStatistics()->GetStatistic("ASSASSINATIONS_SURVIVED");
        // A try ends either in a game over or in one more survival. In the third case that is
        // about 800 successes and 1200 survivals.
        EXPECT_FLOAT_EQ(survived - survivedBefore, static_cast<float>(kTries - successes));
        survivedBefore = survived;
    }
    EXPECT_TRUE(qvtest::Notices().PlotReports.empty());
    // The counter reaches the file in the user's folder as well as memory.
    EXPECT_NE(qvtest::ReadFile(User / "stats.ini").find("ASSASSINATIONS_SURVIVED = "), std::string::npos);
}

TEST_F(AttackTest, TheSpacingSurvivesTheAutosaveReload)
{
    // At this strength PlotB (2.3) leads; PlotA and PlotC (2.5) are out of reach, and the
    // attacks without a minimum come after it.
    constexpr float kStrength = 2.4f;
    Cell->Strength = kStrength;
    // This first attempt sets LastTurn to 10, and the loop measures the spacing from there.
    ASSERT_EQ(Turn(10), Attack("PlotB"));

    for (int turn = 11; turn <= 14; ++turn)
    {
        SCOPED_TRACE(turn);
        // The autosave's reload: the table is released and read again, the file knowing nothing
        // of the last attempt.
        SIM_GetAttackManager()->Close();
        SIM_GetAttackManager()->Open();
        // The restore comes after Open, since it writes into the attacks just read; the manager
        // keeps the turns while the table is gone.
        SIM_GetAttackManager()->RestoreLastTurns();
        SIM_Attack* plot = Attack("PlotB");
        EXPECT_EQ(plot->LastTurn, 10);
        // Attempts cost strength, so it is put back. Otherwise PlotB could be refused for
        // weakness, which would hide the spacing rule.
        Cell->Strength = kStrength;
        // The gap is 1 to 3 turns at turns 11 to 13, when PlotB must not be tried, and 4 at turn
        // 14, when it must. Another attack may be tried in between.
        EXPECT_EQ(Turn(turn) == plot, turn == 14);
    }

    // A reload without the restore (a new game, another save) starts from the file.
    SIM_GetAttackManager()->Close();
    SIM_GetAttackManager()->Open();
    EXPECT_EQ(Attack("PlotB")->LastTurn, 0);
}
} // namespace
