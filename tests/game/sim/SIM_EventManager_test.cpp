// Events: their files, the random choice of a turn (threshold, spacing, minimum turn, special
// events, prerequisites, ties) and firing, also from inside another script.
#include "SIM_EventManager.h"

#include "GRandom.h"
#include "QVHappenFixture.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class EventTest : public qvtest::HappenTest
{
protected:
    void SetUp() override
    {
        HappenTest::SetUp();
        SIM_GetMissionOptions()->options.clear();
        SIM_GetChangelog()->Clear();
        SIM_GetEventManager()->Initialise();
        SIM_GetEventManager()->ResolveConnections();
    }

    static SIM_Event* Event(const char* name) { return SIM_GetEventManager()->GetEvent(name); }
    // Runs the manager's turn at the given turn number, with this turn's notices only.
    static void Turn(int turn)
    {
        SIM_GetIssueManager()->Initialise();
        SIM_GetGameplay()->CurrentTurn = turn;
        SIM_GetEventManager()->NextTurn();
    }
    // The events that fired at random in the last turn.
    static std::vector<std::string> Fired()
    {
        std::vector<std::string> names;
        for (SIM_Issue* issue : SIM_GetIssueManager()->Issues)
            if (issue->Type == ISSUE_EVENT) names.push_back(static_cast<SIM_Event*>(issue->PObject)->Name);
        return names;
    }
    static void SetValues(float strike, float boom)
    {
        Event("Strike")->Value = strike;
        Event("Boom")->Value = boom;
    }
};

TEST_F(EventTest, FilesAreReadInNameOrderBaseFirstThenMods)
{
    APP_GetModSupport()->ModPaths.push_back("mod");
    SIM_GetEventManager()->Initialise();

    std::vector<std::string> names;
    for (SIM_Event* event : SIM_GetEventManager()->Events)
        names.push_back(event->Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Boom", "Strike", "Summit", "Loop", "Ping", "Pong", "ModEvent"}));

    SIM_Event* strike = Event("Strike");
    EXPECT_EQ(strike->GUIName, "General Strike");
    EXPECT_EQ(strike->Texture, "event_strike.jpg");
    EXPECT_EQ(strike->GUISound, "crowd");
    EXPECT_EQ(strike->MinimumTurn, 8);
    EXPECT_FALSE(strike->BSpecial);
    EXPECT_EQ(strike->Type, NEURON_EVENT);
    EXPECT_TRUE(strike->BHidden);
    EXPECT_FLOAT_EQ(strike->Min, 0.0f);
    EXPECT_TRUE(Event("Summit")->BSpecial);
    EXPECT_EQ(Event("Boom")->Prerequisites, std::vector<std::string>{"COMPULSORY_VOTING"});
    EXPECT_EQ(Event("Boom")->MinimumTurn, 0);
    EXPECT_EQ(Event("Nothing"), nullptr);
}

// Event files whose event no saved game could find again: without a name (a file of a newline),
// with a comma in its name, or with an earlier event's name (a mod's copy). Each is left out and
// its file named once in the run, the first in a box and the rest in the error log, however
// often the events are read again (every load of a game reads them).
TEST_F(EventTest, AnEventNoSaveCouldFindIsLeftOutAndItsFileNamedOnce)
{
    const std::vector<std::pair<std::string, std::string>> files{
        {"blank_1.txt", "\n"},
        {"blank_2.txt", "\n"},
        {"comma.txt", "[config]\nName = Storm, Flood\n"},
        {"copy.txt", "[config]\nName = Strike\n"},
        {"fresh.txt", "[config]\nName = Fresh\n"},
    };
    std::vector<std::string> paths;
    for (const auto& [name, text] : files)
    {
        paths.push_back(Work / name);
        ASSERT_TRUE(qvtest::WriteFile(paths.back(), text));
    }
    for (int load = 0; load < 2; ++load)
    {
        SIM_GetEventManager()->Initialise();
        SIM_GetEventManager()->LoadEvents(paths);
    }

    std::vector<std::string> names;
    for (const SIM_Event* event : SIM_GetEventManager()->Events)
        names.push_back(event->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Boom", "Strike", "Summit", "Loop", "Ping", "Pong", "Fresh"}));
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Text.rfind("Event left out: it has no name", 0), 0u) << Boxes.Boxes[0].Text;
    EXPECT_NE(Boxes.Boxes[0].Text.find("(" + paths[0] + ")"), std::string::npos) << Boxes.Boxes[0].Text;
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ErrorCount("(" + paths[i] + ")"), 1) << paths[i] << "\n" << ErrorLog();
    EXPECT_EQ(ErrorCount("Event [Storm, Flood] left out: its name holds a comma"), 1);
    EXPECT_EQ(ErrorCount("Event [Strike] left out: an earlier one has its name"), 1);
    // No neuron is left behind by the events left out.
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->AllNeurons)
        EXPECT_FALSE(neuron->Type == NEURON_EVENT && neuron->Name.empty());
}

