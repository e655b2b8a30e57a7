// The windows that report what happened in a turn, through the whole program: every event of our
// data opened from its report entry, the situation-ended message, a plot and an assassination
// forced during "Next Turn" jobs on the worker, with autosave on.
#include "GUI_AttackDialog.h"
#include "GUI_ButtonText.h"
#include "GUI_Cabinet.h"
#include "GTranslation.h"
#include "GUI_ElectionResults.h"
#include "GUI_Event.h"
#include "GUtils.h"
#include "GUI_GameOver.h"
#include "GUI_IconManager.h"
#include "GUI_IconButton.h"
#include "GUI_ImageMessage.h"
#include "GUI_Intel.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MusicManager.h"
#include "GUI_NextTurn.h"
#include "GUI_StartScreen.h"
#include "GUI_NextTurnItem.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationMessage.h"
#include "GUI_Sounds.h"
#include "GUI_TopStrip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "QVSoundFiles.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Mission.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Plays the program frame by frame and checks the windows that tell the player about a turn. A
// test first calls StartGame, then takes one of two roads: OpenNotice puts a single notice in the
// report and clicks it, or ForceAttack rigs an attack that EndTurn lets the worker's job carry
// out. The play hook appends to Sounds, so a test clears that list just before the action it wants
// to hear. Helpers that assert return only from themselves, which is why their callers look at
// HasFatalFailure before going on.
class EventsLoopTest : public qvtest::AppLoopTest
{
protected:
    // Null audio and the hook are set before the base class is set up, so sounds played during
    // that setup are recorded too.
    void SetUp() override
    {
        qvtest::UseNullAudio();
        GUI_Sounds::SetPlayHook(
            [this](const std::string& name, float gain) {
                Sounds.push_back({name, gain});
            });
        AppLoopTest::SetUp();
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    }
    // The hook's lambda holds this fixture's address, so it is taken out before the fixture dies.
    // It stays in for the base teardown, when Sounds still exists.
    void TearDown() override
    {
        AppLoopTest::TearDown();
        GUI_Sounds::SetPlayHook(nullptr);
    }

    // One frame runs before the click and two after it, then the transition is waited out, so
    // callers find the screen at rest. A failed click returns early and leaves the fatal failure
    // for the caller to see.
    void PassLoadingScreen()
    {
        Frame();
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        Frames(2);
        WaitForTransition();
    }
    void StartGame()
    {
        StartFirstMission();
        if (HasFatalFailure()) return;
        PassLoadingScreen();
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        GUI_StartScreen::Close(); // the briefing over the new game
        Frames(2);
    }
    // Opens the report with this one notice and clicks its entry.
    void OpenNotice(void* object, ISSUETYPE type)
    {
        // Earlier notices are released first, because the click below goes to entry 0 and must hit
        // the notice added here.
        SIM_GetIssueManager()->Release();
        SIM_GetIssueManager()->AddIssue(object, type);
        GUI_NextTurn::Create();
        ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
        ASSERT_FALSE(GUI_NextTurn::PTheWindow->Entries.empty());
        ClickOn(GUI_NextTurn::PTheWindow->Entries[0]);
    }
    // Leaves one attack able to strike next turn, forced to succeed; every other is kept out.
    SIM_Attack* ForceAttack(int type)
    {
        // Takes the first attack of the type that has a group with a base group behind it. Once it
        // is found, later attacks of the same type go to the else branch as well. With no match
        // the result is null, and by then MinSize has been raised on all attacks.
        SIM_Attack* forced = nullptr;
        for (SIM_Attack* a : SIM_GetAttackManager()->Attacks)
        {
            if (!forced && a->Type == type && a->PGroup && a->PGroup->PBaseGroup)
                forced = a;
            else
                a->MinSize = INT_MAX;
        }
        if (!forced) return nullptr;
        // The chosen attack's own conditions are opened one by one: size, strength, the turn of
        // its last strike, and its prerequisites.
        forced->MinSize = 0;
        forced->MinStrength = -1;
        forced->LastTurn = -100;
        forced->Prerequisites.clear();
        forced->SuccessChance = 1;
        forced->OnFailure = forced->OnSuccess; // security cannot stop it either
        return forced;
    }
    // The attack pointers a test holds must be treated as dead after this call when autosave is
    // on, since the turn ends with a reload. Copy the texts that are needed beforehand.
    void EndTurn()
    {
        SIM_GetGameplay()->NextTurn();
        PassLoadingScreen();
    }

