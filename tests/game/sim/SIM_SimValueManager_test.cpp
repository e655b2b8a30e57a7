// Statistics: reading the table and the mods' copies, hidden and ungrouped values, and the
// connection cells.
#include "SIM_SimValueManager.h"

#include "QVCountryFixture.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks that the statistics manager turns table rows into registered neurons, files them under
// policy groups, drops a mod row whose name is taken and links the connection cells. Each test
// calls Load, then looks statistics up by exact name and compares their fields, group, links and
// reports in the error log. The manager and the simulation are reached through global accessors,
// so their contents live outside the fixture object.
class SimValueTest : public qvtest::CountryTest
{
protected:
    void Load()
    {
        // Groups come first because a row finds its group by name. Links come last because a cell
        // names other neurons, which must exist by then.
        SIM_GetPolicyGroupManager()->Initialise();
        Values->Initialise();
        Values->ResolveConnections();
    }

    SIM_SimValueManager* Values = SIM_GetSimValueManager();
};

TEST_F(SimValueTest, ARowGivesAnAlwaysActiveStatisticInItsGroup)
{
    Load();
    ASSERT_EQ(Values->Values.size(), 3u);
    SIM_SimValue* gdp = Values->GetSimValue("GDP");
    ASSERT_NE(gdp, nullptr);
    EXPECT_EQ(gdp->GUIName, "Gross Domestic Product");
    EXPECT_EQ(gdp->Description, "The money value of everything the country makes.");
    EXPECT_FLOAT_EQ(gdp->Base, 0.5f);
    EXPECT_FLOAT_EQ(gdp->Min, 0.0f);
    EXPECT_FLOAT_EQ(gdp->Max, 1.0f);
    EXPECT_EQ(gdp->Direction, SIM_SimValue::DIRECTION_HIGHGOOD);
    EXPECT_EQ(gdp->IconTexture, "icon_gdp.dds");
    EXPECT_EQ(gdp->Type, NEURON_SIMVALUE);
    EXPECT_TRUE(gdp->BActive);
    // The whole history is filled with true, so a look at past turns also finds the statistic
    // active.
    EXPECT_TRUE(
        std::all_of(std::begin(gdp->ActiveHistory), std::end(gdp->ActiveHistory), [](bool b) { return b; }));
    ASSERT_NE(gdp->PGroup, nullptr);
    EXPECT_EQ(gdp->PGroup->Name, "Economy");
    EXPECT_EQ(gdp->PGroup->SimValues.front(), gdp);
    const auto& all = SIM_GetSimulation()->AllNeurons;
    EXPECT_NE(std::find(all.begin(), all.end(), gdp), all.end());
    EXPECT_EQ(Values->GetSimValue("gdp"), nullptr); // names match exactly
}

TEST_F(SimValueTest, AHiddenValueHasNoGroupAndAnUnknownGroupIsReported)
{
    Load();
    SIM_SimValue* unrest = Values->GetSimValue("Unrest");
    ASSERT_NE(unrest, nullptr);
    EXPECT_TRUE(unrest->BHidden);
    EXPECT_EQ(unrest->PGroup, nullptr);
    EXPECT_EQ(unrest->Direction, SIM_SimValue::DIRECTION_HIGHBAD);

    SIM_SimValue* congestion = Values->GetSimValue("Congestion");
    ASSERT_NE(congestion, nullptr);
    EXPECT_FALSE(congestion->BHidden);
    // Unrest and Congestion both end with a null PGroup, so code going from a statistic to its
    // group must check it. The hidden flag and the log tell the intended case from the failed
    // lookup.
    EXPECT_EQ(congestion->PGroup, nullptr);
    EXPECT_EQ(congestion->Direction, SIM_SimValue::DIRECTION_NEUTRAL);
    EXPECT_NE(ErrorLog().find("Failed to find policy group: [Harbours]"), std::string::npos);
}

TEST_F(SimValueTest, ConnectionCellsSkipEmptyAndShortCellsUpToTheMarker)
{
    Load();
    SIM_SimValue* gdp = Values->GetSimValue("GDP");
    // "_globaleconomy_,0+(0.2*x)", then an empty cell and "ab", which add nothing.
    ASSERT_EQ(gdp->Inputs.size(), 1u);
    // PHost is the end an effect reads from, here one of the simulation's globals rather than a
    // table row.
    EXPECT_EQ(gdp->Inputs.front()->PHost, Global(SIM_Simulation::GLOBAL_ECONOMY));
    EXPECT_TRUE(gdp->Outputs.empty());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

// The archive mod's copy of the base "GDP" row is left out with a report: no saved game could
// tell the two apart.
TEST_F(SimValueTest, ModRowsAreAppendedButOneOfABaseRowsNameIsLeftOut)
{
    // The mod path must be in place before Load, which is when the tables are read.
    APP_GetModSupport()->ModPaths.push_back(qvtest::FixturePath("country/mods/zipmod.zip"));
    Load();
    // Three base rows plus Tourism make 4; keeping the second GDP would make 5.
    ASSERT_EQ(Values->Values.size(), 4u);
    EXPECT_EQ(std::count_if(Values->Values.begin(), Values->Values.end(),
                            [](const SIM_SimValue* v) { return v->Name == "GDP"; }),
              1);
    EXPECT_FLOAT_EQ(Values->GetSimValue("GDP")->Base, 0.5f);
    EXPECT_EQ(ErrorCount("Statistic [GDP] left out: an earlier one has its name"), 1) << ErrorLog();
    EXPECT_EQ(ErrorCount("zipmod.zip/data/simulation/simulation.csv, row"), 1) << ErrorLog();
    ASSERT_NE(Values->GetSimValue("Tourism"), nullptr);
    EXPECT_EQ(Values->Values.back()->Name, "Tourism");
}

TEST_F(SimValueTest, InitialiseStartsAgainAndReleaseEmptiesTheList)
{
    Load();
    // A second load without a Release must replace the rows, giving 3 again and not 6.
    Load();
    EXPECT_EQ(Values->Values.size(), 3u);
    Values->Release();
    EXPECT_TRUE(Values->Values.empty());
    EXPECT_EQ(Values->GetSimValue("GDP"), nullptr);
}
} // namespace
