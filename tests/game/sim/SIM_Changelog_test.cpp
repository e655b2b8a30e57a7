// The change log: records with their type, turn and targets; look-ups by type, name and age.
#include "SIM_Changelog.h"

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Dilemma.h"
#include "SIM_Event.h"
#include "SIM_Gameplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Targets = std::vector<std::string>;

// The tests use a log of their own, but its records take their turn from the shared gameplay
// object. A test therefore sets the turn first and adds the record afterwards.
class ChangelogTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Log.Clear();
        // The turn is shared state, so it is reset here and again in TearDown to keep the tests
        // independent.
        SIM_GetGameplay()->CurrentTurn = 0;
        // A neuron that acts on two statistics, one of them twice.
        Source = AddNeuron("Source");
        SIM_Neuron* gdp = AddNeuron("GDP");
        SIM_Neuron* crime = AddNeuron("Crime");
        // The order of these links is the order in which the targets are expected: GDP, Crime,
        // GDP.
        Link(Source, gdp, "0+(0.1*x)");
        Link(Source, crime, "0-(0.2*x)");
        Link(Source, gdp, "0+(0.3*x)");
    }
    void TearDown() override
    {
        Log.Clear();
        SIM_GetGameplay()->CurrentTurn = 0;
        SimTest::TearDown();
    }

    void At(int turn) { SIM_GetGameplay()->CurrentTurn = turn; }

    // Separate from the log that SIM_GetChangelog gives, so game code writing there can't add
    // records to this one.
    SIM_Changelog Log;
    SIM_Neuron* Source = nullptr;
};
} // namespace

TEST_F(ChangelogTest, ARecordKeepsItsTypeTurnAndTheTargetsOfTheObject)
{
    struct Case
    {
        SIM_ChangeEvent::CHANGETYPE Type;
        // Whether Source is passed with the record or null, which leaves nothing to read targets
        // from.
        bool BObject;
        Targets Expected;
    };
    const Targets outputs = {"GDP", "Crime", "GDP"}; // in the order found, repeats kept
    // Policies, sliders and situations take the outputs of the neuron they are given. An attack
    // keeps no targets even with an object, and a missing object gives an empty list and no
    // failure.
    const Case cases[] = {
        {SIM_ChangeEvent::POLICY_INTRODUCED, true, outputs},
        {SIM_ChangeEvent::POLICY_CANCELLED, true, outputs},
        {SIM_ChangeEvent::SLIDER_RAISED, true, outputs},
        {SIM_ChangeEvent::SLIDER_LOWERED, true, outputs},
        {SIM_ChangeEvent::SITUATION_STARTED, true, outputs},
        {SIM_ChangeEvent::SITUATION_ENDED, true, outputs},
        {SIM_ChangeEvent::ATTACK, true, {}},
        {SIM_ChangeEvent::MINISTER_RESIGNED, false, {}},
        {SIM_ChangeEvent::MINISTER_FIRED, false, {}},
        {SIM_ChangeEvent::POLICY_INTRODUCED, false, {}},
    };
    int turn = 0;
    for (const Case& c : cases)
    {
        // A new turn for each record, from 1 upwards, so a stale turn would be noticed.
        At(++turn);
        Log.AddEvent(c.Type, "Source", c.BObject ? Source : nullptr);
        const SIM_ChangeEvent& record = Log.Events.back();
        EXPECT_EQ(record.type, c.Type);
        EXPECT_EQ(record.name, "Source");
        EXPECT_EQ(record.turn, turn);
        EXPECT_EQ(record.targets, c.Expected) << "type " << c.Type;
    }
    EXPECT_EQ(Log.Events.size(), std::size(cases)); // oldest first, never trimmed
    EXPECT_EQ(Log.Events.front().turn, 1);
    EXPECT_TRUE(Log.Events.front().HasTarget("Crime"));
    // Target names are compared with regard to case.
    EXPECT_FALSE(Log.Events.front().HasTarget("crime"));
}