    // One call of the play hook, with the gain as it was asked for.
    struct Played
    {
        std::string Name;
        float Gain;
    };
    std::vector<Played> Sounds;
};

// What one row of the event window should show, read from the script and not from the window.
struct Grudge
{
    std::string Target;
    float Value;
};

// The "CreateGrudge" instructions of a script on other neurons than the event, in order.
std::vector<Grudge> GrudgesOf(const SIM_Event* event)
{
    // Works on the script text alone, so the expected rows do not depend on the code under test.
    // For example "CreateGrudge(a,_hidden_,GDP,0.25,0.9);" gives the target GDP and the value
    // 0.25.
    std::vector<Grudge> grudges;
    const std::string& script = event->OnImplement;
    for (size_t start = 0; start < script.size();)
    {
        size_t end = script.find(';', start);
        // The last instruction may lack its semicolon; it then runs to the end of the script, and
        // start moves past the size and ends the loop.
        if (end == std::string::npos) end = script.size();
        const std::string instruction = script.substr(start, end - start);
        start = end + 1;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that skips instructions such as SetVar.
        if (instruction.rfind("CreateGrudge(", 0) != 0) continue;
        std::vector<std::string> args;
        // 13 is the length of "CreateGrudge(", so inner is the text between the brackets.
        std::string inner = instruction.substr(13, instruction.find(')') - 13);
        for (size_t a = 0;;)
        {
            const size_t comma = inner.find(',', a);
            // When no comma is left, comma - a is a huge count, which substr cuts to the rest of
            // the string. The last argument is therefore kept before the break.
            args.push_back(inner.substr(a, comma - a));
            if (comma == std::string::npos) break;
            a = comma + 1;
        }
        // The third argument is the target and the fourth the value. A grudge on the event itself
        // gets no row, and one with fewer than four arguments is passed over.
        if (args.size() >= 4 && args[2] != event->Name)
            grudges.push_back({args[2], std::strtof(args[3].c_str(), nullptr)});
    }
    return grudges;
}

