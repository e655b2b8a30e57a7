// Grudges: their effect on the target, their decay each turn and when they end.
#include "SIM_GrudgeManager.h"

#include "QVHappenFixture.h"
#include "SIM_Grudge.h"
#include "SIM_NeuralEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>

namespace
{
// Follows grudges from creation to removal through the global manager, with the neuron Unrest as
// their usual target. Creating a grudge links it to the target by an effect, and each manager turn
// multiplies its value by the decay and drops it once it is close enough to zero. The tests count
// those turns and check that the effect on the target goes together with the grudge.
class GrudgeTest : public qvtest::HappenTest
{
protected:
    static SIM_Grudge* Make(float value, float decay)
    {
        return SIM_GetGrudgeManager()->SCR_CreateGrudge("Pickets", "Strike", "Unrest", value, decay);
    }
    // Turns until the grudge is gone, up to the limit (the limit itself when it stays).
    static int TurnsToRemoval(SIM_Grudge* grudge, int limit)
    {
        SIM_GrudgeManager* manager = SIM_GetGrudgeManager();
        for (int turn = 1; turn <= limit; ++turn)
        {
            manager->NextTurn();
            // The search compares addresses and never reads the grudge, which may no longer exist
            // after the turn.
            if (std::find(manager->Grudges.begin(), manager->Grudges.end(), grudge) == manager->Grudges.end())
                return turn;
        }
        // A result equal to the limit can also mean removal on the very last turn, so limits are
        // chosen well above the expected count.
        return limit;
    }
};

TEST_F(GrudgeTest, ActsOnItsTargetWithItsValue)
{
    SIM_Grudge* grudge = Make(0.2f, 1.0f);

    EXPECT_EQ(grudge->Type, NEURON_GRUDGE);
    EXPECT_TRUE(grudge->BActive);
    ASSERT_EQ(Unrest->Inputs.size(), 1u);
    SIM_NeuralEffect* effect = Unrest->Inputs.front();
    EXPECT_EQ(effect->PHost, grudge);
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.2f);
    EXPECT_FLOAT_EQ(Unrest->CalculateValue(), 0.2f);

    // Decay 1.0 keeps it, with the same effect, for good.
    EXPECT_EQ(TurnsToRemoval(grudge, 50), 50);
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.2f);
    // Not one of the recalculated neurons.
    const auto& all = SIM_GetSimulation()->AllNeurons;
    // It acts through its effect although the simulation's own neuron list does not hold it.
    EXPECT_EQ(std::find(all.begin(), all.end(), grudge), all.end());
}

TEST_F(GrudgeTest, DecaysEachTurnAndEndsNearZero)
{
    struct
    {
        float value;
        float decay;
        // The decay comes before the test against 0.01: 0.5 halved five times is 0.015625 and
        // stays, the sixth halving gives 0.0078125 and ends it.
        int removedAt; // 50: never within 50 turns
    } const cases[] = {
        {-0.5f, 0.5f, 6},                                       // -0.25, -0.125, ... -0.0078125
        {0.5f, 0.5f, 6},  {0.009f, 1.0f, 1}, {0.01f, 1.0f, 50}, // not strictly inside the bound
        {0.0f, 0.5f, 50},                                       // exactly zero stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " x " << c.decay);
        SIM_Grudge* grudge = Make(c.value, c.decay);
        EXPECT_EQ(TurnsToRemoval(grudge, 50), c.removedAt);
        SIM_GetGrudgeManager()->ClearGrudges();
    }
}

TEST_F(GrudgeTest, RemovalTakesTheEffectAwayAndLeavesTheOthers)
{
    // One turn takes this to 0.0075, inside the bound, while the other keeps 0.3.
    SIM_Grudge* fading = Make(0.015f, 0.5f);
    SIM_Grudge* lasting = Make(0.3f, 1.0f);
    ASSERT_EQ(Unrest->Inputs.size(), 2u);

    SIM_GetGrudgeManager()->NextTurn();

    EXPECT_EQ(SIM_GetGrudgeManager()->Grudges, std::list<SIM_Grudge*>{lasting});
    ASSERT_EQ(Unrest->Inputs.size(), 1u);
    EXPECT_EQ(Unrest->Inputs.front()->PHost, lasting);
    (void)fading;
}

TEST_F(GrudgeTest, AHeldGrudgeIsNeverRemoved)
{
    // Already inside the bound, so without the hold it would go on the first turn.
    SIM_Grudge* held = Make(0.005f, 1.0f);
    held->BHeld = true;

    EXPECT_EQ(TurnsToRemoval(held, 10), 10);

    // Released by its holder, the usual rule applies again.
    held->BHeld = false;
    EXPECT_EQ(TurnsToRemoval(held, 10), 1);
}

TEST_F(GrudgeTest, AMissingTargetIsReportedAndTheGrudgeStillDecays)
{
    SIM_Grudge* grudge = SIM_GetGrudgeManager()->SCR_CreateGrudge("Ghost", "_hidden_", "Nowhere", 0.5f, 0.5f);

    EXPECT_EQ(ErrorCount("-- ptarget"), 1);
    EXPECT_TRUE(grudge->BActive);
    EXPECT_TRUE(grudge->Outputs.empty());
    // The same six halvings as for a grudge with a target: removal does not depend on having an
    // effect.
    EXPECT_EQ(TurnsToRemoval(grudge, 10), 6);
}

TEST_F(GrudgeTest, InitialiseDeletesEveryGrudge)
{
    Make(0.2f, 1.0f);
    Make(0.3f, 1.0f);

    SIM_GetGrudgeManager()->Initialise();

    EXPECT_TRUE(SIM_GetGrudgeManager()->Grudges.empty());
    // Deleting the grudges must also unhook their effects, or the target would keep inputs from
    // hosts that are gone.
    EXPECT_TRUE(Unrest->Inputs.empty());
}
} // namespace
