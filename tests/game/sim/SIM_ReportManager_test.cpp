// Tests of the end-of-turn report: the order of its summaries and the thresholds that choose
// and word each one.
#include "QVCabinetFixture.h"

#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_ReportManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Generates end-of-turn reports from hand-set game state and checks which summaries appear, in
// what order and with what wording. SetUp swaps in two bare parties and sets values quiet enough
// that the optional summaries stay away; a test then changes the one input it is about. ItemText
// builds a fresh report on each call and returns the text of the wanted item, so inputs must be
// set before it is called. The static helpers write straight into the global managers, which the
// report reads.
class ReportTest : public qvtest::CabinetTest
{
protected:
    void SetUp() override
    {
        CabinetTest::SetUp();
        SIM_PartyManager* parties = SIM_GetPartyManager();
        // Release comes before the list is overwritten, because the old pointers cannot be reached
        // through the list afterwards.
        parties->Release();
        parties->Parties = {new SIM_Party, new SIM_Party};
        parties->POppositionParty = parties->Parties[0];
        parties->PPlayerParty = parties->Parties[1];
        // The election summary quotes this name, so it appears in the expected texts.
        parties->PPlayerParty->GUIName = "Forward Party";
        // A quiet country by default: every optional summary stays out.
        Economy(0.05f);
        SIM_FinanceManager* finance = SIM_GetFinanceManager();
        // The budget and polls summaries are part of even a quiet report, so these values do not
        // silence them; they only give a plain surplus and an average poll.
        finance->CreditRating = 0;
        finance->Balance = 50.0f;
        finance->Expenditure = 100.0f;
        SIM_GetPollsManager()->VoteRate = 0.5f;
        // With 16 of 16 turns left nothing of the term has been played, which keeps the election
        // summary out.
        Election(16, 16);
    }

    void TearDown() override
    {
        // The report's items are dropped first, while the state set up by the base fixture still
        // exists.
        SIM_GetReports()->Release();
        CabinetTest::TearDown();
    }

    static void Economy(float value)
    {
        SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_ECONOMY]->Value = value;
    }
    static void Election(int termLength, int turnsLeft)
    {
        SIM_GetElections()->TermLength = termLength;
        SIM_GetElections()->TurnsUntilElection = turnsLeft;
    }
    // Sets party sizes only. The entries are null pointers, so this suits code that counts members
    // but not code that looks at one.
    static void Members(int player, int opposition)
    {
        SIM_GetPartyManager()->PPlayerParty->Members.assign(static_cast<size_t>(player), nullptr);
        SIM_GetPartyManager()->POppositionParty->Members.assign(static_cast<size_t>(opposition), nullptr);
    }
    // Puts a new group into the manager's list, where it stays until ClearPressureGroups deletes
    // it. Its three texts combine the kind and the level, so a single string shows both which
    // group was chosen and which band its threat fell into. A type other than GROUP_EXTREMIST is
    // worded as protest.
    static SIM_PressureGroupBase* PressureGroup(int type, float threat)
    {
        SIM_PressureGroupBase* group = new SIM_PressureGroupBase;
        group->GroupType = type;
        group->Threat = threat;
        const std::string kind = type == SIM_PressureGroupBase::GROUP_EXTREMIST ? "extremist" : "protest";
        group->LowThreatReport = kind + " low";
        group->MediumThreatReport = kind + " medium";
        group->HighThreatReport = kind + " high";
        SIM_GetPressureGroups()->Groups.push_back(group);
        return group;
    }
    static void ClearPressureGroups()
    {
        // The groups are deleted before the list forgets them; a pointer returned by PressureGroup
        // is invalid from here on.
        for (SIM_PressureGroupBase* group : SIM_GetPressureGroups()->Groups)
            delete group;
        SIM_GetPressureGroups()->Groups.clear();
    }

    // The text of the item of that type in a fresh report, or "-" when there is none.
    static std::string ItemText(CReportableItem::ITEM_TYPE type)
    {
        // A new report replaces the old items, which is why the text is returned as a copy and not
        // as a reference into an item.
        SIM_GetReports()->GenerateReport();
        for (const CReportableItem* item : SIM_GetReports()->Items)
            if (item->Type == type) return item->Text;
        return "-";
    }
};