TEST_F(ChangelogTest, EventsDilemmaChoicesAndMinistersTakeTheGrudgeTargetsOfTheirScripts)
{
    // The target of a grudge is the third argument of CreateGrudge. The Funds call between the two
    // shows that other commands are passed over without ending the search.
    const char* script = "CreateGrudge(Tax,Tax,Poor,0.1,0.9);Funds(-5);CreateGrudge(Tax,Tax,Young,0.1,0.9);";
    SIM_Event* storm = Own(new SIM_Event);
    storm->OnImplement = script;
    Log.AddEvent(SIM_ChangeEvent::EVENT, "Storm", storm);
    EXPECT_EQ(Log.Events.back().targets, (Targets{"Poor", "Young"}));

    SIM_Dilemma* dilemma = Own(new SIM_Dilemma);
    // An option carries its own script, so the grudges come from the chosen option and not from
    // the dilemma as a whole.
    SIM_DilemmaOption option(dilemma);
    option.OnImplement = "CreateGrudge(No,No,Retired,0.2,0.5);";
    Log.AddEvent(SIM_ChangeEvent::DILEMMA_OPTION, "Strike", &option);
    EXPECT_EQ(Log.Events.back().targets, (Targets{"Retired"}));

    // A resignation or firing names its fixed script only when it is given an object.
    qvtest::InFolder folder(Work.Path());
    ASSERT_TRUE(folder.Ok);
    ASSERT_TRUE(qvtest::WriteFile(Work / "data/simulation/scripts/fire_minister.txt",
                                  "CreateGrudge(Fired,Fired,Wealthy,0.1,0.9);\n"));
    // The event given here has a script that names Poor and Young, yet the record shows Wealthy:
    // for this type the script file counts and the object just has to be there.
    Log.AddEvent(SIM_ChangeEvent::MINISTER_FIRED, "Jo Bloggs", storm);
    EXPECT_EQ(Log.Events.back().targets, (Targets{"Wealthy"}));
    Log.AddEvent(SIM_ChangeEvent::MINISTER_FIRED, "Jo Bloggs", nullptr);
    EXPECT_TRUE(Log.Events.back().targets.empty());
}

TEST_F(ChangelogTest, HasEventLooksBackAtMostTheGivenNumberOfTurns)
{
    // The record is made at turn 6 and the look-ups come at turn 10, which makes its age 4.
    At(6);
    Log.AddEvent(SIM_ChangeEvent::SLIDER_LOWERED, "Tax", nullptr);
    At(10);
    struct Case
    {
        SIM_ChangeEvent::CHANGETYPE Type;
        const char* Name;
        int Turns;
        bool Expected;
    };
    // The limit is inclusive: 4 turns reach the record and 3 do not. A limit of -1 means any age
    // and 0 means the current turn alone. The last two rows have no age limit, so it is the type
    // or the name that fails to match.
    const Case cases[] = {
        {SIM_ChangeEvent::SLIDER_LOWERED, "Tax", 4, true},
        {SIM_ChangeEvent::SLIDER_LOWERED, "Tax", 3, false},
        {SIM_ChangeEvent::SLIDER_LOWERED, "Tax", -1, true},
        {SIM_ChangeEvent::SLIDER_LOWERED, "Tax", 0, false},
        {SIM_ChangeEvent::SLIDER_RAISED, "Tax", -1, false},
        {SIM_ChangeEvent::SLIDER_LOWERED, "Tariff", -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Log.HasEvent(c.Type, c.Name, c.Turns), c.Expected) << c.Name << " " << c.Turns;
    // The same type and name as the old record, now with age 0, so the look-up must not stop at
    // the older one.
    Log.AddEvent(SIM_ChangeEvent::SLIDER_LOWERED, "Tax", nullptr);
    EXPECT_TRUE(Log.HasEvent(SIM_ChangeEvent::SLIDER_LOWERED, "Tax", 0)); // made this turn
}

TEST_F(ChangelogTest, GetLastEventGivesTheNewestOfAType)
{
    // An empty log gives null, so callers have to check before they use the record.
    EXPECT_EQ(Log.GetLastEvent(SIM_ChangeEvent::EVENT), nullptr);
    At(2);
    Log.AddEvent(SIM_ChangeEvent::EVENT, "Storm", nullptr);
    At(3);
    Log.AddEvent(SIM_ChangeEvent::EVENT, "Flood", nullptr);
    // A later record of another type must not hide the flood.
    Log.AddEvent(SIM_ChangeEvent::ATTACK, "Riot", nullptr);
    SIM_ChangeEvent* last = Log.GetLastEvent(SIM_ChangeEvent::EVENT);
    ASSERT_NE(last, nullptr);
    // Storm is older and of the same type, so this tells the newest match from the first.
    EXPECT_EQ(last->name, "Flood");
    EXPECT_EQ(last->turn, 3);

    Log.Clear();
    EXPECT_TRUE(Log.Events.empty());
    EXPECT_EQ(Log.GetLastEvent(SIM_ChangeEvent::ATTACK), nullptr);
}