TEST_F(EventTest, InfluencesFeedTheValueClampedToZeroToOne)
{
    Unrest->Value = 2.0f;
    Unrest->UpdateOutputs();
    EXPECT_FLOAT_EQ(Event("Strike")->CalculateValue(), 1.0f);
    Unrest->Value = -0.5f;
    Unrest->UpdateOutputs();
    EXPECT_FLOAT_EQ(Event("Strike")->CalculateValue(), 0.0f);
}

TEST_F(EventTest, FiresAtTheThresholdOnlyAfterThreeTurns)
{
    SIM_GetMissionOptions()->AddOption("COMPULSORY_VOTING");
    SetValues(0.0f, 0.7f);

    Turn(1);
    Turn(2);
    EXPECT_TRUE(Fired().empty()); // the first two turns of a game fire nothing
    Turn(3);
    EXPECT_EQ(Fired(), std::vector<std::string>{"Boom"});
    EXPECT_EQ(SIM_GetEventManager()->TurnsSinceLastEvent, 0);
    EXPECT_TRUE(Event("Boom")->BTriggered);

    Turn(4);
    Turn(5);
    EXPECT_TRUE(Fired().empty());
    SetValues(0.0f, 0.69f);
    for (int turn = 6; turn < 12; ++turn)
    {
        Turn(turn);
        EXPECT_TRUE(Fired().empty());
    }
    // The count kept rising, so an event may fire as soon as one reaches the threshold.
    SetValues(0.0f, 0.7f);
    Turn(12);
    EXPECT_EQ(Fired(), std::vector<std::string>{"Boom"});
}

TEST_F(EventTest, MinimumTurnPrerequisitesAndSpecialEventsHoldBack)
{
    Event("Summit")->Value = 1.0f;
    SetValues(0.9f, 1.0f); // Boom waits for its mission option
    for (int turn = 1; turn <= 8; ++turn)
        Turn(turn);
    EXPECT_TRUE(Fired().empty());
    EXPECT_EQ(SIM_GetEventManager()->TurnsSinceLastEvent, 8);

    Turn(9);
    EXPECT_EQ(Fired(), std::vector<std::string>{"Strike"});
}

TEST_F(EventTest, TiesArePickedAmongTheBestWithRandomChoice)
{
    SIM_GetMissionOptions()->AddOption("COMPULSORY_VOTING");
    SetValues(0.9f, 0.9f);
    Event("Loop")->BSpecial = false;
    Event("Loop")->Value = 0.8f;

    bool seen[2] = {false, false};
    for (unsigned seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int pick = GRandom::RandomChoice(2);
        seen[pick] = true;
        std::srand(seed);
        SIM_GetEventManager()->TurnsSinceLastEvent = 5;
        Turn(20);
        // Candidates in list order: Boom, then Strike; the 0.8 event is never one.
        EXPECT_EQ(Fired(), std::vector<std::string>{pick == 0 ? "Boom" : "Strike"});
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(EventTest, ARandomFiringIsLoggedWithItsGrudgeTargets)
{
    SetValues(0.8f, 0.0f);
    SIM_GetEventManager()->TurnsSinceLastEvent = 5;
    Turn(10);

    ASSERT_EQ(Fired(), std::vector<std::string>{"Strike"});
    SIM_ChangeEvent* record = SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::EVENT);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "Strike");
    EXPECT_EQ(record->turn, 10);
    EXPECT_EQ(record->targets, (std::vector<std::string>{"Unrest", "GDP"}));
    EXPECT_EQ(GrudgesOn("Unrest").size(), 1u);
    EXPECT_EQ(GrudgesOn("GDP").size(), 1u);
}

TEST_F(EventTest, FiringByNameRunsTheScriptAndAddsANoticeButNoRecord)
{
    SIM_Issue* issue = Event("Strike")->Trigger();

    ASSERT_NE(issue, nullptr);
    EXPECT_EQ(issue->PObject, Event("Strike"));
    EXPECT_EQ(issue->Type, ISSUE_EVENT);
    EXPECT_EQ(GrudgesOn("Unrest").size(), 1u);
    EXPECT_EQ(SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::EVENT), nullptr);
    EXPECT_EQ(SIM_GetEventManager()->TurnsSinceLastEvent, 0);
}

TEST_F(EventTest, AnEventTriggeredInsideItsOwnScriptIsSkippedOnce)
{
    SIM_GetScript()->RunScript("TriggerEvent(Loop);CreateGrudge(Outer,_hidden_,Unrest,0.1,0.5)");

    EXPECT_EQ(ErrorCount("Event Loop triggered inside its own script"), 1);
    EXPECT_EQ(Fired(), std::vector<std::string>{"Loop"});
    EXPECT_EQ(GrudgesOn("GDP").size(), 1u);    // the rest of the event's script ran
    EXPECT_EQ(GrudgesOn("Unrest").size(), 1u); // and so did the outer script

    // Through another event: Ping runs Pong, which asks for Ping again.
    Event("Ping")->Trigger();
    EXPECT_EQ(ErrorCount("Event Ping triggered inside its own script"), 1);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"Loop", "Pong", "Ping"}));

    // Once done, an event can fire again.
    EXPECT_NE(Event("Loop")->Trigger(), nullptr);
}
} // namespace
