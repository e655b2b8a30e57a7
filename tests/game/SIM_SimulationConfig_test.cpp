// Tuning constants: read once from "data/simconfig.txt", exact keys, 0 for anything missing.
#include "SIM_SimulationConfig.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>

namespace
{
// Runs the block with the working folder set to `folder`, as the game reads relative paths.
class InFolder
{
public:
    // An ASSERT macro returns from a void function and so cannot be used in a constructor; the
    // result is kept in Ok instead, which each test asserts before it queries a config.
    explicit InFolder(const std::string& folder)
    {
        // Given a null buffer, getcwd allocates one that the caller must free. On failure it
        // returns null, which free accepts as well.
        char* previous = getcwd(nullptr, 0);
        // If the old folder is unknown, "." makes the destructor's chdir stay where it is.
        Previous = previous ? previous : ".";
        free(previous);
        Ok = chdir(folder.c_str()) == 0;
    }
    // The working folder belongs to the whole process, so without this step later tests would
    // resolve relative paths from this test's folder. It also runs when an ASSERT ends the test
    // early. The cast and negation only silence the warning about an unused result.
    ~InFolder() { (void)!chdir(Previous.c_str()); }
    bool Ok;

private:
    std::string Previous;
};
} // namespace

TEST(SIM_SimulationConfig, ReadsTheConfigSectionByExactKey)
{
    InFolder folder(qvtest::FixturePath("services/simconfig"));
    ASSERT_TRUE(folder.Ok);
    SIM_SimulationConfig config;
    EXPECT_FALSE(config.BLoaded); // nothing is read before the first query
    // Mixed_Case gives 3 while MIXED_CASE gives 0, so a lookup that folded case would fail one of
    // the two.
    const std::pair<const char*, float> cases[] = {
        {"RATE", 0.25f},      {"NEGATIVE", -1.5f},  {"COUNT", 12.0f},
        {"Mixed_Case", 3.0f}, {"MIXED_CASE", 0.0f}, // case matters
        {"BARE", 0.0f},       {"OUTSIDE", 0.0f},    // another section's key
        {"ABSENT", 0.0f},
    };
    for (const auto& [key, value] : cases)
        EXPECT_FLOAT_EQ(config.Get(key), value) << key;
    EXPECT_TRUE(config.BLoaded);
    // Get returns 0 both for a missing key and for a stored 0, so only Has tells them apart.
    EXPECT_TRUE(config.Has("RATE"));
    EXPECT_FALSE(config.Has("rate"));
}

// The file changes on disk between two queries of one object, and the answers must still come from
// the first read: RATE stays 0.25 although the disk now says 0.75.
TEST(SIM_SimulationConfig, TheFileIsReadOnceOnTheFirstQuery)
{
    qvtest::TempDir root;
    ASSERT_TRUE(qvtest::WriteFile(root / "data/simconfig.txt", "[config]\nRATE = 0.25\n"));
    // Declared after root and so destroyed before it: the process leaves the temporary folder
    // before root's destructor runs.
    InFolder folder(root.Path());
    ASSERT_TRUE(folder.Ok);
    SIM_SimulationConfig config;
    EXPECT_FLOAT_EQ(config.Get("RATE"), 0.25f);
    ASSERT_TRUE(qvtest::WriteFile(root / "data/simconfig.txt", "[config]\nRATE = 0.75\nNEW = 1\n"));
    EXPECT_FLOAT_EQ(config.Get("RATE"), 0.25f);
    // NEW was absent from the first read and is now 1 on disk, so a config that went back to the
    // file on a miss would return 1 here.
    EXPECT_FLOAT_EQ(config.Get("NEW"), 0.0f);
}

