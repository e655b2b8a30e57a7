// The developer dump of neural connections: one input and one output file per statistic,
// situation and event, in folders it creates, never outside them whatever a name holds.
#include "SIM_DataDumper.h"

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace
{
const std::string kInputs = "data/simulation/data_dump/inputs/";
const std::string kOutputs = "data/simulation/data_dump/outputs/";

class DataDumperTest : public qvtest::SimTest
{
protected:
    // A neuron of the manager's list; the manager releases it with the simulation.
    template <class T> static T* Named(T* neuron, const std::string& name)
    {
        neuron->Name = name;
        return neuron;
    }

    std::string Dumped(const std::string& relative) const { return qvtest::ReadFile(Root / relative); }
    bool Exists(const std::string& relative) const
    {
        struct stat info;
        return stat((Root / relative).c_str(), &info) == 0;
    }

    qvtest::TempDir Root; // the working folder, without any dump folder
    qvtest::InFolder Folder{Root.Path()};
};

TEST_F(DataDumperTest, EveryStatisticSituationAndEventGetsItsTwoFiles)
{
    ASSERT_TRUE(Folder.Ok);
    SIM_SimValue* gdp = Named(new SIM_SimValue, "GDP");
    SIM_GetSimValueManager()->Values.push_back(gdp);
    SIM_Situation* strike = Named(new SIM_Situation, "Strike");
    SIM_GetSituationsManager()->Situations.push_back(strike);
    SIM_Event* flood = Named(new SIM_Event, "Flood");
    SIM_GetEventManager()->Events.push_back(flood);
    SIM_Neuron* tax = AddNeuron("IncomeTax");
    SIM_Neuron* jobs = AddNeuron("Jobs");
    Link(tax, gdp, "0-(0.2*x)");
    Link(jobs, gdp, "0+(0.5*x)");
    Link(gdp, strike, "0-(0.4*x)");
    Link(flood, gdp, "0-(0.1*x)");

    SIM_DataDumper().DumpData();
    // The equations as the effects store them, brackets and blanks dropped.
    EXPECT_EQ(Dumped(kInputs + "GDP.ini"), "IncomeTax,0-0.2*x\nJobs,0+0.5*x\nFlood,0-0.1*x\n");
    EXPECT_EQ(Dumped(kOutputs + "GDP.ini"), "Strike,0-0.4*x\n");
    EXPECT_EQ(Dumped(kInputs + "Strike.ini"), "GDP,0-0.4*x\n");
    EXPECT_TRUE(Exists(kOutputs + "Strike.ini"));
    EXPECT_EQ(Dumped(kOutputs + "Strike.ini"), ""); // no outputs: an empty file
    EXPECT_EQ(Dumped(kOutputs + "Flood.ini"), "GDP,0-0.1*x\n");
    EXPECT_FALSE(Exists(kInputs + "IncomeTax.ini")); // only the three kinds are dumped
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(DataDumperTest, ANameNeverLeadsOutsideTheFolders)
{
    ASSERT_TRUE(Folder.Ok);
    const std::string hostile[] = {"../../../escaped", "/tmp/absolute", "a\\b", "..", "line\nbreak"};
    for (const std::string& name : hostile)
    {
        SIM_Neuron* neuron = AddNeuron(name);
        SIM_DataDumper dumper;
        dumper.DumpInputs(neuron);
        dumper.DumpOutputs(neuron);
        const std::string file = SIM_DataDumper::FileNameFor(name);
        EXPECT_EQ(file.find('/'), std::string::npos) << name;
        EXPECT_TRUE(Exists(kInputs + file)) << name;
        EXPECT_TRUE(Exists(kOutputs + file)) << name;
    }
    EXPECT_FALSE(Exists("data/escaped.ini"));
    EXPECT_FALSE(Exists("escaped.ini"));
    EXPECT_EQ(SIM_DataDumper::FileNameFor("../../../escaped"), ".._.._.._escaped.ini");
}

TEST_F(DataDumperTest, AFolderThatCannotBeMadeFailsEachFileAndTheDumpGoesOn)
{
    ASSERT_TRUE(Folder.Ok);
    ASSERT_TRUE(qvtest::WriteFile(Root / "data/simulation/data_dump/inputs", "a file where the folder goes"));
    SIM_Neuron* neuron = AddNeuron("GDP");
    SIM_DataDumper dumper;
    dumper.DumpInputs(neuron);
    dumper.DumpOutputs(neuron);
    EXPECT_NE(ErrorLog().find("pfile"), std::string::npos);
    EXPECT_TRUE(Exists(kOutputs + "GDP.ini"));
}
} // namespace
