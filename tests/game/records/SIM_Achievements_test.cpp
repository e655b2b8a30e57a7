// Achievements: reading the catalogue and "achievements.ini", the ordinary conditions against
// fixture neurons, the special conditions, the order of a check and the rewrite at every unlock.
#include "SIM_Achievements.h"

#include "APP_Environment.h"
#include "GTimer.h"
#include "QVInFolder.h"
#include "QVRecordingNotices.h"
#include "QVSimFixture.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Policy.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Statistics.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Condition = SIM_Achievement::SIM_ACHCondition;

// Fixture for the achievement tests. It runs them in the "records" fixture folder, where the
// catalogue is read, and keeps "achievements.ini" in the temporary user folder. The helpers build
// neurons, policies, voter groups and statistics directly in the managers' lists, so a condition
// can be set up without playing any turns.
class AchievementsTest : public qvtest::SimTest
{
protected:
    // The notice list holds plain pointers to achievements, so it is emptied before the base class
    // takes the simulation down.
    void TearDown() override
    {
        qvtest::Notices().Achievements.clear(); // the pop-ups close
        SimTest::TearDown();
    }

    std::string UserFile() const { return qvtest::ReadFile(User / "achievements.ini"); }

    // Copies the names of the open pop-ups in the order they were opened, so a test can compare
    // them with a list of strings.
    static std::vector<std::string> PopupNames()
    {
        std::vector<std::string> names;
        for (const SIM_Achievement* popup : qvtest::Notices().Achievements)
            names.push_back(popup->Name);
        return names;
    }

    // Walks the catalogue, so the names come out in catalogue order whatever the order of
    // unlocking. The user file is written in that order too, which lets both be checked against
    // the same list.
    static std::vector<std::string> Unlocked()
    {
        std::vector<std::string> names;
        for (const auto& achievement : SIM_GetAchievements()->Achievements)
            if (achievement->BUnlocked) names.push_back(achievement->Name);
        return names;
    }

    // Writes straight into the list instead of going through ChangeStatistic, so "stats.ini" is
    // not rewritten. The first entry with the name is changed; a name not yet listed gets a new
    // entry at the end.
    static void SetStatistic(const std::string& name, float value)
    {
        for (SIM_Stat& stat : SIM_GetStatistics()->All)
            if (stat.Name == name)
            {
                stat.Value = value;
                return;
            }
        SIM_GetStatistics()->All.push_back({name, value});
    }

    // A neuron whose value and every history entry are `value`, active throughout.
    SIM_Neuron* Steady(const std::string& name, float value, int type = NEURON_SIMVALUE)
    {
        SIM_Neuron* neuron = AddNeuron(name, value, type);
        // AddNeuron is given only the current value; conditions that span several turns read the
        // history, so that has to be filled as well.
        Fill(neuron, value);
        return neuron;
    }

    // Fill marks every past turn as active whatever `active` says, because `active` sets only the
    // present state. A test that wants a policy out of force in the past must clear those
    // ActiveHistory entries itself, as is done for "Curfew".
    SIM_Policy* Policy(const std::string& name, float value, bool active, float implementation)
    {
        SIM_Policy* policy = Own(new SIM_Policy);
        policy->Name = name;
        policy->Value = value;
        policy->BActive = active;
        policy->Implementation = implementation;
        Fill(policy, value);
        SIM_GetSimulation()->AddNeuron(policy);
        return policy;
    }

    // Index 0 is the newest turn, so History[3] is the fourth newest. Both arrays are filled over
    // the whole kNeuronHistory length.
    static void Fill(SIM_Neuron* neuron, float value)
    {
        for (int i = 0; i < kNeuronHistory; ++i)
        {
            neuron->History[i] = value;
            neuron->ActiveHistory[i] = true;
        }
    }

    // The happiness goes into the group itself and the share of voters into its PercentageNeuron.
    // A "_perc" target reads the second, *POPULARLEADER the first.
    static SIM_VoterType* Group(const std::string& name, float happiness, float share = 0.0f)
    {
        SIM_VoterType* group = new SIM_VoterType; // the voter manager owns and releases it
        group->Name = name;
        group->Value = happiness;
        group->PercentageNeuron.Value = share;
        SIM_GetVoterManager()->VoterTypes.push_back(group);
        return group;
    }

    // A member, so the folder has changed before SetUp and the test body run. Folder.Ok tells
    // whether the change worked.
    qvtest::InFolder Folder{qvtest::FixturePath("records")};
};