TEST(SIM_SimulationConfig, AMissingFileReadsZeroForEveryKey)
{
    qvtest::TempDir root;
    InFolder folder(root.Path());
    ASSERT_TRUE(folder.Ok);
    SIM_SimulationConfig config;
    // This query makes the one attempt to load. BLoaded records the attempt and not its success,
    // so it turns true with no key held.
    EXPECT_FLOAT_EQ(config.Get("RATE"), 0.0f);
    EXPECT_FALSE(config.Has("RATE"));
    EXPECT_TRUE(config.BLoaded); // and it is not looked for again
}

// The singleton outlives the test and loads once like any config, so its first query in the
// process has to be made from this folder for RATE to read 0.25.
TEST(SIM_SimulationConfig, TheSingletonReadsTheWorkingFolder)
{
    InFolder folder(qvtest::FixturePath("services/simconfig"));
    ASSERT_TRUE(folder.Ok);
    EXPECT_EQ(SIM_GetSimConfig(), SIM_GetSimConfig());
    EXPECT_FLOAT_EQ(SIM_GetSimConfig()->Get("RATE"), 0.25f);
}

TEST(SIM_SimulationConfig, TheGameDataHoldsEveryKeyTheRulesRead)
{
    // A key missing from the shipped file reads 0 without a word, which silently switches
    // the rule off: every key that a rule reads must be there.
    const char* keys[] = {
        "POLICY_POPULARITY_PREDICTION_FUZZINESS",
        "MINISTER_RESIGN_THRESHHOLD",
        "POLITICAL_CAPITAL_MAX_MULTIPLIER",
        "VOTER_OPPOSITION_INCREASE_SYMPATHY_BELOW",
        "VOTER_OPPOSITON_SYMPATHY_GAIN",
        "VOTER_OPPOSITION_DECREASE_SYMPATHY_ABOVE",
        "VOTER_OPPOSITON_SYMPATHY_DECAY",
        "VOTER_PLAYER_INCREASE_SYMPATHY_ABOVE",
        "VOTER_PLAYER_SYMPATHY_GAIN",
        "VOTER_PLAYER_DECREASE_SYMPATHY_BELOW",
        "VOTER_PLAYER_SYMPATHY_DECAY",
        "VOTER_PLAYER_LEAVE_THRESHHOLD",
        "VOTER_OPPOSITION_JOIN_THRESHHOLD",
        "VOTER_PLAYER_JOIN_THRESHHOLD",
        "VOTER_OPPOSITION_LEAVE_THRESHHOLD",
        "MILITANCY_YOUNG_SKEW",
        "MILITANCY_RETIRED_SKEW",
        "MAXIMUM_CYNICISM_EFFECT",
        "VOTER_GROUP_MEMBERSHIP_THRESHHOLD",
        "VOTER_ACTIVIST_HAPPINESS_THRESHHOLD",
        "VOTER_ACTIVIST_INNATE_MIN",
        "PARTY_ACTIVIST_MULTIPLIER_EFFECT",
        "PRESSURE_GROUP_STRENGTH_MULTIPLIER",
        "PRESSURE_GROUP_STRENGTH_CAP",
        "PROTEST_RADICAL_RISES",
        "PROTEST_RADICAL_DECLINES",
        "PROTEST_RADICAL_BELOW_BASEGROUP",
        "PRESSUREGROUP_JOIN_THRESHHOLD",
        "ATTACK_BLOCKED_ABOVE",
        "CYNICISM_FLIPFLOP_HISTORY",
        "CYNICISM_FLIPFLOP_EFFECT",
        "CYNICISM_GRUDGE_DECAY",
        "CYNICISM_HAPPINESS_THRESHHOLD",
        "CYNICISM_SADNESS_THRESHHOLD",
        "ELECTION_BEFORE_CYNICAL",
        "ELECTION_AFTER_CYNICAL",
        "MINISTER_START_EXPERIENCE_MIN",
        "MINISTER_START_EXPERIENCE_MAX",
        "MINISTER_DEFAULT_LOYALTY_MIN",
        "MINISTER_DEFAULT_LOYALTY_MAX",
        "MINISTER_VOLATILITY_MIN",
        "MINISTER_VOLATILITY_MAX",
        "MINISTER_EXPERIENCE_RATE",
        "MINISTER_LOYALTY_GAIN_THRESHHOLD_MIN",
        "MINISTER_LOYALTY_GAIN_THRESHHOLD_MAX",
        "MINISTER_LOYALTY_DROP_THRESHHOLD_MIN",
        "MINISTER_LOYALTY_DROP_THRESHHOLD_MAX",
        "MINISTER_LOYALTY_GAINRATE",
        "MINISTER_LOYALTY_DROP_RATE",
        "MINISTER_INEVITABLE_DISLOYALTY_OVER_TIME",
        "MINISTER_RESIGN_CHANCE",
        "MINISTER_LOW_LOYALTY",
        "MINISTER_RESIGNS_GRUDGE_VALUE",
        "MINISTER_RESIGNS_GRUDGE_DECAY",
        "MINISTER_RESIGNS_LOYALTY_CHANGE",
        "MINISTER_FIRED_GRUDGE_VALUE",
        "MINISTER_FIRED_GRUDGE_DECAY",
        "MINISTER_FIRED_LOYALTY_CHANGE",
        "MINISTER_VOTER_BOOST",
        "MINISTER_SYMPATHY_INPUT",
        "POLITICAL_CAPITAL_PER_MINISTER",
        "COST_FIRE_MINISTER_MULTIPLIER",
        "MINISTER_ELECTIONWIN_BOOST",
        "GLOBAL_ECONOMY_REPORT_SKIP_RANGE",
        "CREDIT_RATING_AAA",
        "CREDIT_RATING_AA",
        "CREDIT_RATING_A",
        "CREDIT_RATING_BBB",
        "CREDIT_RATING_BB",
        "CREDIT_RATING_B",
        "CREDIT_RATING_CCC",
        "CREDIT_RATING_CC",
        "CREDIT_RATING_C",
        "DEBT_TO_GDP_MAX",
        "INTEREST_RATE_MIN",
        "INTEREST_RATE_MAX",
        "GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS",
        "GLOBAL_ECONOMY_INTENSITY",
        "COMPLACENCY_MAX",
        "COMPLACENCY_TERM_ACCUMULATOR",
        "COMPLACENCY_ABSOLUTE_MAX",
        "COMPLACENCY_INCREASE_LEVEL",
        "COMPLACENCY_REDUCTION_LEVEL",
        "COMPLACENCY_REDUCER",
        "COMPLACENCY_ACCUMULATOR",
        "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT",
        "EXTREMIST_GROUP_MEMBERSHIP_SCALAR",
        "CABINET_RESHUFFLE_COST",
    };
    InFolder folder(QV_SOURCE_DIR);
    ASSERT_TRUE(folder.Ok);
    SIM_SimulationConfig config;
    // Has is asked and not Get, which would give 0 for a missing key. EXPECT goes on after a
    // failure, so one run names every missing key.
    for (const char* key : keys)
        EXPECT_TRUE(config.Has(key)) << key;

    // Credit ratings are the best rating whose threshold the effective debt stays below,
    // so the thresholds must rise from AAA to C.
    const char* ratings[] = {"CREDIT_RATING_AAA", "CREDIT_RATING_AA", "CREDIT_RATING_A",
                             "CREDIT_RATING_BBB", "CREDIT_RATING_BB", "CREDIT_RATING_B",
                             "CREDIT_RATING_CCC", "CREDIT_RATING_CC", "CREDIT_RATING_C"};
    // Each rating is compared with the one before it, eight pairs for nine ratings. Equal
    // thresholds must fail too: if AAA and AA were both 0.5, a debt below 0.5 would be AAA and one
    // of 0.5 would pass both, so AA could never be given.
    for (size_t i = 1; i < std::size(ratings); ++i)
        EXPECT_LT(config.Get(ratings[i - 1]), config.Get(ratings[i])) << ratings[i];
}