// The window is opened from the report for event after event, and its rows are compared with
// GrudgesOf. The window makes no row for an unknown neuron while GrudgesOf still counts it, so a
// misspelt target in the data fails here on the number of rows.
TEST_F(EventsLoopTest, EveryEventOfOurDataShowsOneRowPerGrudgeOnAnotherNeuronAndItsSoundWhileOpen)
{
    StartGame();
    if (HasFatalFailure()) return;
    int shown = 0;
    for (SIM_Event* event : SIM_GetEventManager()->Events)
    {
        if (event->Name == "_MinisterialResignation") continue; // offers the cabinet instead
        SCOPED_TRACE(event->Name);
        OpenNotice(event, ISSUE_EVENT);
        if (HasFatalFailure()) return;
        GUI_Event* window = GUI_Event::PTheWindow;
        ASSERT_NE(window, nullptr);
        ++shown;
        const std::vector<Grudge> grudges = GrudgesOf(event);
        // The sizes must agree before the loop, which indexes Effects by the grudges' positions.
        ASSERT_EQ(window->Effects.size(), grudges.size());
        for (size_t i = 0; i < grudges.size(); ++i)
        {
            GUI_EventEffect* row = window->Effects[i];
            EXPECT_EQ(row->PTarget->Name, grudges[i].Target);
            char text[32];
            // Zero takes the second format and the second colour, so it reads "0.00" without a
            // plus sign.
            snprintf(text, sizeof(text), grudges[i].Value > 0 ? "+%.2f" : "%.2f", grudges[i].Value);
            EXPECT_EQ(row->ValueText, text);
            EXPECT_EQ(row->ValueColour, grudges[i].Value > 0 ? 0xFF0FAA0Fu : 0xFF0F0FAAu);
            // Rows are 24 pixels apart and start one pixel down: row 0 lies at EffectsTop + 1, row
            // 2 at EffectsTop + 49.
            EXPECT_EQ(row->Rect.top, static_cast<int>(window->EffectsTop + 24 * i + 1));
        }
        EXPECT_GE(window->Rect.bottom - window->Rect.top, 327);
        EXPECT_EQ(window->Rect.right - window->Rect.left, 700);
        EXPECT_GE(window->Rect.left, 0);
        EXPECT_GE(window->Rect.top, 0);
        EXPECT_LE(window->Rect.right, Width());
        EXPECT_LE(window->Rect.bottom, Height());
        if (!event->GUISound.empty())
        {
            // An event that names a sound must have got a source; events without one skip this
            // check. A frame is run before asking whether it plays.
            ASSERT_NE(window->Sound, -1);
            Frame();
            EXPECT_TRUE(GUI_GetSounds()->IsPlaying(window->Sound));
        }
        // Copied because the window is gone after Escape, while the source must still be asked
        // whether it has stopped.
        const int sound = window->Sound;
        if (shown == 1) Screenshot("event_window");
        Key(SDL_SCANCODE_ESCAPE); // the top dialog
        Frames(2);
        EXPECT_EQ(GUI_Event::PTheWindow, nullptr);
        if (sound != -1)
        {
            EXPECT_FALSE(GUI_GetSounds()->IsPlaying(sound));
        }
        ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr); // the report stays under it
    }
    // Without this the test would pass on an empty list of events, as the loop would check
    // nothing.
    EXPECT_GT(shown, 20);
}

// This event goes to an image message with a button to the cabinet, not to the event window. Both
// ways out of the message are tried, and each must stop its sound.
TEST_F(EventsLoopTest, AResignationMessagesStingEndsWithTheMessageClosedAtOnceOrByItsCabinetButton)
{
    StartGame();
    if (HasFatalFailure()) return;
    SIM_Event* resignation = SIM_GetEventManager()->GetEvent("_MinisterialResignation");
    ASSERT_NE(resignation, nullptr);
    ASSERT_FALSE(resignation->GUISound.empty());
    SIM_Minister* minister = nullptr;
    // Keeps the first minister who holds a post; the test on the null pointer stops later ones
    // from replacing him.
    for (SIM_Minister* m : SIM_GetMinisters()->Ministers)
        if (!minister && m->PCurrentJob) minister = m;
    ASSERT_NE(minister, nullptr) << "a new game fills every post";
    // Fills the event in for this minister before it is shown, and the message's text is then
    // compared with the event's description.
    minister->PopulateResignationEvent(resignation);
    for (const bool cabinet : {false, true})
    {
        SCOPED_TRACE(cabinet ? "the cabinet button" : "closed at once");
        OpenNotice(resignation, ISSUE_EVENT);
        if (HasFatalFailure()) return;
        GUI_ImageMessage* message = GUI_ImageMessage::PTheWindow;
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(GUI_Event::PTheWindow, nullptr) << "the cabinet is offered instead";
        EXPECT_EQ(message->Text, resignation->Description);
        ASSERT_NE(message->PActionButton, nullptr);
        // The handle is kept by value, since the message is closed by the time it is checked
        // again.
        const int sting = message->SoundSource;
        ASSERT_NE(sting, -1);
        EXPECT_TRUE(GUI_GetSounds()->IsPlaying(sting));
        if (cabinet)
        {
            ClickOn(message->PActionButton, 2);
            EXPECT_NE(GUI_Cabinet::PTheWindow, nullptr);
        }
        else
        {
            Key(SDL_SCANCODE_ESCAPE);
            Frames(2);
        }
        EXPECT_EQ(GUI_ImageMessage::PTheWindow, nullptr);
        EXPECT_FALSE(GUI_GetSounds()->IsPlaying(sting)) << "the sting stopped with the message";
    }
    // The second pass left the cabinet open, so it is closed before the message is opened a third
    // time, now only for the picture.
    GUI_Cabinet::Close(0);
    Frame();
    OpenNotice(resignation, ISSUE_EVENT);
    WaitForTransition();
    Screenshot("resignation_message");
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    SIM_GetIssueManager()->Release();
    GUI_NextTurn::Close();
}