TEST_F(ReportTest, TheSummariesComeInTheirFixedOrderWithTheirTitles)
{
    // These three lines each bring in one optional summary: an economy outside the skip range, an
    // election with 4 of 16 turns left, and an extremist threat of 0.3.
    Economy(0.5f);
    Election(16, 4);
    PressureGroup(SIM_PressureGroupBase::GROUP_EXTREMIST, 0.3f);
    SIM_GetReports()->GenerateReport();
    std::vector<int> types;
    std::vector<std::string> titles;
    for (const CReportableItem* item : SIM_GetReports()->Items)
    {
        types.push_back(item->Type);
        titles.push_back(item->Title);
    }
    // The order is not that of the type numbers: security, type 2, comes after the election, type
    // 5.
    EXPECT_EQ(types, (std::vector<int>{1, 3, 4, 5, 2, 6}));
    EXPECT_EQ(titles, (std::vector<std::string>{"World Economy", "Budget", "Polls", "Election", "Security",
                                                "Cabinet"}));

    // A quiet turn keeps only the three summaries that are always there, and a new report
    // replaces the old one.
    Economy(0.05f);
    Election(16, 16);
    ClearPressureGroups();
    SIM_GetReports()->GenerateReport();
    types.clear();
    for (const CReportableItem* item : SIM_GetReports()->Items)
        types.push_back(item->Type);
    EXPECT_EQ(types, (std::vector<int>{3, 4, 6}));
    // Initialise empties the report without generating another.
    SIM_GetReports()->Initialise();
    EXPECT_TRUE(SIM_GetReports()->Items.empty());
}

TEST_F(ReportTest, TheWorldEconomyIsNewsOutsideTheSkipRangeAndAtItsMiddle)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // Values close to 0 are skipped, as 0.05 and -0.05 show, but exactly 0 is reported as steady.
    // The ends of the range, 0.1 and -0.1, count as outside it.
    const Case cases[] = {{0.0f, "steady"},  {0.05f, "-"},     {-0.05f, "-"},  {0.1f, "steady"},
                          {-0.1f, "steady"}, {-1.0f, "slump"}, {0.7f, "boom"}, {-0.5f, "weak"}};
    for (const Case& c : cases)
    {
        Economy(c.value);
        EXPECT_EQ(ItemText(CReportableItem::ITEM_ECONOMY), c.text) << c.value;
    }
}

TEST_F(ReportTest, TheBudgetReportsAPoorRatingOrTheSizeOfTheBalance)
{
    struct Case
    {
        int rating;
        float balance, expenditure;
        std::string text;
    };
    // A rating of 3 or 8 replaces the balance text altogether, even over a deficit of 50, while 0
    // and 2 leave the balance to be reported. Small means under 5% of expenditure: 4 of 100 is
    // small, 5 of 100 is not. A balance of 0 counts as a surplus, and a deficit is printed as a
    // positive amount. The amounts come from GetGUIAmount so that the test does not fix their
    // format.
    const std::vector<Case> cases = {
        {3, 50.0f, 100.0f, "rated BBB"},
        {8, -50.0f, 100.0f, "rated C"},
        {2, 0.0f, 100.0f, "small surplus " + Mission.GetGUIAmount(0.0f)},
        {2, 4.0f, 100.0f, "small surplus " + Mission.GetGUIAmount(4.0f)},
        {0, 5.0f, 100.0f, "surplus " + Mission.GetGUIAmount(5.0f)}, // 5% is not small
        {0, -4.0f, 100.0f, "small deficit " + Mission.GetGUIAmount(4.0f)},
        {0, -1500.0f, 100.0f, "deficit " + Mission.GetGUIAmount(1500.0f)},
        {0, 1.0f, 0.0f, "surplus " + Mission.GetGUIAmount(1.0f)}, // nothing spent: never small
    };
    for (const Case& c : cases)
    {
        SIM_FinanceManager* finance = SIM_GetFinanceManager();
        finance->CreditRating = c.rating;
        finance->Balance = c.balance;
        finance->Expenditure = c.expenditure;
        EXPECT_EQ(ItemText(CReportableItem::ITEM_BUDGET), c.text) << c.rating << " " << c.balance;
    }
}

TEST_F(ReportTest, ThePollsAreLowBelow45PercentAndHighAbove70)
{
    struct Case
    {
        float rate;
        const char* text;
    };
    // Both limits belong to the average band. The percentage is rounded, not cut off: 0.7051 is
    // 70.51% and prints as 71, while 0.4449 is 44.49% and prints as 44.
    const Case cases[] = {{0.4449f, "low 44%"},
                          {0.45f, "average 45%"},
                          {0.7f, "average 70%"},
                          {0.7051f, "high 71%"},
                          {0.0f, "low 0%"}};
    for (const Case& c : cases)
    {
        SIM_GetPollsManager()->VoteRate = c.rate;
        EXPECT_EQ(ItemText(CReportableItem::ITEM_POPULARITY), c.text) << c.rate;
    }
}

