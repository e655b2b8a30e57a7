// The polls: the vote rate over the voter list, its invented past and its history and peak.
#include "SIM_PollsManager.h"

#include "GRandom.h"
#include "QVElectorateFixture.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks the share of voters with a value above 0 and what the polls manager keeps of it over
// time. Voters are made by the factory and handed to the voter manager, from whose list the rate
// is counted; Initialise then invents a past around that rate, and NextTurn shifts the history and
// raises the peak if needed.
class PollsTest : public qvtest::ElectorateTest
{
protected:
    void SetUp() override
    {
        ElectorateTest::SetUp();
        // Initialise draws its invented past at random, so the source is set up first.
        GRandom::Init(40000, 1);
    }

    static SIM_Voter* AddVoter(float value)
    {
        SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
        voter->Value = value;
        SIM_GetVoterManager()->AddVoter(voter);
        return voter;
    }

    SIM_PollsManager* Polls = SIM_GetPollsManager();
};

TEST_F(PollsTest, TheVoteRateCountsVotersWhoWouldBackThePlayer)
{
    Polls->CalculateVoteRate();
    EXPECT_FLOAT_EQ(Polls->VoteRate, 0.0f); // no voters
    AddVoter(0.4f);
    AddVoter(0.0f); // indifferent: not counted by the polls
    AddVoter(-0.3f);
    SIM_Voter* last = AddVoter(0.9f);
    Polls->CalculateVoteRate();
    // Two of four: 0.4 and 0.9 count, 0 and -0.3 do not.
    EXPECT_FLOAT_EQ(Polls->VoteRate, 0.5f);

    Polls->Initialise();
    const float* begin = Polls->History;
    const float* end = Polls->History + kPollHistory;
    for (const float* entry = begin; entry != end; ++entry)
        EXPECT_NEAR(*entry, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(Polls->Peak, *std::max_element(begin, end));
    EXPECT_NE(*std::min_element(begin, end), *std::max_element(begin, end)); // a separate draw each

    // The last entry but one, because the shift moves it into the last place and drops the one
    // there.
    const float oldest = Polls->History[kPollHistory - 2];
    last->Value = -0.9f;
    const float peak = Polls->Peak;
    Polls->NextTurn();
    EXPECT_FLOAT_EQ(Polls->VoteRate, 0.25f);
    EXPECT_FLOAT_EQ(Polls->History[0], 0.25f);
    EXPECT_FLOAT_EQ(Polls->History[kPollHistory - 1], oldest);
    // A fall to one in four leaves the peak where it was.
    EXPECT_FLOAT_EQ(Polls->Peak, peak);
    for (SIM_Voter* voter : SIM_GetVoterManager()->Voters)
        voter->Value = 1.0f;
    Polls->NextTurn();
    EXPECT_FLOAT_EQ(Polls->Peak, 1.0f);
}
} // namespace