// A hand-made event covers the cases our data may not hold: a value of zero, a missing neuron, a
// grudge on the event itself, and text that uses one placeholder twice.
TEST_F(EventsLoopTest, RowsReadValuesAndIconsAndAClickOpensTheTargetUnderOneTransition)
{
    StartGame();
    if (HasFatalFailure()) return;
    std::string frequency, income;
    // The first neuron of each kind is enough, and taking its name from the running game keeps the
    // test free of fixed names for them.
    for (SIM_Neuron* n : SIM_GetSimulation()->AllNeurons)
    {
        if (n->Type == NEURON_VOTERTYPE_FREQUENCY && frequency.empty()) frequency = n->Name;
        if (n->Type == NEURON_VOTERTYPE_INCOME && income.empty()) income = n->Name;
    }
    ASSERT_FALSE(frequency.empty());
    ASSERT_FALSE(income.empty());
    // The event lives on the stack, and the notice is raised on its address. It must outlast the
    // report entry that was made from it.
    SIM_Event event;
    event.Name = "Fixture";
    event.GUIName = "A fixture";
    event.Description = "Rated <CREDITRATING>, and still <CREDITRATING>.";
    // Of the six grudges four become rows: GDP, the frequency neuron, _global_socialism and the
    // income neuron. NoSuchNeuron and Fixture drop out, and SetVar is no grudge.
    event.OnImplement =
        "CreateGrudge(a,_hidden_,GDP,0.25,0.9);CreateGrudge(b,_hidden_," + frequency +
        ",-0.1,0.9);CreateGrudge(c,_hidden_,_global_socialism,0,0.9);CreateGrudge(d,_hidden_," + income +
        ",0.5,0.9);CreateGrudge(e,_hidden_,NoSuchNeuron,1,1);SetVar(x,1);"
        "CreateGrudge(f,_hidden_,Fixture,-1,0.9);";
    OpenNotice(&event, ISSUE_EVENT);
    if (HasFatalFailure()) return;
    GUI_Event* window = GUI_Event::PTheWindow;
    ASSERT_NE(window, nullptr);
    // The search must find nothing at all, so a replacement that stopped after the first
    // placeholder would fail.
    EXPECT_EQ(window->Description.find("<CREDITRATING>"), std::string::npos);
    struct Row
    {
        const char* Value;
        uint32_t Colour;
        const char* Icon;
    };
    // The GDP row expects no icon, while _global_socialism shares the membership icon with the
    // frequency neuron.
    const Row rows[] = {{"+0.25", 0xFF0FAA0Fu, ""},
                        {"-0.10", 0xFF0F0FAAu, "effect_icon_membership.dds"},
                        {"0.00", 0xFF0F0FAAu, "effect_icon_membership.dds"},
                        {"+0.50", 0xFF0FAA0Fu, "effect_icon_income.dds"}};
    ASSERT_EQ(window->Effects.size(), std::size(rows)); // no row for a missing neuron nor the event
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(window->Effects[i]->ValueText, rows[i].Value);
        EXPECT_EQ(window->Effects[i]->ValueColour, rows[i].Colour);
        EXPECT_EQ(window->Effects[i]->Icon.Texture.GetTextureName(), rows[i].Icon);
    }
    EXPECT_EQ(window->Rect.bottom - window->Rect.top, 327);

    // Read before the click, which closes the window that owns the row.
    SIM_Neuron* gdp = window->Effects[0]->PTarget;
    // Opened is a running count, so the test compares it with the count before the click: exactly
    // one more means the details were not opened twice.
    const int details = GUI_SimValueDetails::Opened;
    ClickOn(window->Effects[0]);
    EXPECT_EQ(GUI_Event::PTheWindow, nullptr);
    EXPECT_EQ(GUI_SimValueDetails::Opened, details + 1);
    EXPECT_EQ(GUI_SimValueDetails::PSubject, gdp);
    EXPECT_TRUE(GUI_GetTransition()->BRunning);
    EXPECT_FALSE(GUI_GetTransition()->BSuppressNew);
    // The notice and the report are dropped here, while the local event they were made from still
    // exists.
    SIM_GetIssueManager()->Release();
    GUI_NextTurn::Close();
}

