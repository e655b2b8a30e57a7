// The compass track of the game in play: one entry per turn from the new game on, and the
// centre of the compass when a global neuron is missing.
#include "SIM_CompassProgress.h"

#include "QVElectorateFixture.h"
#include "QVSimFixture.h"
#include "SIM_Gameplay.h"
#include "SIM_Simulation.h"

#include <gtest/gtest.h>

namespace
{
class CompassTrackTest : public qvtest::ElectorateTest
{
};

TEST_F(CompassTrackTest, ANewGameStartsTheTrackAndEveryTurnAddsOneEntry)
{
    SIM_CompassProgress* track = SIM_GetCompassProgress();
    track->Entries.push_back({99, 0.0f, 0.0f}); // left over from an earlier game
    NewGame();
    ASSERT_EQ(track->Entries.size(), 1u);
    const int start = SIM_GetGameplay()->CurrentTurn;
    EXPECT_EQ(track->Entries[0].Turn, start);

    for (int i = 0; i < 3; ++i)
        NextTurn();
    ASSERT_EQ(track->Entries.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(track->Entries[i].Turn, start + i);
    SIM_Simulation* simulation = SIM_GetSimulation();
    EXPECT_FLOAT_EQ(track->Entries.back().Socialism,
                    simulation->PGlobals[SIM_Simulation::GLOBAL_SOCIALISM]->Value);
    EXPECT_FLOAT_EQ(track->Entries.back().Liberalism,
                    simulation->PGlobals[SIM_Simulation::GLOBAL_LIBERALISM]->Value);
}

class CompassTrackNeuronsTest : public qvtest::SimTest
{
};

TEST_F(CompassTrackNeuronsTest, AMissingGlobalIsReportedAndRecordedAtTheCentre)
{
    AddNeuron("_global_liberalism", 0.8f);
    SIM_GetGameplay()->CurrentTurn = 7;
    SIM_CompassProgress* track = SIM_GetCompassProgress();
    track->NextTurn();
    ASSERT_EQ(track->Entries.size(), 1u);
    EXPECT_EQ(track->Entries[0].Turn, 7);
    EXPECT_FLOAT_EQ(track->Entries[0].Socialism, 0.5f);
    EXPECT_FLOAT_EQ(track->Entries[0].Liberalism, 0.8f);
    EXPECT_NE(ErrorLog().find("psocialism"), std::string::npos);
    EXPECT_EQ(ErrorLog().find("pliberalism"), std::string::npos);

    track->Clear();
    EXPECT_TRUE(track->Entries.empty());
}
} // namespace