TEST_F(AchievementsTest, TheCatalogueReadsEveryRowAndItsConditions)
{
    // Without the fixture folder the catalogue would be missing and each check below would fail
    // for the wrong reason.
    ASSERT_TRUE(Folder.Ok);
    SIM_Achievements* achievements = SIM_GetAchievements();
    achievements->Initialise();
    ASSERT_EQ(achievements->Achievements.size(), 6u);

    const SIM_Achievement* jobless = achievements->GetByName("lowjobless");
    ASSERT_NE(jobless, nullptr);
    EXPECT_EQ(jobless->GUIName, "Low Joblessness");
    EXPECT_EQ(jobless->Icon, "ach_jobless.dds");
    EXPECT_EQ(jobless->Description, "Keep joblessness low, for a whole year.");
    // Stops the test here if the count is wrong, since indexing an empty list below would be
    // undefined.
    ASSERT_EQ(jobless->Conditions.size(), 1u);
    EXPECT_EQ(jobless->Conditions[0].Target, "Joblessness");
    EXPECT_EQ(jobless->Conditions[0].Type, SIM_Achievement::CONDITION_ATMOST);
    EXPECT_FLOAT_EQ(jobless->Conditions[0].Value, 0.2f);
    EXPECT_EQ(jobless->Conditions[0].Turns, 4);

    // An achievement without conditions has nothing that can fail, so the first Check unlocks it.
    EXPECT_TRUE(achievements->GetByName("anytime")->Conditions.empty());
    EXPECT_EQ(achievements->GetByName("richfirst")->Conditions.size(), 2u); // the empty last cell is skipped

    // A special target needs no operator; an empty cell between conditions is skipped.
    const SIM_Achievement* veteran = achievements->GetByName("veteran");
    ASSERT_EQ(veteran->Conditions.size(), 2u);
    EXPECT_EQ(veteran->Conditions[0].Target, "*ELDERSTATESMAN");
    EXPECT_EQ(veteran->Conditions[1].Type, SIM_Achievement::CONDITION_ATLEAST);
    EXPECT_FLOAT_EQ(veteran->Conditions[1].Value, 0.0f); // missing value and turns read as 0
    EXPECT_EQ(veteran->Conditions[1].Turns, 0);

    // Only the ordinary condition with an unknown operator is reported, and it is kept.
    const SIM_Achievement* odd = achievements->GetByName("oddop");
    ASSERT_EQ(odd->Conditions.size(), 1u);
    // Keeping the condition matters: an unknown type is never met, so "oddop" stays locked in a
    // check. Were it dropped, the achievement would have no conditions and unlock at once, as
    // "anytime" does.
    EXPECT_EQ(odd->Conditions[0].Type, SIM_Achievement::CONDITION_UNKNOWN);
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_NE(ErrorLog().find("Wrong condition"), std::string::npos);

    EXPECT_EQ(achievements->GetByName("nosuch"), nullptr);
    // This flag goes with the rule that a later Initialise reads nothing again.
    EXPECT_TRUE(achievements->BInitialised);
}

