// Overrides: files that add, replace or delete one effect, applied folder by folder, later ones winning.
#include "SIM_OverrideManager.h"

#include "APP_Environment.h"
#include "QVSimFixture.h"
#include "SIM_MissionManager.h"
#include "SIM_Override.h"
#include "SIM_Policy.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
// A small network with one effect, from IncomeTax to Poor with inertia 4. A test writes override
// files into the mission, user or mod folder, applies them through the simulation and then looks
// at the effects.
class OverrideTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // Only the path matters: the mission's overrides are looked for in the folder beside this
        // file, which itself is not written.
        Mission.path = Work / "mission/mission.txt";
        SIM_GetMissions()->PCurrent = &Mission;
        ModFolder = Work / "mod";
        APP_GetModSupport()->ModPaths.push_back(ModFolder);

        SIM_Policy* tax = Own(new SIM_Policy);
        tax->Name = "IncomeTax";
        tax->BActive = true;
        tax->Implementation = 1.0f;
        SIM_GetSimulation()->AddNeuron(tax);
        Tax = tax;
        Poor = AddNeuron("Poor", 0.0f, NEURON_VOTERTYPE);
        Wealthy = AddNeuron("Wealthy", 0.0f, NEURON_VOTERTYPE);
        // The cell finds its target by name, so Poor has to exist before this line. The inertia of
        // 4 is the mark by which later tests tell a kept inertia from a replaced one.
        Tax->AddEffectFromString("Poor,0+(0.2*x),4");
    }
    void TearDown() override
    {
        SimTest::TearDown();
        // The mod path and the current mission are global and outlast the test. The path was added
        // last, so removing the last entry restores the list, and the mission pointer must not go
        // on pointing at a member of a destroyed fixture.
        APP_GetModSupport()->ModPaths.pop_back();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // Builds the text of one override file. The equation always stands in the fourth row, which
    // the test of error messages relies on. An empty inertia leaves the key out altogether, which
    // is a different case from writing 0.
    static std::string Override(const char* host, const char* target, const char* equation,
                                const char* inertia = "")
    {
        std::string text = "[override]\nHostName = " + std::string(host) + "\nTargetName = " + target +
                           "\nEquation = " + equation + "\n";
        if (*inertia) text += "Inertia = " + std::string(inertia) + "\n";
        return text;
    }
    void Write(const std::string& folder, const std::string& file, const std::string& text)
    {
        // A failed ASSERT in a helper leaves only the helper: the failure is recorded, but the
        // calling test carries on.
        ASSERT_TRUE(qvtest::WriteFile(folder + "/" + file, text));
    }
    std::string MissionFolder() { return Work / "mission/overrides"; }
    std::string UserFolder() { return APP_GetEnvironment()->OverridesFolder; }
    std::string ModOverrides() { return ModFolder + "/data/overrides"; }

    // Looks the effect up by both names; the tests count on null when there is none.
    SIM_NeuralEffect* Effect(const char* host, const char* target)
    {
        return SIM_GetSimulation()->GetEffect(host, target);
    }

    SIM_Mission Mission;
    std::string ModFolder;
    SIM_Neuron* Tax = nullptr;
    SIM_Neuron* Poor = nullptr;
    SIM_Neuron* Wealthy = nullptr;
};

TEST_F(OverrideTest, ReplacesTheEquationAndInertiaOfAnExistingEffect)
{
    SIM_NeuralEffect* before = Effect("IncomeTax", "Poor");
    Write(MissionFolder(), "tax.ini", Override("IncomeTax", "Poor", "0-(0.3*x)"));
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    SIM_NeuralEffect* after = Effect("IncomeTax", "Poor");
    // The effect is rewritten in place: the pointer stays the same and the host still has one
    // output. A delete followed by a new effect could pass the equation check but is not what is
    // wanted here.
    ASSERT_EQ(after, before);
    EXPECT_STREQ(after->Function, "0-0.3*x");
    // The effect began with inertia 4, so a missing key resets it and does not mean "leave as it
    // was".
    EXPECT_EQ(after->InertialDrag, 0); // no "Inertia" key: none
    EXPECT_EQ(Tax->Outputs.size(), 1u);
}

TEST_F(OverrideTest, AddsAMissingEffectWithScaleOneAndInputZero)
{
    Write(UserFolder(), "wealthy.ini", Override("IncomeTax", "Wealthy", "0-(0.5*x)", "2"));
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    SIM_NeuralEffect* added = Effect("IncomeTax", "Wealthy");
    // Stops the test here, since the following lines read through the pointer.
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->PHost, Tax);
    EXPECT_EQ(added->PTarget, Wealthy);
    EXPECT_FLOAT_EQ(added->Scale, 1.0f);
    EXPECT_FLOAT_EQ(added->Throttle, 0.0f);
    EXPECT_EQ(added->InertialDrag, 2);
    EXPECT_EQ(Wealthy->Inputs.size(), 1u);
}

