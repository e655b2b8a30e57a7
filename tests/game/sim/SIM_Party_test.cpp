// Parties: the two parties of a game, membership status, activists and activism, and the
// invented past of a new game.
#include "SIM_Party.h"

#include "GRandom.h"
#include "QVElectorateFixture.h"
#include "SIM_PartyManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class PartyTest : public qvtest::ElectorateTest
{
protected:
    // A voter of the given approval and innate turnout.
    static SIM_Voter* MakeVoter(float approval, float innateVoteChance = 0.9f)
    {
        SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
        // Approval runs from 0 to 1 and the voter's value from -1 to 1, so an approval of 0.7
        // becomes 0.4 and 0.5 becomes 0.
        voter->Value = approval * 2.0f - 1.0f;
        voter->InnateVoteChance = innateVoteChance;
        return voter;
    }

    // The one global manager, not a copy: a test that initialises it works on the parties the rest
    // of the simulation sees.
    SIM_PartyManager* Parties = SIM_GetPartyManager();
};

TEST_F(PartyTest, ANewGameHasTheOppositionFirstAndThePlayersPartyNamedFromTheSettings)
{
    Parties->Initialise();
    ASSERT_EQ(Parties->Parties.size(), 2u);
    // The order in the list is fixed, opposition first, and the two named pointers refer to the
    // same objects as the list.
    EXPECT_EQ(Parties->Parties[0], Parties->POppositionParty);
    EXPECT_EQ(Parties->Parties[1], Parties->PPlayerParty);
    EXPECT_EQ(Parties->PPlayerParty->PartyType, SIM_Party::PARTY_PLAYER);
    EXPECT_EQ(Parties->GetParty("Forward Party"), Parties->PPlayerParty);
    EXPECT_EQ(Parties->GetParty("Heritage Party"), Parties->POppositionParty);
    // Party names are compared with case, and an unknown name gives null.
    EXPECT_EQ(Parties->GetParty("forward party"), nullptr);
    // Releasing has to clear the pointers along with the list, or they would still point at the
    // released parties.
    Parties->Release();
    EXPECT_TRUE(Parties->Parties.empty());
    EXPECT_EQ(Parties->PPlayerParty, nullptr);
}

TEST_F(PartyTest, StatusFollowsTheMemberCountFromTurnToTurn)
{
    SIM_Party party;
    SIM_Voter* a = MakeVoter(0.5f);
    SIM_Voter* b = MakeVoter(0.5f);
    party.AddVoter(a);
    party.AddVoter(b);
    // A turn compares the member count with that of the turn before, which is 0 for a new party: 0
    // to 2 grew, 2 to 2 is unchanged, and 2 to 1 after the removal shrank.
    party.NextTurn();
    EXPECT_EQ(party.Status, SIM_Party::STATUS_GREW);
    party.NextTurn();
    EXPECT_EQ(party.Status, SIM_Party::STATUS_UNCHANGED);
    party.RemoveVoter(a);
    party.NextTurn();
    EXPECT_EQ(party.Status, SIM_Party::STATUS_SHRANK);
    EXPECT_EQ(party.MembersLastTurn, 1);
    // The membership neuron's base is the party's share of the whole voter pool, not the bare
    // count.
    EXPECT_FLOAT_EQ(party.PMembership->Base, 1.0f / kVoterPoolSize);
    // The newest count comes first. Three turns have run, so the fourth entry is still 0.
    EXPECT_EQ(party.MemberHistory[0], 1);
    EXPECT_EQ(party.MemberHistory[1], 2);
    EXPECT_EQ(party.MemberHistory[2], 2);
    EXPECT_EQ(party.MemberHistory[3], 0);
}

TEST_F(PartyTest, ActivistsAreKeenMembersInTheirPartysMood)
{
    // Fixture: happiness threshold 0.7, innate minimum 0.6.
    struct Case
    {
        int Type;
        float Approval;
        float Innate;
        bool Activist;
    };
    // The bounds differ: approval may equal the threshold, but the innate chance must exceed its
    // minimum. For the opposition the test is mirrored, 1 - 0.7 = 0.3, so the voter who makes a
    // keen activist for the player is none for the opposition.
    const Case cases[] = {
        {SIM_Party::PARTY_PLAYER, 0.7f, 0.9f, true}, // exactly at the threshold
        {SIM_Party::PARTY_PLAYER, 0.69f, 0.9f, false},
        {SIM_Party::PARTY_PLAYER, 0.9f, 0.6f, false},    // innate chance must be above the minimum
        {SIM_Party::PARTY_OPPOSITION, 0.3f, 0.9f, true}, // the opposition's activists are unhappy
        {SIM_Party::PARTY_OPPOSITION, 0.9f, 0.9f, false},
    };
    for (const Case& c : cases)
    {
        // A new party for each case keeps the earlier voters out of the count.
        SIM_Party party;
        party.PartyType = c.Type;
        party.AddVoter(MakeVoter(c.Approval, c.Innate));
        party.CalculateActivists();
        EXPECT_EQ(party.Activists, c.Activist ? 1 : 0) << c.Type << " " << c.Approval << " " << c.Innate;
    }
}

