// Dilemmas: their files and tokens, the choice of a turn, the block after a dilemma was raised,
// and implementing an option.
#include "SIM_DilemmaManager.h"

#include "APP_DataFiles.h"
#include "QVHappenFixture.h"
#include "SIM_Dilemma.h"
#include "SIM_FinanceManager.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives the dilemma manager from reading its files to raising a dilemma and carrying out an
// option. The fixture loads the dilemmas afresh for each case, and most cases then set values by
// hand and play single manager turns. Turn empties the notices first, so Raised reports only what
// that turn produced. The manager's turn leaves the values as they were set, which lets one
// SetValues call serve many turns.
class DilemmaTest : public qvtest::HappenTest
{
protected:
    void SetUp() override
    {
        HappenTest::SetUp();
        APP_GetOptions()->Set("OPTIONS_DILEMMAS", 1.0f);
        // With the mission options cleared, a dilemma with an unmet prerequisite stays at zero and
        // cannot compete with the values set by a case.
        SIM_GetMissionOptions()->options.clear();
        SIM_Names* names = SIM_GetNames();
        names->MaleNames = {"Adam", "Bill", "Carl", "Dave", "Emil"};
        names->FemaleNames = {"Fay", "Gwen", "Hope"};
        names->Surnames = {"Innes", "Jones", "Kerr", "Lyle"};
        SIM_GetDilemmaManager()->Initialise();
        SIM_GetDilemmaManager()->ResolveConnections();
    }

    static SIM_Dilemma* Dilemma(const char* name) { return SIM_GetDilemmaManager()->GetDilemma(name); }
    // The manager's turn with this turn's notices only; an event may have fired first.
    static void Turn(bool eventFired = false)
    {
        SIM_GetIssueManager()->Initialise();
        // The event notice has to be there before NextTurn, because the manager looks for it and
        // then passes over dilemmas for that turn. Any simulation object will do as its subject.
        if (eventFired) SIM_GetIssueManager()->AddIssue(SIM_GetSimulation()->PGlobals[0], ISSUE_EVENT);
        SIM_GetDilemmaManager()->NextTurn();
    }
    static SIM_Dilemma* Raised() { return SIM_GetIssueManager()->GetFirstDilemma(); }
    static void SetValues(float ports, float docks)
    {
        Dilemma("Ports")->Value = ports;
        Dilemma("Docks")->Value = docks;
    }
};