TEST_F(ReportTest, TheElectionIsNewsFromHalfTheTermAndComparesThePartiesByElevenMembers)
{
    struct Case
    {
        int turnsLeft, player, opposition;
        const char* text;
    };
    // In a term of 16, 9 turns left means 7 played, which is short of half; 8 left is enough. A
    // gap of 10 members is still similar and 11 makes one side bigger. The figure is the player's
    // membership with each member standing for a thousand, so 31 prints as 31,000.
    const Case cases[] = {
        {9, 20, 20, "-"},                                 // under half the term played
        {0, 20, 20, "-"},                                 // the election is this turn
        {8, 20, 30, "near Forward Party 20,000 similar"}, // 10 apart
        {8, 20, 31, "near Forward Party 20,000 opposition bigger"},
        {4, 31, 20, "near Forward Party 31,000 ours bigger"},
        {4, 30, 20, "near Forward Party 30,000 similar"},
        {4, 0, 0, "near Forward Party 0 similar"},
    };
    for (const Case& c : cases)
    {
        Election(16, c.turnsLeft);
        Members(c.player, c.opposition);
        EXPECT_EQ(ItemText(CReportableItem::ITEM_ELECTION), c.text) << c.turnsLeft << " " << c.player;
    }
}

TEST_F(ReportTest, SecurityReportsTheGravestGroupAboveTheThreshold)
{
    struct Case
    {
        float extremist, protest;
        const char* text;
    };
    // A threat must exceed 0.05 to be news; below 0.2 it is low, from 0.2 medium and from 0.4
    // high. In the row with 0.04 and 0.1 the extremists fall short of the threshold, so the
    // protest is reported after all.
    const Case cases[] = {
        {0.06f, 0.9f, "extremist low"}, // extremists always win over protest groups
        {0.3f, 0.0f, "extremist medium"}, {0.2f, 0.0f, "extremist medium"}, // 0.2 is not below 0.2
        {0.4f, 0.0f, "extremist high"},   {0.04f, 0.1f, "protest low"},
        {0.0f, 0.39f, "protest medium"},  {0.03f, 0.04f, "-"},
        {0.05f, 0.0f, "extremist low"}, // the float 0.05 lies just above the double 0.05
    };
    for (const Case& c : cases)
    {
        ClearPressureGroups();
        // The protest comes first in the table and a faint extremist group of 0.01 stands before
        // the real one, so picking simply the first group, or the first extremist, would give
        // wrong texts. The 0.01 is itself too low to be reported.
        PressureGroup(SIM_PressureGroupBase::GROUP_PROTEST, c.protest);
        PressureGroup(SIM_PressureGroupBase::GROUP_EXTREMIST, 0.01f);
        PressureGroup(SIM_PressureGroupBase::GROUP_EXTREMIST, c.extremist);
        EXPECT_EQ(ItemText(CReportableItem::ITEM_SECURITY), c.text) << c.extremist << " " << c.protest;
    }
    // Of equal threats the first group in the table is reported.
    ClearPressureGroups();
    // Both share one threat and one band, so only the replaced text tells them apart.
    PressureGroup(SIM_PressureGroupBase::GROUP_EXTREMIST, 0.3f)->MediumThreatReport = "first";
    PressureGroup(SIM_PressureGroupBase::GROUP_EXTREMIST, 0.3f)->MediumThreatReport = "second";
    EXPECT_EQ(ItemText(CReportableItem::ITEM_SECURITY), "first");
}

TEST_F(ReportTest, TheCabinetSummaryGradesLoyaltyAndEffectivenessAndWarnsOfAngerOnce)
{
    // Every post vacant: both figures are 0.
    EXPECT_EQ(ItemText(CReportableItem::ITEM_CABINET), "Loyalty mutinous. Effect weak.");

    // Fills the posts, so that there are ministers to grade.
    SIM_GetMinisters()->Initialise();
    for (SIM_Minister* m : InCabinet())
    {
        m->Loyalty = 0.9f;
        m->Experience = 1.0f;
        for (auto& entry : m->Suitabilities)
            entry.Suitability = 1.0f;
        // Effectiveness is a stored result of experience and suitability, so it must be worked out
        // again after they change.
        m->CalculateEffectiveness();
    }
    EXPECT_EQ(ItemText(CReportableItem::ITEM_CABINET), "Loyalty loyal. Effect strong.");
    // One disloyal minister is enough for the warning, while the overall loyalty grade stays where
    // it was.
    InCabinet().front()->Loyalty = 0.2f; // at the resignation threshold
    EXPECT_EQ(ItemText(CReportableItem::ITEM_CABINET), "Loyalty loyal. Effect strong. Angry.");
}
} // namespace
