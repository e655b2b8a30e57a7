// Autosaved turns against turns without on a country whose group incomes follow the economy and
// whose dilemma and GDP take random draws, and the party names a loaded game keeps.
#include "QVSavesFixture.h"

#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Simulation.h"
#include "SIM_Voter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace
{
class AutosaveDriftTest : public qvtest::SavesTest
{
protected:
    // Every recalculated neuron's value by type, name and rank among its namesakes (voters share
    // one name), and every voter's income, which no neuron shows. Dilemmas and random neurons
    // are recalculated before they are read, and their values are not saved.
    static std::map<std::string, float> Snapshot()
    {
        std::map<std::string, float> values;
        std::map<std::string, int> seen;
        for (const SIM_Neuron* neuron : SIM_GetSimulation()->AllNeurons)
        {
            if (neuron->Type == NEURON_DILEMMA || neuron->Type == NEURON_RANDOM) continue;
            std::string key = std::to_string(neuron->Type) + ":" + neuron->Name;
            key += "#" + std::to_string(seen[key]++);
            values[key] = neuron->Value;
        }
        const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->Voters;
        for (std::size_t i = 0; i < voters.size(); ++i)
            values["income#" + std::to_string(i)] = voters[i]->Income;
        return values;
    }

    static std::map<std::string, float> PlayTurns(int turns, bool autosave)
    {
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", autosave ? 1.0f : 0.0f);
        NewGame();
        NextTurns(turns);
        return Snapshot();
    }

    qvtest::InFolder Drift{qvtest::FixturePath("drift")};
};

// The reload used to rebuild the voters' income links with no effect (every income fell back to
// the innate one and moved voters between income groups) and to deal the random draws to other
// neurons (the dilemma's random inputs are made last on a load, first in a new game).
TEST_F(AutosaveDriftTest, AutosavedTurnsFollowTheCourseOfTurnsWithoutAutosave)
{
    ASSERT_TRUE(Drift.Ok);
    for (const int turns : {1, 6})
    {
        SCOPED_TRACE(turns);
        const std::map<std::string, float> without = PlayTurns(turns, false);
        const std::map<std::string, float> with = PlayTurns(turns, true);
        ASSERT_EQ(with.size(), without.size());
        float largest = 0.0f;
        std::string where;
        for (const auto& [key, value] : without)
        {
            const auto other = with.find(key);
            ASSERT_NE(other, with.end()) << key;
            const float difference = std::fabs(other->second - value);
            if (difference > largest)
            {
                largest = difference;
                where = key;
            }
        }
        // Every saved number reads back as the same float.
        EXPECT_EQ(largest, 0.0f) << where;
    }
    EXPECT_EQ(ErrorLog(), "");
}

// The parties carry the names; the mission options' copies are not in the file.
TEST_F(AutosaveDriftTest, ALoadedGameKeepsThePartiesNames)
{
    ASSERT_TRUE(Drift.Ok);
    NewGame();
    NextTurns(1);
    Save("named");
    SIM_MissionOptions* options = SIM_GetMissionOptions();
    options->PlayerPartyName.clear();
    options->OppositionPartyName.clear();
    ASSERT_TRUE(Load("named"));
    const SIM_PartyManager* parties = SIM_GetPartyManager();
    ASSERT_NE(parties->PPlayerParty, nullptr);
    ASSERT_NE(parties->POppositionParty, nullptr);
    EXPECT_EQ(parties->PPlayerParty->GUIName, "Forward Party");
    EXPECT_EQ(parties->POppositionParty->GUIName, "Heritage Party");
    EXPECT_EQ(ErrorLog(), "");
}
} // namespace