// Runs the same entry for one good and one bad situation, so that both colours of the disc are
// seen.
TEST_F(EventsLoopTest, ASituationEndedEntryOpensTheMessageOnADiscColouredByTheSituation)
{
    StartGame();
    if (HasFatalFailure()) return;
    SIM_Situation* good = nullptr;
    SIM_Situation* bad = nullptr;
    // The conditional chooses which pointer is assigned, so each ends up on the last situation of
    // its kind in the list.
    for (SIM_Situation* s : SIM_GetSituationsManager()->Situations)
        (s->BGood ? good : bad) = s;
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    for (SIM_Situation* s : {good, bad})
    {
        SCOPED_TRACE(s->Name);
        OpenNotice(s, ISSUE_SITEND);
        if (HasFatalFailure()) return;
        // The cast gives null both when no message is open and when the open one is of another
        // type, so the assertion covers the two cases.
        auto* message = dynamic_cast<GUI_SituationMessage*>(GUI_ImageMessage::PTheWindow);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Rect.right - message->Rect.left, 700);
        EXPECT_EQ(message->Rect.bottom - message->Rect.top, 220);
        EXPECT_EQ(message->Title, s->GUIName);
        EXPECT_EQ(message->Text, s->EndMessage);
        EXPECT_EQ(message->Picture.Texture.GetTextureName(), s->IconTexture);
        // Packed with red in the low byte: the disc's top colour.
        EXPECT_EQ(message->Disc.Verts[0].color & 0xFFFFFFu, s->BGood ? 0x3FDA12u : 0x2727EAu);
        EXPECT_TRUE(GUI_GetWindowManager()->DialogActive());
        if (s == good) Screenshot("situation_message");
        Key(SDL_SCANCODE_ESCAPE);
        Frames(2);
        EXPECT_EQ(GUI_ImageMessage::PTheWindow, nullptr);
    }
    SIM_GetIssueManager()->Release();
    GUI_NextTurn::Close();
}

