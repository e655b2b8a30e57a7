// Complacency: it grows while a group is content, up to a ceiling that rises with every term
// served, and falls while the group is unhappy.
#include "SIM_Complacency.h"

#include "QVElectorateFixture.h"
#include "SIM_ElectionManager.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Each run sets up its own voter group and drives its complacency turn by turn. The ceiling
// depends on the term held by the shared election manager, which is why TearDown puts the term
// back to 0.
class ComplacencyTest : public qvtest::ElectorateTest
{
protected:
    void TearDown() override
    {
        SIM_GetElections()->CurrentTerm = 0;
        ElectorateTest::TearDown();
    }

    // The complacency after each turn with the group's happiness fixed at `happiness`.
    std::vector<float> Run(float start, float happiness, int turns)
    {
        SIM_VoterType* group = Own(new SIM_VoterType);
        // The start goes into Base, and CalculateValue then carries it over to Value before the
        // first turn.
        group->Complacency.Base = start;
        group->Complacency.CalculateValue();
        std::vector<float> values;
        for (int i = 0; i < turns; ++i)
        {
            // Set again before each turn so the mood stays fixed whatever the turn does to the
            // group.
            group->Value = happiness;
            group->Complacency.NextTurn();
            values.push_back(group->Complacency.Value);
        }
        return values;
    }
};

::testing::AssertionResult SameValues(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // The sizes are compared first, which keeps the index in the loop within both lists.
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = std::fabs(actual[i] - expected[i]) <= 1e-6f;
    if (same) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << "got";
    for (float v : actual)
        failure << " " << v;
    return failure;
}

TEST_F(ComplacencyTest, ItFollowsTheGroupsMood)
{
    // Fixture: increase at 0.3 and above by 0.04 up to 0.1; decrease at 0 and below by 0.02.
    struct Case
    {
        const char* What;
        float Start;
        float Happiness;
        std::vector<float> Expected;
    };
    // Growing by 0.04 from 0 would give 0.12 on the third turn and is cut to 0.1. Falling by 0.02
    // from 0.05 would pass below 0 on the third turn and stops there. A value already over the
    // ceiling is neither raised nor cut back.
    const Case cases[] = {
        {"content: grows to the ceiling and stays", 0.0f, 0.3f, {0.04f, 0.08f, 0.1f, 0.1f}},
        {"between the levels: unchanged", 0.05f, 0.1f, {0.05f, 0.05f}},
        {"unhappy: falls to 0", 0.05f, 0.0f, {0.03f, 0.01f, 0.0f, 0.0f}},
        {"unhappy from 0: stays 0", 0.0f, -0.5f, {0.0f, 0.0f}},
        {"above the ceiling (a load): kept", 0.15f, 0.9f, {0.15f, 0.15f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameValues(Run(c.Start, c.Happiness, static_cast<int>(c.Expected.size())), c.Expected))
            << c.What;
}

TEST_F(ComplacencyTest, TheCeilingRisesWithEveryTermUpToTheAbsoluteMaximum)
{
    SIM_Complacency complacency;
    // One term adds 0.05 to the ceiling; two would make it 0.2, but the absolute maximum of 0.18
    // applies.
    const std::pair<int, float> cases[] = {{0, 0.1f}, {1, 0.15f}, {2, 0.18f}, {5, 0.18f}};
    for (const auto& [terms, ceiling] : cases)
    {
        SIM_GetElections()->CurrentTerm = terms;
        EXPECT_FLOAT_EQ(complacency.GetMaxComplacency(), ceiling) << terms;
    }
    SIM_GetElections()->CurrentTerm = 1;
    // 0.1 grows to 0.14, then 0.18 is cut to the first term's ceiling of 0.15.
    EXPECT_TRUE(SameValues(Run(0.1f, 0.5f, 2), {0.14f, 0.15f}));
}
} // namespace
