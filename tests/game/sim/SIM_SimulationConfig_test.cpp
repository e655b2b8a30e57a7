// Tuning constants: read once from "data/simconfig.txt", exact keys, 0 for anything missing.
#include "SIM_SimulationConfig.h"
#include "QVInFolder.h"
#include "SIM_TuningKeys.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using qvtest::InFolder;

TEST(SIM_SimulationConfig, ReadsTheConfigSectionByExactKey)
{
    InFolder folder(qvtest::FixturePath("services/simconfig"));
    ASSERT_TRUE(folder.Ok);
    SIM_SimulationConfig config;
    EXPECT_FALSE(config.BLoaded); // nothing is read before the first query
    const std::pair<const char*, float> cases[] = {
        {"RATE", 0.25f},      {"NEGATIVE", -1.5f},  {"COUNT", 12.0f},
        {"Mixed_Case", 3.0f}, {"MIXED_CASE", 0.0f}, // case matters
        {"BARE", 0.0f},       {"OUTSIDE", 0.0f},    // another section's key
        {"ABSENT", 0.0f},
    };
    for (const auto& [key, value] : cases)
        EXPECT_FLOAT_EQ(config.Get(key), value) << key;
    EXPECT_TRUE(config.BLoaded);
    EXPECT_TRUE(config.Has("RATE"));
    EXPECT_FALSE(config.Has("rate"));
}

TEST(SIM_SimulationConfig, TheFileIsReadOnceOnTheFirstQuery)
{
    qvtest::TempDir root;
    ASSERT_TRUE(qvtest::WriteFile(root / "data/simconfig.txt", "[config]\nRATE = 0.25\n"));
    InFolder folder(root.Path());
    ASSERT_TRUE(folder.Ok);
    SIM_SimulationConfig config;
    EXPECT_FLOAT_EQ(config.Get("RATE"), 0.25f);
    ASSERT_TRUE(qvtest::WriteFile(root / "data/simconfig.txt", "[config]\nRATE = 0.75\nNEW = 1\n"));
    EXPECT_FLOAT_EQ(config.Get("RATE"), 0.25f);
    EXPECT_FLOAT_EQ(config.Get("NEW"), 0.0f);
}

TEST(SIM_SimulationConfig, AMissingFileReadsZeroForEveryKey)
{
    qvtest::TempDir root;
    InFolder folder(root.Path());
    ASSERT_TRUE(folder.Ok);
    SIM_SimulationConfig config;
    EXPECT_FLOAT_EQ(config.Get("RATE"), 0.0f);
    EXPECT_FALSE(config.Has("RATE"));
    EXPECT_TRUE(config.BLoaded); // and it is not looked for again
}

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
    InFolder folder(QV_SOURCE_DIR);
    ASSERT_TRUE(folder.Ok);
    SIM_SimulationConfig config;
    for (const char* key : kTuningKeys)
        EXPECT_TRUE(config.Has(key)) << key;

    // Credit ratings are the best rating whose threshold the effective debt stays below,
    // so the thresholds must rise from AAA to C.
    const char* ratings[] = {"CREDIT_RATING_AAA", "CREDIT_RATING_AA", "CREDIT_RATING_A",
                             "CREDIT_RATING_BBB", "CREDIT_RATING_BB", "CREDIT_RATING_B",
                             "CREDIT_RATING_CCC", "CREDIT_RATING_CC", "CREDIT_RATING_C"};
    for (size_t i = 1; i < std::size(ratings); ++i)
        EXPECT_LT(config.Get(ratings[i - 1]), config.Get(ratings[i])) << ratings[i];
}