// The attack happens inside the worker's job, and its report must appear afterwards from its own
// copies of the texts, on top of the quarterly report.
TEST_F(EventsLoopTest, AForcedPlotShowsItsReportOverTheQuarterlyReportAndSurvivesTheAutoload)
{
    StartGame();
    if (HasFatalFailure()) return;
    SIM_Attack* plot = ForceAttack(SIM_Attack::PLOT);
    ASSERT_NE(plot, nullptr);
    // Copied before the turn ends, because plot no longer points to a living attack after it.
    const std::string title = plot->GUIName, text = plot->SuccessText;
    Sounds.clear();
    EndTurn();
    if (HasFatalFailure()) return;
    GUI_AttackDialog* report = GUI_AttackDialog::PTheWindow;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Title, title); // copied: the autoload has deleted the attack since
    EXPECT_EQ(report->Text, text);
    EXPECT_EQ(report->Rect.right - report->Rect.left, 550);
    EXPECT_EQ(report->Backdrop.Texture.GetTextureName(), "intel.jpg");
    EXPECT_FALSE(report->Picture.Texture.GetTextureName().empty());
    // Name and gain must match in the same recorded call. The gain can be compared exactly, as 0.5
    // has an exact binary form.
    bool intel = false;
    for (const Played& p : Sounds)
        intel |= p.Name == "qv_intel.ogg" && p.Gain == 0.5f;
    EXPECT_TRUE(intel);
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(report->Sound));
    // The report was built later, yet lies beneath: the attack report is the window shown.
    ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
    ASSERT_FALSE(GUI_GetWindowManager()->FullScreenWindows.empty());
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.back(), report);
    Screenshot("attack_report");

    // A click beside the narrow window opens nothing on the map.
    Click(10, Height() / 2);
    Frame();
    EXPECT_EQ(GUI_AttackDialog::PTheWindow, report);

    // Kept for the check after the click, when the report no longer exists.
    const int sound = report->Sound;
    ClickOn(report->PFinish);
    EXPECT_EQ(GUI_AttackDialog::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetTransition()->BRunning);
    // The window is gone at once, but the sound is asked about only after another frame.
    Frame();
    EXPECT_FALSE(GUI_GetSounds()->IsPlaying(sound));
    EXPECT_NE(GUI_NextTurn::PTheWindow, nullptr);
    WaitForTransition();
    GUI_NextTurn::Close();
}

// Being killed must win over the other things due this turn: neither the quarterly report nor the
// election results may open. The game stays in game mode until the button is clicked, and only
// then goes to the main menu.
TEST_F(EventsLoopTest, AForcedAssassinationEndsTheGameAndKilledOkReturnsToTheMainMenu)
{
    StartGame();
    if (HasFatalFailure()) return;
    SIM_Attack* shot = ForceAttack(SIM_Attack::ASSASSINATION);
    ASSERT_NE(shot, nullptr);
    const std::string title = shot->GUIName;
    SIM_GetElections()->TurnsUntilElection = 1; // an election would be due as well
    Sounds.clear();
    EndTurn();
    if (HasFatalFailure()) return;
    GUI_GameOver* over = GUI_GameOver::PTheWindow;
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->Title, title);
    EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ElectionResults::PTheWindow, nullptr);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    // The failure tune was started; on the game screen it ends into the mood loop, which a slow
    // machine's frames may already have reached, so its start is what is checked.
    int played = 0, tunes = 0;
    // The comparisons add 0 or 1 to the counts. The window's own sound must match by its full
    // name, the tune by any name that contains qv_failure.ogg.
    for (const Played& p : Sounds)
    {
        played += p.Name == over->SoundName;
        tunes += p.Name.find("qv_failure.ogg") != std::string::npos;
    }
    EXPECT_EQ(played, over->SoundName.empty() ? 0 : 1);
    EXPECT_EQ(tunes, 1);
    Screenshot("game_over");

    // Escape must leave this window standing, unlike the others in these tests; the button is the
    // way out.
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GUI_GameOver::PTheWindow, over);

    ClickOn(over->PButton);
    // Leaving may take several frames, so up to 100 are allowed and the mode is asserted after the
    // loop.
    for (int i = 0; i < 100 && GetGame()->GameMode != APP_Game::GAMEMODE_MAINMENU; ++i)
        Frame();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(GUI_GameOver::PTheWindow, nullptr);
    // The icons and the top strip must be gone here, otherwise the checks after the second start
    // could pass on leftovers of the first game.
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    EXPECT_EQ(GUI_TopStrip::PTheWindow, nullptr);
    WaitForTransition();

    // A new game builds a fresh game screen.
    StartGame();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(GUI_GetIconManager()->All.empty());
    EXPECT_NE(GUI_TopStrip::PTheWindow, nullptr);
    EXPECT_EQ(GUI_GameOver::PTheWindow, nullptr);
}
// The rows the intel window shows: attached to it and inside its list, in order.
std::vector<GUI_PressureGroup*> Attached(GUI_Intel* intel)
{
    std::vector<GUI_PressureGroup*> rows;
    // Children of other types give null in the cast and are skipped. A row that is still a child
    // but reaches below the list area is left out too.
    for (GUI_WindowBase* child : intel->Children)
        if (auto* row = dynamic_cast<GUI_PressureGroup*>(child);
            row && row->Rect.bottom <= intel->ListArea.bottom)
            rows.push_back(row);
    return rows;
}