TEST_F(DilemmaTest, FilesAreReadInNameOrderWithTheirOptions)
{
    APP_GetModSupport()->ModPaths.push_back("mod");
    // This second Initialise replaces the dilemmas loaded by SetUp, so each name appears once. The
    // order is that of the files, with the mod's after the base game's, and not the alphabetical
    // order of the dilemma names.
    SIM_GetDilemmaManager()->Initialise();

    std::vector<std::string> names;
    for (SIM_Dilemma* dilemma : SIM_GetDilemmaManager()->Dilemmas)
        names.push_back(dilemma->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ports", "Docks", "Voting", "ModDilemma"}));

    SIM_Dilemma* docks = Dilemma("Docks");
    EXPECT_EQ(docks->Type, NEURON_DILEMMA);
    EXPECT_EQ(docks->GUIName, "Dock Strike");
    EXPECT_EQ(docks->Description, "The dockers want a raise costing $500.00 Mn a year.");
    ASSERT_EQ(docks->Options.size(), 2u);
    EXPECT_EQ(docks->Options[0]->DilemmaName, "Docks");
    EXPECT_EQ(docks->Options[0]->DilemmaGUIName, "Dock Strike");
    EXPECT_EQ(docks->Options[1]->Name, "Refuse");
    EXPECT_EQ(docks->Options[1]->OnImplement, "CreateGrudge(Dockers angry,_hidden_,Unrest,0.1,0.9);");
    EXPECT_EQ(docks->BlockedTurns, 0);
}

TEST_F(DilemmaTest, NameTokensTakeOneNamePerOption)
{
    const SIM_DilemmaOption* pay = Dilemma("Docks")->Options[0];
    // The name is picked at random from the lists, so it is cut out of the option's name and
    // looked for in the description. Both must show the same one, and so must its two places
    // within the description.
    const std::string male = pay->Name.substr(4); // "Pay " + name
    EXPECT_EQ(pay->Description, male + " of the union thanks you; " + male + " will remember.");
    EXPECT_EQ(male.find('<'), std::string::npos);
    const std::string& refuse = Dilemma("Docks")->Options[1]->Description;
    EXPECT_EQ(refuse.find("<FemaleName>"), std::string::npos);
    EXPECT_NE(refuse.find(" leads the pickets."), std::string::npos);
}

TEST_F(DilemmaTest, SpendTokenShowsTheMissionsMoney)
{
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Costs <SPENDADJUST:500>a year", "Costs $500.00 Mn a year"},
        {"<SPENDADJUST 2500>.", "$2.50 Bn ."},
        {"<SPENDADJUST:1>and <SPENDADJUST:2>", "$1.00 Mn and <SPENDADJUST:2>"}, // only the first
        {"No token", "No token"},
        {"Open <SPENDADJUST:12", "Open <SPENDADJUST:12"},
        {"Bare <SPENDADJUST> word <b>", "Bare <SPENDADJUST> word <b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dilemma("Ports")->TokenReplace(c.text), c.shown) << c.text;

    // The text has 3015 characters, 15 of them the token, and must come back cut to exactly the
    // limit.
    const std::string longText = "<SPENDADJUST:5>" + std::string(3000, 'x');
    EXPECT_EQ(Dilemma("Ports")->TokenReplace(longText).size(), kMaxDilemmaText);
}

TEST_F(DilemmaTest, OptionTextsThatGrowWithTheirNamesAreCapped)
{
    // With a single entry in each list the replacement is known: every 10-character token becomes
    // a 45-character full name, so 200 of them grow from 2000 to 9000 characters. The limit
    // therefore has to hold after the replacement and not just on the text read.
    SIM_GetNames()->MaleNames = {"Maximilian-Alexander"};
    SIM_GetNames()->Surnames = {"Featherstonehaugh-Smythe"};
    std::string tokens;
    for (int i = 0; i < 200; ++i)
        tokens += "<MaleName>";
    const std::string path = Work / "long.txt";
    ASSERT_TRUE(qvtest::WriteFile(path, "[dilemma]\nname = Long\n\n[option1]\nName = " + tokens + "\n"));
    SIM_Dilemma* dilemma = new SIM_Dilemma;
    // The manager's list takes the raw pointer, and the case does not delete it.
    SIM_GetDilemmaManager()->Dilemmas.push_back(dilemma);
    dilemma->Initialise(path);

    ASSERT_EQ(dilemma->Options.size(), 1u);
    const std::string& name = dilemma->Options[0]->Name;
    EXPECT_EQ(name.size(), kMaxDilemmaText);
    EXPECT_EQ(name.rfind("Maximilian-Alexander Featherstonehaugh-Smythe", 0), 0u);
}

TEST_F(DilemmaTest, TheBestViableAboveOneHalfIsRaised)
{
    const struct
    {
        float ports, docks;
        const char* raised; // null: none
    } cases[] = {
        {0.8f, 0.8f, "Ports"}, // a tie keeps the one read first
        {0.6f, 0.8f, "Docks"},
        {0.5f, 0.5f, nullptr},
        {0.2f, 0.51f, "Docks"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ports << " " << c.docks);
        // Loading again drops the block set by the case before. Otherwise the "Docks" raised by
        // the second row would still be blocked when the fourth row expects it.
        SIM_GetDilemmaManager()->Initialise();
        SetValues(c.ports, c.docks);
        Turn();
        SIM_Dilemma* raised = Raised();
        if (!c.raised)
            EXPECT_EQ(raised, nullptr);
        else
        {
            ASSERT_NE(raised, nullptr);
            EXPECT_EQ(raised->Name, c.raised);
            EXPECT_EQ(raised->BlockedTurns, kDilemmaBlockedTurns);
        }
    }
}

TEST_F(DilemmaTest, ABlockCountsOnlyTheTurnsInWhichDilemmasAreConsidered)
{
    SetValues(0.0f, 0.9f);
    Turn();
    ASSERT_EQ(Raised(), Dilemma("Docks"));

    int considered = 0;
    // The loop ends with one blocked turn left. With a block of 32 it needs 31 considered turns,
    // and as 8 of every 15 turns count, it runs for 58 turns in all.
    for (int turn = 1; considered < kDilemmaBlockedTurns - 1; ++turn)
    {
        // Every third turn an event fires, every fifth the player has dilemmas off.
        const bool eventFired = turn % 3 == 0;
        const bool option = turn % 5 != 0;
        APP_GetOptions()->Set("OPTIONS_DILEMMAS", option ? 1.0f : 0.0f);
        Turn(eventFired);
        if (option && !eventFired) ++considered;
        ASSERT_EQ(Raised(), nullptr) << "considered turn " << considered;
        EXPECT_EQ(Dilemma("Docks")->BlockedTurns, kDilemmaBlockedTurns - considered);
    }
    APP_GetOptions()->Set("OPTIONS_DILEMMAS", 1.0f);
    // With one blocked turn left, an event turn neither uses it up nor raises the dilemma. The
    // next free turn takes the block to zero before choosing, so the dilemma returns in that same
    // turn.
    Turn(true);
    EXPECT_EQ(Raised(), nullptr);
    Turn();
    EXPECT_EQ(Raised(), Dilemma("Docks")); // the 32nd considered turn
}

TEST_F(DilemmaTest, ImplementingAnOptionRunsItAndEndsThePendingDilemma)
{
    SetValues(0.0f, 0.9f);
    Turn();
    ASSERT_TRUE(SIM_GetIssueManager()->DilemmasPending());
    const float debt = SIM_GetFinanceManager()->Debt;

    Dilemma("Docks")->Options[0]->Implement();

    EXPECT_FALSE(SIM_GetIssueManager()->DilemmasPending());
    // The cost is on the debt at once, without a finance turn being played.
    EXPECT_FLOAT_EQ(SIM_GetFinanceManager()->Debt - debt, 500.0f);
    ASSERT_EQ(GrudgesOn("Unrest").size(), 1u);
    EXPECT_EQ(GrudgesOn("Unrest")[0]->GUIName, "Dockers pleased");
}

TEST_F(DilemmaTest, AnInactivePrerequisiteKeepsTheValueAtZero)
{
    Unrest->Value = 1.0f;
    // UpdateOutputs passes the new value on to the connections, which is what CalculateValue adds
    // up. The prerequisite is looked up at each calculation, so adding the option is enough to let
    // the same input through.
    Unrest->UpdateOutputs();
    SIM_Dilemma* voting = Dilemma("Voting");

    EXPECT_FLOAT_EQ(voting->CalculateValue(), 0.0f);
    EXPECT_FLOAT_EQ(voting->Value, 0.0f);
    SIM_GetMissionOptions()->AddOption("COMPULSORY_VOTING");
    EXPECT_FLOAT_EQ(voting->CalculateValue(), 1.0f);
}

TEST_F(DilemmaTest, AFolderWithoutDilemmasIsReported)
{
    SIM_GetDilemmaManager()->Release();
    // The pattern matches no file, so the manager gets an empty list. This logs one error and
    // leaves a manager that can still take its turn.
    SIM_GetDilemmaManager()->LoadDilemmas(APP_FindFiles(Work / "none/*.txt"));

    EXPECT_TRUE(SIM_GetDilemmaManager()->Dilemmas.empty());
    EXPECT_EQ(ErrorCount("-- !All.empty()"), 1);
    Turn(); // nothing to raise, and nothing breaks
    EXPECT_EQ(Raised(), nullptr);
}
} // namespace