TEST_F(OverrideTest, DeleteRemovesTheEffectEverywhereAndIgnoresAMissingOne)
{
    SIM_NeuralEffect* doomed = Effect("IncomeTax", "Poor");
    Write(ModOverrides(), "a.ini", Override("IncomeTax", "Poor", "DELETE"));
    // No effect runs from IncomeTax to Wealthy, so this delete has nothing to do and must pass
    // without a message.
    Write(ModOverrides(), "b.ini", Override("IncomeTax", "Wealthy", "DELETE"));
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    EXPECT_EQ(Effect("IncomeTax", "Poor"), nullptr);
    EXPECT_TRUE(Tax->Outputs.empty());
    EXPECT_TRUE(Poor->Inputs.empty());
    EXPECT_TRUE(Wealthy->Inputs.empty());
    EXPECT_FALSE(SIM_GetNeuralFactory()->BInUse[doomed->PoolIndex]);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

// The folders apply in the order mission, user, mod. For Poor the equation goes 0.1, 0.2, 0.3, and
// the mod's wins although its file is "a.ini" and the mission's is "z.ini": folder order outranks
// file names. From Poor to Wealthy, the mission creates an effect, the user folder deletes it and
// the mod creates it again with 0.9.
TEST_F(OverrideTest, LaterFoldersWinAndADeleteLetsLaterFilesCreateAnew)
{
    Write(MissionFolder(), "z.ini", Override("IncomeTax", "Poor", "0+(0.1*x)"));
    Write(UserFolder(), "y.ini", Override("IncomeTax", "Poor", "0+(0.2*x)"));
    Write(ModOverrides(), "a.ini", Override("IncomeTax", "Poor", "0+(0.3*x)"));
    Write(MissionFolder(), "w.ini", Override("IncomeTax", "Wealthy", "DELETE"));
    Write(MissionFolder(), "x.ini", Override("Poor", "Wealthy", "0+(0.1*x)"));
    Write(UserFolder(), "x.ini", Override("Poor", "Wealthy", "DELETE"));
    Write(ModOverrides(), "x.ini", Override("Poor", "Wealthy", "0+(0.9*x)"));
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    EXPECT_STREQ(Effect("IncomeTax", "Poor")->Function, "0+0.3*x");
    ASSERT_NE(Effect("Poor", "Wealthy"), nullptr);
    EXPECT_STREQ(Effect("Poor", "Wealthy")->Function, "0+0.9*x");
    // One input, from Poor: the created, deleted and recreated effect must not leave a second
    // entry behind.
    EXPECT_EQ(Wealthy->Inputs.size(), 1u);
}

// Capitals sort before small letters in byte order, so "Z.ini" comes first and "z.ini" last. The
// two must be separate files, which needs a file system that tells case apart.
TEST_F(OverrideTest, WithinAFolderTheLastFileByNameWins)
{
    // Written in an order unlike the names', so a directory listing would rarely match it.
    const std::pair<const char*, const char*> files[] = {
        {"m.ini", "0+(0.3*x)"}, {"z.ini", "0+(0.9*x)"}, {"b.ini", "0+(0.2*x)"},
        {"Z.ini", "0+(0.5*x)"}, {"q.ini", "0+(0.4*x)"}, {"a.ini", "0+(0.1*x)"},
    };
    for (const auto& [name, equation] : files)
        Write(MissionFolder(), name, Override("IncomeTax", "Poor", equation));
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    EXPECT_STREQ(Effect("IncomeTax", "Poor")->Function, "0+0.9*x"); // "z.ini" comes last
}

TEST_F(OverrideTest, AMissingHostOrTargetIsReportedBeforeAnEffectIsTaken)
{
    Write(MissionFolder(), "host.ini", Override("Nobody", "Poor", "0+(0.1*x)"));
    Write(UserFolder(), "target.ini", Override("IncomeTax", "Nobody", "0+(0.1*x)"));
    // Both ends must be looked up before a slot is taken from the pool. The next free slot and the
    // number of effects are noted here to show that a refused override uses up neither.
    const int nextFree = SIM_GetNeuralFactory()->NextFree;
    const size_t effects = SIM_GetSimulation()->AllEffects.size();
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    EXPECT_EQ(SIM_GetNeuralFactory()->NextFree, nextFree);
    EXPECT_EQ(SIM_GetSimulation()->AllEffects.size(), effects);
    // The two texts tell which end was missing: "phost" stands for the host's file, "ptarg" for
    // the target's.
    EXPECT_NE(ErrorLog().find("phost"), std::string::npos);
    EXPECT_NE(ErrorLog().find("ptarg"), std::string::npos);
    // A turn over the network still works: nothing half-made is left in the effect list.
    for (SIM_NeuralEffect* effect : SIM_GetSimulation()->AllEffects)
        effect->NextTurn();
}

TEST_F(OverrideTest, DeletingAnEffectOfANeuronTheSimulationDoesNotListUnlinksItThroughTheEffect)
{
    // Complacency-like: in the list of all neurons, not in the simulation's own list.
    SIM_Neuron* complacency = Own(new SIM_Neuron);
    complacency->Name = "Complacency";
    complacency->BActive = true;
    complacency->AddEffectFromString("Poor,0-(1.0*x)");
    Write(MissionFolder(), "c.ini", Override("Complacency", "Poor", "DELETE"));
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    EXPECT_EQ(Effect("Complacency", "Poor"), nullptr);
    EXPECT_TRUE(complacency->Outputs.empty());
    EXPECT_EQ(Poor->Inputs.size(), 1u); // only the tax effect is left
    // The simulation cannot find the host and reports it, yet the delete still succeeds, because
    // the effect itself knows both its ends.
    EXPECT_NE(ErrorLog().find("phost"), std::string::npos);
}

TEST_F(OverrideTest, AnInvalidInertiaIsReportedAndLeavesTheInertia)
{
    // 40 is refused and the old 4 stays, whereas leaving the key out sets 0.
    Write(MissionFolder(), "tax.ini", Override("IncomeTax", "Poor", "0+(0.1*x)", "40"));
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    EXPECT_EQ(Effect("IncomeTax", "Poor")->InertialDrag, 4);
    EXPECT_TRUE(BoxShown("Invalid Inertial drag for neural effect"));
}

// An override without a valid equation is reported with its file and the equation's line; an
// override file without one names the file. The kind shows one box in the run.
TEST_F(OverrideTest, AnInvalidEquationNamesTheFileAndRow)
{
    // The equation starts with x where the valid ones in these tests start with a number. Its row
    // is 4, counting the section line as row 1.
    Write(MissionFolder(), "a.ini", Override("IncomeTax", "Wealthy", "x+(0.5*x)"));
    // There is no Equation key at all, so the message has no row to give and names only the file.
    Write(MissionFolder(), "b.ini", "[override]\nHostName = IncomeTax\nTargetName = Poor\n");
    // The comment and the blank line count as rows too, which puts the empty equation in row 4.
    Write(MissionFolder(), "c.ini",
          "[override]\n// no formula yet\n\nEquation =\nTargetName = Wealthy\nHostName = Poor\n");
    SIM_GetSimulation()->ApplyMissionSpecificData(false);

    const std::string folder = MissionFolder();
    // Only boxes of this kind are collected, so a box about something else does not upset the
    // count.
    std::vector<std::string> boxes;
    for (const PlatformUtils::MessageBoxRequest& box : Boxes.Boxes)
        if (box.Text.find("Invalid neural Function") != std::string::npos) boxes.push_back(box.Text);
    // Three files are at fault but one box appears, for "a.ini", which is applied first. The error
    // log still records all three.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Invalid neural Function:", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("(" + folder + "/a.ini, row 4)"), std::string::npos) << boxes[0];
    EXPECT_EQ(ErrorCount("Invalid neural Function"), 3);
    EXPECT_NE(ErrorLog().find("Invalid neural Function:game/src/sim/SIM_NeuralEffect.cpp"),
              std::string::npos);
    EXPECT_NE(ErrorLog().find("(" + folder + "/b.ini)\n"), std::string::npos);
    EXPECT_NE(ErrorLog().find("(" + folder + "/c.ini, row 4)\n"), std::string::npos);
}

TEST(OverrideFileTest, ReadsTheOverrideSection)
{
    qvtest::TempDir dir;
    // The same key stands in another section first, so a reader that ignored sections would return
    // "Wrong".
    qvtest::WriteFile(dir / "o.ini", "[other]\nHostName = Wrong\n[override]\nHostName = A\nTargetName = B\n"
                                     "Equation = 0+(0.5*x)\nInertia = 3\n");
    SIM_Override override;
    override.Load(dir / "o.ini");
    EXPECT_EQ(override.HostName, "A");
    EXPECT_EQ(override.TargetName, "B");
    EXPECT_EQ(override.Equation, "0+(0.5*x)");
    EXPECT_EQ(override.Inertia, 3);

    // Loading a file that does not exist leaves the fields at their empty defaults.
    SIM_Override missing;
    missing.Load(dir / "none.ini");
    EXPECT_EQ(missing.HostName, "");
    EXPECT_EQ(missing.Inertia, 0);
}
} // namespace
