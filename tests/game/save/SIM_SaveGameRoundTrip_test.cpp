// Whole games saved and loaded: the golden file, load-save cycles, autosaved turns against turns
// without, what a reload keeps, and damaged copies of a real save.
#include "QVSavesFixture.h"

#include "APP_Environment.h"
#include "QVRecordingNotices.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_ThreadManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>

namespace
{
class RoundTripTest : public qvtest::SavesTest
{
protected:
    // Every recalculated neuron's value, keyed by type, name (a minister's full name) and how
    // many of that name came before it (voters share one name). A dilemma's value is not
    // saved: the next turn recalculates it before the dilemmas are considered.
    static std::map<std::string, float> Snapshot()
    {
        std::map<std::string, float> values;
        std::map<std::string, int> seen;
        for (const SIM_Neuron* neuron : SIM_GetSimulation()->AllNeurons)
        {
            if (neuron->Type == NEURON_DILEMMA) continue;
            const auto* minister = dynamic_cast<const SIM_Minister*>(neuron);
            std::string key =
                std::to_string(neuron->Type) + ":" + (minister ? minister->FullName : neuron->Name);
            key += "#" + std::to_string(seen[key]++);
            values[key] = neuron->Value;
        }
        return values;
    }
    // Every pressure group's saved figures and member count, and the organisations (in the voter's
    // order) and radicalisation of every voter touched by them: what the attacks read.
    static std::map<std::string, std::string> PressureGroups()
    {
        std::map<std::string, std::string> state;
        char figures[160];
        for (const SIM_PressureGroupBase* group : SIM_GetPressureGroups()->Groups)
        {
            std::snprintf(figures, sizeof(figures),
                          "members %d, last turn %d, status %d, strength %.5f, threat %.5f",
                          group->GetMembership(), group->MembersLastTurn, group->Status,
                          static_cast<double>(group->Strength), static_cast<double>(group->Threat));
            state["group " + group->Name] = figures;
        }
        const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->Voters;
        for (std::size_t i = 0; i < voters.size(); ++i)
        {
            if (voters[i]->Organisations.empty() && voters[i]->Radicalisation == 0.0f) continue;
            std::string joined;
            for (const SIM_PressureGroupBase* group : voters[i]->Organisations)
                joined += group->Name + ";";
            state["voter " + std::to_string(i)] =
                joined + " radical " + std::to_string(voters[i]->Radicalisation);
        }
        return state;
    }
    static int Members(const std::string& group)
    {
        const SIM_PressureGroupBase* found = SIM_GetPressureGroups()->GetGroup(group);
        return found ? found->GetMembership() : -1;
    }
    static bool Exists(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }
    static std::string Replace(std::string text, const std::string& what, const std::string& with)
    {
        const std::size_t at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        if (at != std::string::npos) text.replace(at, what.size(), with);
        return text;
    }
};

// The expected text is ours: a change to any manager's saved fields or to the country model's
// rules changes it. Set QV_UPDATE_GOLDEN=1 to write the new text after checking the difference.
TEST_F(RoundTripTest, AGameOfTheFixtureCountrySavedAfterTwoTurnsGivesTheExpectedText)
{
    NewGame();
    NextTurns(2);
    // A little of everything that only play makes: an option, a notice, an event fired with its
    // grudge, and a change record with targets.
    SIM_GetMissionOptions()->AddOption("HURRICANES");
    for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
        if (minister->PCurrentJob)
        {
            SIM_Issue* warning = SIM_GetIssueManager()->AddIssue(minister, ISSUE_MINISTER_LOYALTY);
            warning->Title = "Loyalty";
            warning->Text = "Thinking of resigning.";
            break;
        }
    SIM_GetEventManager()->GetEvent("Festival")->Trigger();
    SIM_GetChangelog()->Events.push_back({"TaxCut", SIM_ChangeEvent::SLIDER_LOWERED, 2, {"GDP", "Wealthy"}});
    const std::string text = Save("golden");
    const std::string expectedPath = qvtest::FixturePath("saves/expected/two_turns.xml");
    if (std::getenv("QV_UPDATE_GOLDEN")) qvtest::WriteFile(expectedPath, text);
    EXPECT_EQ(text, qvtest::ReadFile(expectedPath));
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(RoundTripTest, EverySaveOfLoadSaveCyclesIsTheSaveOfTheGameNeverReloaded)
{
    for (int turns : {0, 1, 12})
    {
        SCOPED_TRACE(turns);
        NewGame();
        NextTurns(turns);
        const std::string first = Save("first");
        ASSERT_TRUE(Load("first"));
        const std::string second = Save("second");
        ASSERT_TRUE(Load("second"));
        const std::string third = Save("third");
        EXPECT_EQ(second, third);
        EXPECT_EQ(second, first);
    }
    EXPECT_EQ(ErrorLog(), "");
}

// Every load reads the dilemmas again, and each dilemma option draws two names with rand(); the
// reload puts the C library's generator back, so new ministers and ties drawn later match too.
TEST_F(RoundTripTest, TwelveAutosavedTurnsEndExactlyWhereTwelveTurnsWithoutAutosaveEnd)
{
    std::remove(SavePath("autosave").c_str());
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
    NewGame();
    NextTurns(12);
    EXPECT_FALSE(Exists(SavePath("autosave")));
    const std::map<std::string, float> without = Snapshot();
    const std::map<std::string, std::string> groupsWithout = PressureGroups();
    const std::string savedWithout = Save("without");

    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    NewGame();
    NextTurns(12);
    EXPECT_TRUE(Exists(SavePath("autosave")));
    EXPECT_EQ(Snapshot(), without);
    // The extremist group recruits in these twelve turns, so its members, strength and threat
    // are compared too; they decide whether an attack can be made.
    EXPECT_GT(Members("BlackFlag"), 0);
    EXPECT_EQ(PressureGroups(), groupsWithout);
    EXPECT_EQ(Save("with"), savedWithout);
}

TEST_F(RoundTripTest, TheAutoloadKeepsEveryPressureGroupAndEveryVotersOrganisations)
{
    NewGame();
    for (int turn = 1; turn <= 6; ++turn)
    {
        SCOPED_TRACE(turn);
        NextTurns(1);
        const std::map<std::string, std::string> before = PressureGroups();
        ASSERT_TRUE(SIM_GetSaveGame()->AutoSave());
        ASSERT_TRUE(SIM_GetLoadGame()->AutoLoad());
        EXPECT_EQ(PressureGroups(), before);
    }
    // Both kinds of group had members to carry over.
    EXPECT_GT(Members("StudentProtest"), 0);
    EXPECT_GT(Members("BlackFlag"), 0);
    EXPECT_EQ(ErrorLog(), "");
}

// Shut-down releases a game only when the simulation says it is built: a game started by loading
// and a game whose every turn ends with the autoload must say so too.
TEST_F(RoundTripTest, ALoadedGameCountsAsBuiltForTheReleaseAtShutDown)
{
    NewGame();
    Save("built");
    SIM_GetSimulation()->Release();
    ASSERT_FALSE(SIM_GetSimulation()->BInitialised);
    ASSERT_TRUE(Load("built"));
    EXPECT_TRUE(SIM_GetSimulation()->BInitialised);

    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    NextTurns(1);
    ASSERT_TRUE(Exists(SavePath("autosave")));
    EXPECT_TRUE(SIM_GetSimulation()->BInitialised);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(RoundTripTest, AReloadKeepsTheTurnsNoticesGrudgesEventsDilemmasAndSituations)
{
    NewGame();
    NextTurns(1);
    SIM_Minister* minister = nullptr;
    for (SIM_Minister* m : SIM_GetMinisters()->Ministers)
        if (m->PCurrentJob && !minister) minister = m;
    ASSERT_NE(minister, nullptr);
    SIM_Issue* warning = SIM_GetIssueManager()->AddIssue(minister, ISSUE_MINISTER_LOYALTY);
    warning->Title = "Loyalty <warning>";
    warning->Text = "Think & &lt;act&gt;";
    SIM_GetGrudgeManager()->SCR_CreateGrudge("Dockers & <co>", "Dockers", "GDP", -0.125f, 0.75f);
    SIM_Event* festival = SIM_GetEventManager()->GetEvent("Festival");
    ASSERT_NE(festival, nullptr);
    festival->Trigger();
    SIM_GetDilemmaManager()->GetDilemma("Harbour")->BlockedTurns = 17;
    SIM_GetPartyManager()->PPlayerParty->GUIName = "We <3 R&D";
    SIM_GetMissionOptions()->AddOption("HURRICANES");
    SIM_GetMissionOptions()->AddOption("A<B &amp; C");
    const std::vector<std::string> options = SIM_GetMissionOptions()->options;
    SIM_GetChangelog()->Events.push_back({"RoadTolls", SIM_ChangeEvent::SLIDER_RAISED, 1, {"GDP", "Unrest"}});
    const std::string jobName = minister->PCurrentJob->Name;
    const std::string ministerName = minister->FullName;
    const std::size_t grudges = SIM_GetGrudgeManager()->Grudges.size();
    const std::size_t records = SIM_GetChangelog()->Events.size();

    const std::string saved = Save("kept");
    ASSERT_TRUE(Load("kept"));
    EXPECT_EQ(Save("again"), saved);

    // The notices, in order, with their objects and texts.
    bool warned = false;
    bool fired = false;
    for (SIM_Issue* issue : SIM_GetIssueManager()->Issues)
    {
        if (issue->Type == ISSUE_MINISTER_LOYALTY)
        {
            warned = true;
            ASSERT_NE(issue->PObject, nullptr);
            EXPECT_EQ(static_cast<SIM_Minister*>(issue->PObject)->FullName, ministerName);
            EXPECT_EQ(issue->Title, "Loyalty <warning>");
            EXPECT_EQ(issue->Text, "Think & &lt;act&gt;");
        }
        if (issue->Type == ISSUE_EVENT) fired = issue->PObject == SIM_GetEventManager()->GetEvent("Festival");
    }
    EXPECT_TRUE(warned);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(SIM_GetEventManager()->GetEvent("Festival")->BTriggered);
    EXPECT_EQ(SIM_GetDilemmaManager()->GetDilemma("Harbour")->BlockedTurns, 17);
    EXPECT_TRUE(SIM_GetSituationsManager()->GetSituation("TouristBoom")->BActive);
    EXPECT_EQ(SIM_GetPartyManager()->PPlayerParty->GUIName, "We <3 R&D");
    EXPECT_EQ(SIM_GetMissionOptions()->options, options);

    // The grudges, the new one with its effect on its target.
    EXPECT_EQ(SIM_GetGrudgeManager()->Grudges.size(), grudges);
    const SIM_Grudge* dockers = nullptr;
    for (const SIM_Grudge* g : SIM_GetGrudgeManager()->Grudges)
        if (g->Name == "Dockers") dockers = g;
    ASSERT_NE(dockers, nullptr);
    EXPECT_EQ(dockers->GUIName, "Dockers & <co>");
    EXPECT_FLOAT_EQ(dockers->Value, -0.125f);
    EXPECT_FLOAT_EQ(dockers->Decay, 0.75f);
    ASSERT_EQ(dockers->Outputs.size(), 1u);
    EXPECT_EQ(dockers->Outputs.front()->PTarget->Name, "GDP");

    // The minister back in his post with his own two sympathy grudges.
    SIM_Minister* loaded = SIM_GetMinisters()->GetMinisterByFullName(ministerName);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->PCurrentJob, nullptr);
    EXPECT_EQ(loaded->PCurrentJob->Name, jobName);
    EXPECT_EQ(loaded->PCurrentJob->PMinister, loaded);
    ASSERT_NE(loaded->PSympathyGrudge1, nullptr);
    ASSERT_NE(loaded->PSympathyGrudge2, nullptr);
    EXPECT_EQ(loaded->PSympathyGrudge1->GUIName, ministerName);
    EXPECT_TRUE(loaded->PSympathyGrudge1->BHeld);

    // The change log in order with every target.
    ASSERT_EQ(SIM_GetChangelog()->Events.size(), records);
    const SIM_ChangeEvent& last = SIM_GetChangelog()->Events.back();
    EXPECT_EQ(last.name, "RoadTolls");
    EXPECT_EQ(last.type, SIM_ChangeEvent::SLIDER_RAISED);
    EXPECT_EQ(last.turn, 1);
    EXPECT_EQ(last.targets, (std::vector<std::string>{"GDP", "Unrest"}));

    // And the game plays on.
    NextTurns(1);
    EXPECT_EQ(SIM_GetGameplay()->CurrentTurn, 2);
}

TEST_F(RoundTripTest, MinistersOfOneNameNeverShareTheirGrudges)
{
    NewGame();
    std::vector<SIM_Minister*> inPost;
    for (SIM_Minister* m : SIM_GetMinisters()->Ministers)
        if (m->PCurrentJob) inPost.push_back(m);
    ASSERT_GE(inPost.size(), 2u);
    // Two ministers in posts of one name, each with two grudges of that name.
    const std::string twin = inPost[0]->FullName;
    for (SIM_Grudge* g : SIM_GetGrudgeManager()->Grudges)
        if (g->GUIName == inPost[1]->FullName) g->GUIName = twin;
    inPost[1]->FullName = twin;
    Save("twins");
    ASSERT_TRUE(Load("twins"));

    std::vector<SIM_Grudge*> held;
    for (SIM_Minister* m : SIM_GetMinisters()->Ministers)
        if (m->PCurrentJob && m->FullName == twin)
            for (SIM_Grudge* g : {m->PSympathyGrudge1, m->PSympathyGrudge2})
            {
                ASSERT_NE(g, nullptr);
                held.push_back(g);
            }
    ASSERT_EQ(held.size(), 4u);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(std::unique(held.begin(), held.end()), held.end());
}

TEST_F(RoundTripTest, DamagedCopiesOfARealSaveAreRefusedOrLoadedWithoutHarm)
{
    NewGame();
    NextTurns(1);
    const std::string good = Save("good");
    std::string manyVoters = good;
    {
        const std::size_t start = good.find("<voter>");
        const std::string voter = good.substr(start, good.find("</voter>\n", start) + 9 - start);
        std::string extra;
        for (int i = 0; i < kVoterPoolSize; ++i)
            extra += voter;
        manyVoters.insert(start, extra);
    }
    std::string garbage = good;
    for (std::size_t i = 100; i < garbage.size(); i += 97)
        garbage[i] = static_cast<char>("<>&\n/x"[i % 6]);

    struct Case
    {
        const char* Name;
        std::string Text;
        bool Loads; // false: refused, the running game left as it was
    };
    const Case cases[] = {
        {"empty", "", false},
        {"header only", good.substr(0, good.find("<mission>")), false},
        {"no mission name", Replace(good, "<name>Savesland</name>", ""), false},
        {"mission not installed", Replace(good, "<name>Savesland</name>", "<name>Atlantis</name>"), false},
        {"cut in the mission", good.substr(0, good.find("<termlength>")), false},
        {"cut in half", good.substr(0, good.size() / 2), false},
        {"cut in the ministers", good.substr(0, good.find("<suit>", good.find("<ministers>"))), false},
        {"no closing line", good.substr(0, good.find("</xml>")), false},
        {"too many options",
         Replace(good, "<num_options>0</num_options>", "<num_options>99999999</num_options>"), true},
        {"more voters than the pool", manyVoters, true},
        {"unknown policy", Replace(good, "<name>TaxCut</name>", "<name>Nothing</name>"), true},
        {"unknown situation", Replace(good, "<name>TouristBoom</name>", "<name>Nothing</name>"), true},
        {"unknown dilemma", Replace(good, "<name>Harbour</name>", "<name>Nothing</name>"), true},
        {"unknown event", Replace(good, "<name>Festival</name>", "<name>Nothing</name>"), true},
        {"unknown party", Replace(good, "<party>Forward Party</party>", "<party>Nobody</party>"), true},
        {"unknown organisation", Replace(good, "<org>\n<name>", "<org>\n<name>Nobody"), true},
        {"unknown voter type", Replace(good, "<groups>0 = ", "<groups>77 = "), true},
        {"unknown department", Replace(good, "<grp>Welfare</grp>", "<grp>Nowhere</grp>"), true},
        {"unknown post", Replace(good, "<job>Economy</job>", "<job>Nowhere</job>"), true},
        {"unknown grudge target", Replace(good, "<target>_All_</target>", "<target>Nowhere</target>"), true},
        {"unknown effect host", Replace(good, "<throttle>TaxCut_input,", "<throttle>Nowhere,"), true},
        {"unknown notice object",
         Replace(good, "<issues>\n",
                 "<issues>\n<issue>\n<type>3</type>\n<object>Nobody"
                 "</object>\n</issue>\n<issue>\n<type>9</type>\n"
                 "</issue>\n"),
         true},
        {"scrambled", garbage, false}, // some of its section tags are broken
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        NewGame();
        NextTurns(1);
        const std::string before = Save("before");
        qvtest::WriteFile(SavePath("damaged"), c.Text);
        const std::size_t boxes = Boxes.Boxes.size();
        EXPECT_EQ(Load("damaged"), c.Loads);
        if (!c.Loads)
        {
            EXPECT_EQ(Save("after"), before);
            EXPECT_EQ(Boxes.Boxes.size(), boxes + 1); // one clear report
            continue;
        }
        // Whatever was read, the game plays a turn and saves.
        NextTurns(1);
        EXPECT_NE(Save("after").find("</xml>"), std::string::npos);
        EXPECT_LE(static_cast<int>(SIM_GetVoterManager()->Voters.size()), kVoterPoolSize);
    }
}
TEST_F(RoundTripTest, AnOverrideThatActsOnADilemmaSurvivesTheLoad)
{
    EnsureDirectoryExists(APP_GetEnvironment()->OverridesFolder.c_str());
    qvtest::WriteFile(APP_GetEnvironment()->OverridesFolder + "/harbour.ini",
                      "[override]\nHostName = GDP\nTargetName = Harbour\nEquation = 0+(0.5*x)\n");
    NewGame();
    ASSERT_NE(SIM_GetSimulation()->GetEffect("GDP", "Harbour"), nullptr);
    Save("overridden");
    ASSERT_TRUE(Load("overridden"));
    SIM_NeuralEffect* effect = SIM_GetSimulation()->GetEffect("GDP", "Harbour");
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->DesiredThrottle, SIM_GetSimulation()->GetNeuronByName("GDP")->Value);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(RoundTripTest, TheAutosaveOfATurnIsSkippedAfterAGameOverAndTheAutoloadAfterAFailedSave)
{
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    NewGame();
    qvtest::Notices().BGameOver = true; // the leader fell during the turn
    NextTurns(1);
    qvtest::Notices().BGameOver = false;
    EXPECT_FALSE(Exists(SavePath("autosave")));

    // With no save folder the autosave fails every turn, and the game in memory goes on from
    // the turn instead of an older file. The failure shows its box once, naming the file and why.
    NextTurns(1);
    ASSERT_TRUE(Exists(SavePath("autosave")));
    const std::string folder = APP_GetEnvironment()->SaveGameFolder;
    APP_GetEnvironment()->SaveGameFolder = User / "gone";
    SIM_GetGrudgeManager()->SCR_CreateGrudge("Only in memory", "Memory", "GDP", 0.5f, 0.99f);
    const std::size_t boxes = Boxes.Boxes.size();
    NextTurns(2);
    EXPECT_EQ(SIM_GetGameplay()->CurrentTurn, 4);
    ASSERT_EQ(Boxes.Boxes.size(), boxes + 1);
    const std::string report =
        "Failed to open save game file [" + User / "gone/autosave.xml.tmp]: " + std::strerror(ENOENT);
    EXPECT_EQ(Boxes.Boxes.back().Text.substr(0, report.size()), report);
    EXPECT_EQ(ErrorCount(report), 2);
    bool kept = false;
    for (const SIM_Grudge* grudge : SIM_GetGrudgeManager()->Grudges)
        kept = kept || grudge->Name == "Memory";
    EXPECT_TRUE(kept);
    APP_GetEnvironment()->SaveGameFolder = folder;
}

TEST_F(RoundTripTest, TheLoadJobReadsOnTheWorkerAndShowsTheLoadedGamesReport)
{
    NewGame();
    NextTurns(1);
    Save("job");
    const std::string saved = qvtest::ReadFile(SavePath("job"));
    qvtest::WriteFile(SavePath("elsewhere"),
                      Replace(saved, "<name>Savesland</name>", "<name>Atlantis</name>"));
    qvtest::RecordingNotices* loading = &qvtest::Notices();
    auto runJob = [loading](const std::string& name)
    {
        qvtest::Notices().Screen = qvtest::RecordingNotices::ScreenLoadGame;
        EXPECT_TRUE(SIM_GetLoadGame()->LoadGame(name));
        EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenLoading);
        for (int i = 0; i < 6000 && !loading->BFinished.load(std::memory_order_acquire); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(loading->BFinished.load(std::memory_order_acquire));
        SIM_GetThreadManager()->EndThread();
        ASSERT_NE(loading->PFinishFunc, nullptr);
        loading->PFinishFunc(0);
        loading->PContinueFunc(0);
    };

    runJob("job");
    EXPECT_TRUE(SIM_GetLoadGame()->BLoaded);
    EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenGame);
    EXPECT_EQ(Save("reloaded"), saved);
    EXPECT_NE(DebugLog().find("Finished load game thread..."), std::string::npos);

    // A save of a mission not installed is refused: the player goes back to the load screen
    // and the game in memory is the one loaded before.
    runJob("elsewhere");
    EXPECT_FALSE(SIM_GetLoadGame()->BLoaded);
    EXPECT_TRUE(BoxShown("needs the mission [Atlantis], which is not installed"));
    EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenLoadGame);
    EXPECT_EQ(Save("reloaded"), saved);
}
} // namespace

namespace
{
// The file keeps no attack's last turn: the per-turn reload gives it back from the game just
// saved, so attempts stay four turns apart with autosave on, while a chosen load starts afresh.
TEST_F(RoundTripTest, TheAutoloadKeepsEachAttacksLastTurnAndAChosenLoadDoesNot)
{
    NewGame();
    SIM_Attack* attack = SIM_GetAttackManager()->GetByName("Quiet");
    ASSERT_NE(attack, nullptr);
    attack->LastTurn = 10;
    Save("chosen");

    ASSERT_TRUE(SIM_GetSaveGame()->AutoSave());
    ASSERT_TRUE(SIM_GetLoadGame()->AutoLoad());
    attack = SIM_GetAttackManager()->GetByName("Quiet");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->LastTurn, 10);

    ASSERT_TRUE(Load("chosen"));
    EXPECT_EQ(SIM_GetAttackManager()->GetByName("Quiet")->LastTurn, 0);
    EXPECT_EQ(ErrorLog(), "");
}
} // namespace