// Builds the conditions by hand and asks ConditionMet directly, so neither the catalogue nor
// Initialise is involved. With Turns at 0 the current value decides; with a higher number the
// condition must hold in that many of the newest history entries.
TEST_F(AchievementsTest, OrdinaryConditionsTestValuesAndHistories)
{
    SIM_Neuron* growth = Steady("Growth", 0.6f);
    // Lies between the thresholds used below: at least 0.5 holds for three turns (0.6 each) and
    // fails for four, while at least 0.4 holds over the whole history.
    growth->History[3] = 0.45f;
    SIM_Neuron* riots = Steady("Riots", 0.8f, NEURON_SITUATION);
    riots->BActive = false; // its current value still counts
    // The stored value of that turn remains 0.8; only the flag makes it count as 0, so at least
    // 0.5 holds for three turns and fails for four.
    riots->ActiveHistory[3] = false;
    // The value 0.7 would pass both at least 0.5 and at most 0.9, so the two failing cases can
    // come only from the implementation of 0.5. "FlatTax" has the same value at full
    // implementation and passes.
    Policy("CarbonTax", 0.7f, true, 0.5f);
    Policy("FlatTax", 0.7f, true, 1.0f);
    SIM_Policy* curfew = Policy("Curfew", 0.7f, false, 1.0f);
    // Out of force now and in the two newest entries; from index 2 on Fill has left it active.
    // Conditions over two turns therefore see only zeros, and a third turn brings back 0.7.
    curfew->ActiveHistory[0] = curfew->ActiveHistory[1] = false;
    // Happiness 0.9 and share 0.3 are far apart: at least 0.5 would hold for the happiness but
    // fails for the share.
    Group("Farmers", 0.9f, 0.3f);

    struct Case
    {
        const char* Target;
        int Type;
        float Value;
        int Turns;
        bool Holds;
    };
    // Plain ints, because the Type of a row may also be a number outside the enumeration, such as
    // the -1 in the last row.
    const int kAtLeast = SIM_Achievement::CONDITION_ATLEAST;
    const int kAtMost = SIM_Achievement::CONDITION_ATMOST;
    const int kNotActive = SIM_Achievement::CONDITION_NOTACTIVE;
    const Case cases[] = {
        {"Growth", kAtLeast, 0.5f, 0, true},
        {"Growth", kAtLeast, 0.5f, 3, true},
        {"Growth", kAtLeast, 0.5f, 4, false}, // the fourth newest entry is below
        {"Growth", kAtLeast, 0.6f, 0, true},  // equal to the threshold: both at least...
        {"Growth", kAtMost, 0.6f, 0, true},   // ...and at most
        {"Growth", kAtMost, 0.5f, 0, false},
        {"Growth", kAtMost, 0.6f, 4, true},
        {"Growth", kAtLeast, 0.4f, 99, true}, // more turns than the history holds count as 33
        {"Riots", kAtLeast, 0.5f, 3, true},
        {"Riots", kAtLeast, 0.5f, 4, false},     // an inactive turn of a situation counts as 0
        {"CarbonTax", kAtLeast, 0.5f, 0, false}, // in force but not fully implemented
        {"CarbonTax", kAtMost, 0.9f, 0, false},
        {"FlatTax", kAtLeast, 0.5f, 4, true},
        {"Curfew", kAtLeast, 0.5f, 0, false}, // a policy not in force is worth 0
        {"Curfew", kAtMost, 0.1f, 2, true},
        {"Curfew", kAtMost, 0.1f, 3, false},
        {"Curfew", kNotActive, 0.0f, 0, true},
        {"Curfew", kNotActive, 0.0f, 2, true},
        {"Curfew", kNotActive, 0.0f, 3, false}, // in force three turns ago
        {"FlatTax", kNotActive, 0.0f, 0, false},
        {"Growth", kNotActive, 0.0f, 0, false},     // not a policy
        {"Farmers_perc", kAtLeast, 0.25f, 0, true}, // the group's share, not its happiness
        {"Farmers_perc", kAtLeast, 0.5f, 0, false},
        {"Growth", SIM_Achievement::CONDITION_UNKNOWN, 0.0f, 0, false},
        {"Growth", -1, 0.0f, 0, false},
    };
    SIM_Achievement achievement;
    for (const Case& c : cases)
    {
        // The members are set by position, and their order (type, target, turns, value) differs
        // from that of Case. Turns and Value convert into each other silently in places, so keep
        // the two orders apart when adding a field.
        Condition condition{c.Type, c.Target, c.Turns, c.Value};
        EXPECT_EQ(achievement.ConditionMet(&condition), c.Holds)
            << c.Target << " type " << c.Type << " value " << c.Value << " turns " << c.Turns;
    }
    // Testing a condition of unknown type only fails; the message box for it belongs to reading
    // the catalogue.
    EXPECT_TRUE(Boxes.Boxes.empty());
}

// Both conditions ask for at most 1.0, which a default value of 0 would satisfy. The false result
// therefore shows that a missing target fails the condition and is not read as zero.
TEST_F(AchievementsTest, ATargetThatNamesNothingFailsAfterItsReport)
{
    SIM_Achievement achievement;
    Condition missing{SIM_Achievement::CONDITION_ATMOST, "Nowhere", 0, 1.0f};
    EXPECT_FALSE(achievement.ConditionMet(&missing));
    EXPECT_NE(DebugLog().find("Failed to find neuron: [Nowhere]"), std::string::npos);

    // The "_perc" ending sends the lookup to the voter groups, and a missing group is reported in
    // the error log, not the debug log.
    Condition noGroup{SIM_Achievement::CONDITION_ATMOST, "Nobody_perc", 0, 1.0f};
    EXPECT_FALSE(achievement.ConditionMet(&noGroup));
    EXPECT_NE(ErrorLog().find("ptype"), std::string::npos);
}