TEST_F(PartyTest, ActivismIsTheScaledShareOfActivistsCappedAtOne)
{
    // Fixture multiplier 5: 200 activists of 2000 voters give 0.5, 500 give the cap.
    SIM_Party party;
    party.PartyType = SIM_Party::PARTY_PLAYER;
    for (int i = 0; i < 200; ++i)
        party.AddVoter(MakeVoter(0.9f));
    party.CalculateActivists();
    EXPECT_FLOAT_EQ(party.Activism, 0.5f);
    for (int i = 0; i < 300; ++i)
        party.AddVoter(MakeVoter(0.9f));
    // Activists are counted afresh from the members on each call: 500 here, not 200 + 500. The
    // share is 500 / 2000 * 5 = 1.25, cut to 1.
    party.CalculateActivists();
    EXPECT_EQ(party.Activists, 500);
    EXPECT_FLOAT_EQ(party.Activism, 1.0f);
}

TEST_F(PartyTest, TheInventedPastLiesWithinTenPercentOfToday)
{
    GRandom::Init(40000, 1);
    SIM_Party party;
    party.PartyType = SIM_Party::PARTY_PLAYER;
    for (int i = 0; i < 300; ++i)
        party.AddVoter(MakeVoter(0.9f));
    // This has to run before the past is invented, because the activist history is built around
    // the present count. All 300 voters pass both limits, so members and activists share the
    // bounds of 270 and 330.
    party.CalculateActivists();
    party.BackprojectHistory();
    // Entry 0 is the present and stays exact; only the entries after it are varied.
    EXPECT_EQ(party.MemberHistory[0], 300);
    EXPECT_EQ(party.ActivistHistory[0], 300);
    bool varied = false;
    for (int i = 1; i < kPartyHistory; ++i)
    {
        EXPECT_GE(party.MemberHistory[i], 270) << i;
        EXPECT_LE(party.MemberHistory[i], 330) << i;
        EXPECT_GE(party.ActivistHistory[i], 270) << i;
        EXPECT_LE(party.ActivistHistory[i], 330) << i;
        // Guards against a past that merely repeats today's count, which the bounds alone would
        // accept.
        varied = varied || party.MemberHistory[i] != 300;
    }
    EXPECT_TRUE(varied);
}

TEST_F(PartyTest, ANewGamePreJoinsVotersToParties)
{
    NewGame();
    const SIM_Party* opposition = Parties->POppositionParty;
    const SIM_Party* player = Parties->PPlayerParty;
    EXPECT_GT(opposition->Members.size(), 0u); // the unhappy young lean to the opposition
    // Membership is kept on both sides, in the party's list and in the voter's pointer, and the
    // two must agree.
    for (const SIM_Party* party : {opposition, player})
        for (const SIM_Voter* voter : party->Members)
            EXPECT_EQ(voter->PParty, party);
    // Parties count before the voters' turn, so each status reports the previous turn's change.
    const int before = static_cast<int>(opposition->Members.size());
    NextTurn();
    EXPECT_EQ(opposition->MembersLastTurn, before);
    EXPECT_EQ(opposition->Status, SIM_Party::STATUS_GREW); // from nothing before the first turn
    const int after = static_cast<int>(opposition->Members.size());
    NextTurn();
    // How voters move in the first turn is not fixed here, so the expected status is worked out
    // from the two counts.
    const int expected = after > before   ? SIM_Party::STATUS_GREW
                         : after < before ? SIM_Party::STATUS_SHRANK
                                          : SIM_Party::STATUS_UNCHANGED;
    EXPECT_EQ(opposition->Status, expected);
    EXPECT_EQ(opposition->MemberHistory[0], after);
    EXPECT_EQ(opposition->MemberHistory[1], before);
}
} // namespace