// All 17 groups fit without scrolling, so row i must stand for group i in the manager's own order.
TEST_F(EventsLoopTest, IntelOverOurGroupsShowsEveryRowWithItsTrendAndPlaysItsSoundWhileOpen)
{
    StartGame();
    if (HasFatalFailure()) return;
    const auto& groups = SIM_GetPressureGroups()->Groups;
    ASSERT_EQ(groups.size(), 17u);
    Sounds.clear();
    GUI_Intel::Create();
    Frame();
    GUI_Intel* intel = GUI_Intel::PTheWindow;
    ASSERT_NE(intel, nullptr);
    EXPECT_EQ(intel->Panel.bottom - intel->Panel.top, 560);
    EXPECT_EQ(intel->Panel.right - intel->Panel.left, 1024);
    const std::vector<GUI_PressureGroup*> rows = Attached(intel);
    ASSERT_EQ(rows.size(), groups.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(groups[i]->Name);
        EXPECT_EQ(rows[i]->PGroup, groups[i]);
        // Any status other than grown or shrunk expects the arrow pointing both ways.
        const char* arrow = groups[i]->Status == SIM_PressureGroupBase::STATUS_GREW     ? "arrow_up.dds"
                            : groups[i]->Status == SIM_PressureGroupBase::STATUS_SHRANK ? "arrow_down.dds"
                                                                                        : "arrow_both.dds";
        EXPECT_EQ(rows[i]->Arrow.Texture.GetTextureName(), arrow);
        const bool extremist = groups[i]->GroupType == SIM_PressureGroupBase::GROUP_EXTREMIST;
        EXPECT_EQ(rows[i]->Bar.Texture.GetTextureName(), extremist ? "threat.bmp" : "lowthreat.bmp");
        EXPECT_EQ(rows[i]->ExtremistIcon.Texture.GetTextureName(), extremist ? "extremist.dds" : "");
    }
    // There is nothing to scroll, yet the bar is expected to stay visible.
    EXPECT_EQ(intel->PScrollBar->MaxScrollPos, 0);
    EXPECT_TRUE(intel->PScrollBar->BVisible);
    int intelSounds = 0;
    for (const Played& p : Sounds)
        if (p.Name == "qv_intel.ogg")
        {
            ++intelSounds;
            EXPECT_EQ(p.Gain, 0.5f);
        }
    // Exactly one start is expected, so a window that played its sound again on a later frame
    // before this point would fail.
    EXPECT_EQ(intelSounds, 1);
    const int sound = intel->Sound;
    Frame();
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(sound));
    WaitForTransition();
    Screenshot("intel");
    ClickOn(intel->PCloseButton);
    EXPECT_EQ(GUI_Intel::PTheWindow, nullptr);
    Frame();
    EXPECT_FALSE(GUI_GetSounds()->IsPlaying(sound));
}