// Runs one table of steps against a single simulation. The state is never reset between rows, so
// each row starts from what the earlier ones left, and their order is part of the test.
TEST_F(AchievementsTest, SpecialConditionsHoldPastTheirThresholds)
{
    SIM_Gameplay* gameplay = SIM_GetGameplay();
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    SIM_PartyManager* parties = SIM_GetPartyManager();
    // Locals whose addresses go into the mission list below, so the list has to be emptied before
    // this function returns.
    SIM_Mission alpha;
    alpha.name = "alpha";
    SIM_Mission beta;
    beta.name = "beta";

    // Makes the two parties on the first call and only resizes their member lists afterwards. The
    // condition needs at least half the voters, rounded down, and more than four times the
    // opposition: 1000 of 2000 beats 4 x 249 = 996 but not 4 x 250 = 1000.
    auto members = [parties](int voters, int player, int opposition)
    {
        if (parties->Parties.empty())
        {
            parties->Parties = {new SIM_Party, new SIM_Party}; // released with the simulation
            parties->POppositionParty = parties->Parties[0];
            parties->PPlayerParty = parties->Parties[1];
        }
        SIM_GetVoterManager()->NumVoters = voters;
        // Only the number of members counts here, so null entries are enough.
        parties->PPlayerParty->Members.assign(static_cast<size_t>(player), nullptr);
        parties->POppositionParty->Members.assign(static_cast<size_t>(opposition), nullptr);
    };
    // Replaces all voter groups with `happy` ones at 0.7 and `unhappy` ones at 0.69, just either
    // side of the limit. Four happy groups out of five are enough, three are not, and no groups at
    // all fails.
    auto groups = [](int happy, int unhappy)
    {
        SIM_VoterManager* voters = SIM_GetVoterManager();
        // The manager's list holds plain pointers, so the groups are deleted first and the list
        // cleared straight after, before anything can read a dangling entry.
        for (SIM_VoterType* group : voters->VoterTypes)
            delete group;
        voters->VoterTypes.clear();
        for (int i = 0; i < happy + unhappy; ++i)
            Group("group" + std::to_string(i), i < happy ? 0.7f : 0.69f);
    };
    // Appends to the changelog and keeps earlier events, so a later departure is added to the
    // previous one.
    auto ministerLeft = [](SIM_ChangeEvent::CHANGETYPE type, int turn)
    {
        SIM_ChangeEvent event;
        event.type = type;
        event.turn = turn;
        SIM_GetChangelog()->Events.push_back(event);
    };
    // Debt below zero means savings: -0.6 stands for savings of 0.6.
    auto debt = [finance](float amount) { finance->Debt = amount; };

    struct Case
    {
        const char* Target;
        // A std::function, since the lambdas of the table have different types and some capture
        // the locals above.
        std::function<void()> Set;
        bool Holds;
    };
    // Add rows with care, as many lean on earlier ones. The two "*WORLDSTAGE" rows with missions
    // first beat "alpha" alone, then add "beta". For "*CABINETGOVERNMENT" the latest departure
    // counts and 24 turns must have passed: after turn 3 that is turn 27, and after the dismissal
    // on turn 10 it is turn 34.
    const Case cases[] = {
        {"*SURVIVOR", [] { SetStatistic("ASSASSINATIONS_SURVIVED", 4.0f); }, false},
        {"*SURVIVOR", [] { SetStatistic("ASSASSINATIONS_SURVIVED", 5.0f); }, true},
        {"*ELDERSTATESMAN", [] { SetStatistic("ELECTION_WINS", 4.0f); }, false},
        {"*ELDERSTATESMAN", [] { SetStatistic("ELECTION_WINS", 5.0f); }, true},
        {"*ONEPARTYSTATE", [&] { members(2000, 1000, 249); }, true},
        {"*ONEPARTYSTATE", [&] { members(2000, 1000, 250); }, false}, // not more than four times
        {"*ONEPARTYSTATE", [&] { members(2000, 999, 0); }, false},    // short of half the voters
        {"*ONEPARTYSTATE", [&] { members(1999, 999, 0); }, true},     // half rounds down
        {"*SOVEREIGNWEALTH", [&] { debt(-0.6f); }, false},            // no statistic "GDP"
        {"*SOVEREIGNWEALTH",
         [&]
         {
             // The debt is still -0.6 from the row before, so the savings of 0.6 now exceed a GDP
             // of 0.5 and the condition holds.
             SIM_SimValue* gdp = new SIM_SimValue; // the manager owns and releases it
             gdp->Name = "GDP";
             gdp->Value = 0.5f;
             SIM_GetSimValueManager()->Values.push_back(gdp);
         },
         true},
        {"*SOVEREIGNWEALTH", [&] { debt(-0.5f); }, false}, // savings of exactly one GDP
        {"*SOVEREIGNWEALTH", [&] { debt(0.3f); }, false},
        {"*WORLDSTAGE", [] {}, true}, // no missions at all
        {"*WORLDSTAGE",
         [&]
         {
             SIM_GetMissions()->Missions = {&alpha, &beta};
             SIM_GetStatistics()->MissionsBeaten = {"alpha"};
         },
         false},
        {"*WORLDSTAGE", [] { SIM_GetStatistics()->MissionsBeaten.push_back("beta"); }, true},
        {"*POPULARLEADER", [&] { groups(0, 0); }, false},
        {"*POPULARLEADER", [&] { groups(4, 1); }, true},
        {"*POPULARLEADER", [&] { groups(3, 2); }, false},
        {"*CABINETGOVERNMENT", [&] { gameplay->CurrentTurn = 40; }, false}, // nobody ever left
        {"*CABINETGOVERNMENT",
         [&]
         {
             ministerLeft(SIM_ChangeEvent::MINISTER_RESIGNED, 3);
             gameplay->CurrentTurn = 26;
         },
         false},
        {"*CABINETGOVERNMENT", [&] { gameplay->CurrentTurn = 27; }, true},
        {"*CABINETGOVERNMENT", [&] { ministerLeft(SIM_ChangeEvent::MINISTER_FIRED, 10); }, false},
        {"*CABINETGOVERNMENT", [&] { gameplay->CurrentTurn = 34; }, true},
        {"*BALANCEDBUDGET", [&] { gameplay->CurrentTurn = 19; }, false},
        {"*BALANCEDBUDGET", [&] { gameplay->CurrentTurn = 20; }, true},
        {"*BALANCEDBUDGET", [&] { finance->ExpenditureHistory[19] = 0.01f; }, false},
        {"*NOSUCHTHING", [] {}, false},
        {"SURVIVOR", [] {}, false},
    };
    for (const Case& c : cases)
    {
        // Set has to run even where the outcome seems settled, since later rows need its changes.
        c.Set();
        // CheckMet only answers and unlocks nothing. The asterisk is part of the name: by the last
        // row the survivor statistic is still 5, and "SURVIVOR" fails for lack of it.
        EXPECT_EQ(SIM_GetAchievements()->CheckMet(c.Target), c.Holds) << c.Target;
    }
    // "alpha" and "beta" end with this function, so their pointers must leave the list before the
    // simulation is taken down.
    SIM_GetMissions()->Missions.clear();
}

// A clock the test moves by hand, in milliseconds.
std::atomic<uint64_t> gNow{0};
// The members are the 32-bit ticks, the 64-bit counter and its frequency. At 1000 counts per
// second, one count is one millisecond.
const GTimerClock kFakeClock{[] { return static_cast<uint32_t>(gNow.load()); }, [] { return gNow.load(); },
                             []() -> uint64_t { return 1000; }};

TEST_F(AchievementsTest, TheFilibusterNeedsTwoHoursWithTheFocus)
{
    // Set before Renew, so that the new timer takes its starting point from this clock.
    GTimer::SetClock(&kFakeClock);
    SIM_Statistics* statistics = SIM_GetStatistics();
    qvtest::Renew(statistics); // the play-time clock starts now, as at start-up
    // 7000 seconds with the focus; the 200 after the pause bring the total to 7200, which must be
    // exceeded, and one more second does so.
    gNow += 7000 * 1000;
    statistics->PauseAppTimer(true);
    gNow += 3600 * 1000; // an hour in the background counts for nothing
    statistics->PauseAppTimer(false);
    gNow += 200 * 1000;
    EXPECT_FALSE(SIM_GetAchievements()->CheckMet("*FILLIBUSTER")); // exactly 7200 seconds
    gNow += 1000;
    EXPECT_TRUE(SIM_GetAchievements()->CheckMet("*FILLIBUSTER"));
    // The clock is shared by the whole program, so it must not stay in place for the tests that
    // follow.
    GTimer::SetClock(nullptr);
}