// Our groups are swapped for thirty made-up ones, more than the panel holds. Three repeating cases
// fix the limits of the threat bar and the three forms of the membership text.
TEST_F(EventsLoopTest, IntelOverThirtyGroupsScrollsByRowsAndEstimatesMembership)
{
    StartGame();
    if (HasFatalFailure()) return;
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    ASSERT_NE(mission, nullptr);
    const float population = mission->population;
    mission->population = 25000;
    auto& groups = SIM_GetPressureGroups()->Groups;
    std::vector<std::unique_ptr<SIM_PressureGroupBase>> fixture; // outlives the restore below
    // Our groups and population come back however the case ends.
    struct Restore
    {
        // Groups refers to the manager's live list, while Ours is a copy taken when restore is
        // built. That has to happen before groups.clear() below.
        std::vector<SIM_PressureGroupBase*>& Groups;
        std::vector<SIM_PressureGroupBase*> Ours;
        SIM_Mission* Mission;
        float Population;
        ~Restore()
        {
            // The window goes first, while the groups it shows still exist. Locals die in reverse
            // order, so fixture frees its groups only after this destructor has put ours back.
            GUI_Intel::Close(0);
            Groups = Ours;
            Mission->population = Population;
        }
    } restore{groups, groups, mission, population};
    groups.clear();
    // Stand-ins for members: the window only counts them.
    std::vector<SIM_Voter*> three(3, reinterpret_cast<SIM_Voter*>(&groups));
    // Members may be counted but never followed, because the pointers in three do not lead to
    // voters.
    struct Case
    {
        int Type;
        float Threat;
        std::vector<SIM_Voter*> Members;
        float ExpectedThreat;
    };
    // The threat is expected to be held between 0 and 1: 1.4 becomes 1, -0.2 becomes 0, and 0.5
    // stays as it is.
    const Case cases[] = {{SIM_PressureGroupBase::GROUP_PROTEST, 1.4f, three, 1.0f},
                          {SIM_PressureGroupBase::GROUP_EXTREMIST, -0.2f, three, 0.0f},
                          {SIM_PressureGroupBase::GROUP_PROTEST, 0.5f, {}, 0.5f}};
    for (int i = 0; i < 30; ++i)
    {
        const Case& c = cases[i % 3];
        fixture.push_back(std::make_unique<SIM_PressureGroupBase>());
        SIM_PressureGroupBase* g = fixture.back().get();
        g->Name = g->GUIName = "Group " + std::to_string(i);
        g->GroupType = c.Type;
        g->Threat = c.Threat;
        g->Members = c.Members;
        g->Status = i % 3;
        // The manager's list gets a bare pointer; fixture remains the owner.
        groups.push_back(g);
    }
    GUI_Intel::Create();
    Frame();
    GUI_Intel* intel = GUI_Intel::PTheWindow;
    ASSERT_NE(intel, nullptr);
    EXPECT_EQ(intel->Panel.bottom - intel->Panel.top, 760);
    std::vector<GUI_PressureGroup*> rows = Attached(intel);
    EXPECT_EQ(rows.size(), 25u);
    // 30 rows less the 25 that fit leave 5 positions to scroll.
    EXPECT_EQ(intel->PScrollBar->MaxScrollPos, 5);
    ASSERT_EQ(intel->Rows.size(), 30u);
    const float scalar = SIM_GetSimConfig()->Get("EXTREMIST_GROUP_MEMBERSHIP_SCALAR");
    char extremist[32];
    // Three members times the mission's 25000 make 75000. An extremist group's figure is
    // multiplied by the configured scalar and cut to a whole number, and a group with no members
    // shows the minimal text instead.
    NumToDelimitedChar(static_cast<long>(75000 * scalar), extremist);
    const std::string expected[] = {"75,000", extremist, GTranslation::GetString("INTEL_MEMBERSHIP_MINIMAL")};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(intel->Rows[i]->Membership, expected[i]) << i;
        EXPECT_FLOAT_EQ(intel->Rows[i]->Threat, cases[i].ExpectedThreat) << i;
    }
    // One step hides the first row and attaches the 26th below.
    intel->PScrollBar->ScrollDown();
    Frame();
    rows = Attached(intel);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows.front(), intel->Rows[1]);
    EXPECT_EQ(rows.back(), intel->Rows[25]);
    // The hidden row stays in Rows but has no parent, so the window's children alone no longer
    // lead to it.
    EXPECT_EQ(intel->Rows[0]->PParent, nullptr);
    EXPECT_EQ(rows.front()->Rect.top, intel->ListArea.top + 2);
    WaitForTransition();
    Screenshot("intel_thirty");

    // Escape closes it, and every row, attached or not, dies once (checked by the sanitizer).
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GUI_Intel::PTheWindow, nullptr);
}
} // namespace