TEST_F(AchievementsTest, ACheckUnlocksInCatalogueOrderAndRewritesTheFile)
{
    SIM_Achievements* achievements = SIM_GetAchievements();
    achievements->Initialise();
    // Below the limit of 0.2 in every history entry, so the four turns that "lowjobless" asks for
    // are met.
    Steady("Joblessness", 0.1f);
    Steady("Wealth", 0.5f);
    SetStatistic("ASSASSINATIONS_SURVIVED", 5.0f);

    achievements->Check();
    // "survivor" holds through its special condition although "Nowhere" does not exist;
    // "richfirst" fails at "Wealth", so "Elsewhere" is never looked up.
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"anytime", "lowjobless", "survivor"}));
    EXPECT_EQ(PopupNames(), Unlocked());
    EXPECT_EQ(UserFile(), "[achievements]\nanytime\nlowjobless\nsurvivor\n");
    const std::string log = DebugLog();
    EXPECT_EQ(log.find("[Nowhere]"), std::string::npos);
    EXPECT_EQ(log.find("[Elsewhere]"), std::string::npos);
    // Three of the six achievements are unlocked: 3 / 6 = 0.5.
    EXPECT_FLOAT_EQ(achievements->GetTotalProgress(), 0.5f);

    achievements->Check(); // unlocked achievements are not tested again
    EXPECT_EQ(qvtest::Notices().Achievements.size(), 3u);

    qvtest::Notices().Achievements.erase(qvtest::Notices().Achievements.begin()); // the first pop-up closes
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"lowjobless", "survivor"}));
}

// The names count only inside [achievements]: "veteran" under [other] stays locked, and
// "retiredgoal" matches no achievement and is passed over. A key with a value, as in "anytime =
// 1", counts like a bare name.
TEST_F(AchievementsTest, TheUserFileMarksUnlockedAchievementsAndLosesUnknownNames)
{
    ASSERT_TRUE(
        qvtest::WriteFile(User / "achievements.ini",
                          "[achievements]\nsurvivor\nretiredgoal\nanytime = 1\n\n[other]\nveteran\n"));
    SIM_Achievements* achievements = SIM_GetAchievements();
    achievements->Initialise();
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"anytime", "survivor"}));
    EXPECT_TRUE(qvtest::Notices().Achievements.empty()); // loading opens no pop-up

    // Trigger unlocks without testing the conditions. It rewrites the whole file from the
    // achievements in memory, which is why "retiredgoal" disappears and catalogue order replaces
    // the order of the old file.
    achievements->GetByName("veteran")->Trigger();
    EXPECT_EQ(UserFile(), "[achievements]\nanytime\nsurvivor\nveteran\n");
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"veteran"}));

    // The catalogue is read once per run.
    ASSERT_TRUE(qvtest::WriteFile(User / "achievements.ini", "[achievements]\noddop\n"));
    // If the catalogue were read again, the list would grow beyond six; if the user file were,
    // "oddop" would be unlocked.
    achievements->Initialise();
    EXPECT_EQ(achievements->Achievements.size(), 6u);
    EXPECT_FALSE(achievements->GetByName("oddop")->BUnlocked);
}

TEST_F(AchievementsTest, AnUnlockThatCannotBeWrittenStaysInMemory)
{
    SIM_Achievements* achievements = SIM_GetAchievements();
    achievements->Initialise();
    // The folder does not exist, so the file cannot be opened for writing.
    APP_GetEnvironment()->SetUserFolder(User / "missing/folder");
    achievements->GetByName("anytime")->Trigger();
    EXPECT_NE(ErrorLog().find("pfile"), std::string::npos);
    EXPECT_TRUE(achievements->GetByName("anytime")->BUnlocked);

    APP_GetEnvironment()->SetUserFolder(User.Path());
    // The next unlock writes every unlocked achievement, so "anytime" reaches the file now
    // although its own write failed.
    achievements->GetByName("oddop")->Trigger();
    EXPECT_EQ(UserFile(), "[achievements]\nanytime\noddop\n");
}

TEST_F(AchievementsTest, AMissingCatalogueIsEmptyAndShowsNoProgress)
{
    // Moves from the fixture folder to one that holds no catalogue.
    qvtest::InFolder elsewhere(Work.Path());
    SIM_Achievements* achievements = SIM_GetAchievements();
    achievements->Initialise();
    EXPECT_TRUE(achievements->Achievements.empty());
    // With no achievements a plain division would be 0 / 0, and the resulting NaN would fail this
    // comparison.
    EXPECT_FLOAT_EQ(achievements->GetTotalProgress(), 0.0f);
    achievements->Check();
    EXPECT_TRUE(qvtest::Notices().Achievements.empty());
    EXPECT_NE(DebugLog().find("Failed to find spreadsheet"), std::string::npos);
}
} // namespace
