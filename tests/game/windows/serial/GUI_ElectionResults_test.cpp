// The election screen as a player meets it: a game of two-turn terms played through the turn job,
// the count driven by drawn frames on the fake clock, the outcomes and their ways on, the breakdown
// by voter group, and a game saved at an election loaded again.
#include "GRandom.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_ButtonText.h"
#include "GUI_CompassDialog.h"
#include "GUI_IconButton.h"
#include "GUI_ElectionResults.h"
#include "GUI_Fireworks.h"
#include "GUI_IconManager.h"
#include "GUI_LoadGame.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MusicManager.h"
#include "GUI_ParticleManager.h"
#include "GUI_PollsChanges.h"
#include "GUI_ResultsByType.h"
#include "GUI_ResultsProgress.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "GUI_Sounds.h"
#include "QVAppLoop.h"
#include "QVSimOrder.h"
#include "QVSoundFiles.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_MissionSetup.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_ReportManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Every frame of these cases takes this much fake time: the frame rate the count sees.
double gFrameMs = 1000.0 / 60;
void PacedSleep(uint32_t)
{
    qvtest::AppLoopTest::Advance(gFrameMs);
}

constexpr int kTermLength = 2; // turns: an election every second turn
constexpr int kTermLimit = 3;

struct Tally
{
    int Player = 0;
    int Opposition = 0;
    int Abstentions = 0;
    int Outcome = 0;
    bool operator==(const Tally&) const = default;
};

Tally Counted()
{
    const SIM_ElectionResults* r = SIM_GetElectionResults();
    return {r->PlayerVotes, r->OppositionVotes, r->Abstentions, r->Outcome};
}

// The whole percents of a value text such as "12,000 (30%)"; -1 without one.
int PercentOf(const std::string& value)
{
    std::smatch m;
    return std::regex_search(value, m, std::regex(R"(\((\d+)%\))")) ? std::atoi(m[1].str().c_str()) : -1;
}

class ElectionTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        // A device that plays into nothing, so the sound service hands out real handles.
        qvtest::UseNullAudio();
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        GUI_GetSounds()->Initialise();
        // Effects by name; the interface clicks ("#<id>") are not what these cases follow.
        GUI_Sounds::SetPlayHook(
            [this](const std::string& name, float)
            {
                if (name.empty() || name[0] != '#') Played.push_back(name);
            });
        APP_Game::PSleep = &PacedSleep;
        gFrameMs = 1000.0 / 60;
        Boxes.Answer = 1; // an assertion's box is dismissed, and recorded
    }
    void TearDown() override
    {
        GUI_Sounds::SetPlayHook(nullptr);
        AppLoopTest::TearDown();
    }

    GUI_ElectionResults* Screen() const { return GUI_ElectionResults::PTheWindow; }
    GUI_ResultsProgress* Count() const { return Screen()->PProgress; }

    void ClickButton(GUI_ButtonBase* button)
    {
        ASSERT_TRUE(button->BVisible && button->BEnabled);
        Click((button->Rect.left + button->Rect.right) / 2, (button->Rect.top + button->Rect.bottom) / 2);
        Frame();
    }

    // Runs frames until the loading screen's job is done, then clicks it away to the game.
    void FinishLoading()
    {
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        Frame();
    }

    // A new game of the first mission with the term rules set as the customise screen sets them.
    void StartGame(int termLength = kTermLength, int termLimit = kTermLimit)
    {
        SIM_MissionSetup::SetMission(SIM_MissionSetup::FirstInBrowser());
        SIM_MissionOptions* options = SIM_GetMissionOptions();
        options->termlength = termLength;
        options->termlimit = termLimit;
        SIM_GetGameplay()->NewGame();
        FinishLoading();
    }

    // The next-turn button's road: the turn job behind the loading screen, then its click.
    void PlayTurn()
    {
        SIM_GetGameplay()->NextTurn();
        Frame();
        FinishLoading();
    }

    // From a new game to the first election: two turns.
    void PlayToElection()
    {
        StartGame();
        if (HasFatalFailure()) return;
        PlayTurn();
        ASSERT_EQ(Screen(), nullptr) << "no election after one turn";
        PlayTurn();
        ASSERT_NE(Screen(), nullptr) << "the election of the second turn";
        Played.clear(); // what the game played before the election
    }

    // Votes as the case wants them, for one count: the first `player` voters back the
    // government and the next `opposition` voters the opposition, both certain to vote (as
    // party members are); everyone else stays at home (no opinion, no activists). Restore
    // puts the electorate back.
    void FixElectorate(int player, int opposition)
    {
        SIM_PartyManager* parties = SIM_GetPartyManager();
        Saved.clear();
        for (SIM_Voter* voter : SIM_GetVoterManager()->Voters)
            Saved.push_back({voter->PParty, voter->Value, voter->InnateVoteChance});
        SavedActivism = {parties->PPlayerParty->Activism, parties->POppositionParty->Activism};
        parties->PPlayerParty->Activism = parties->POppositionParty->Activism = 0;
        int i = 0;
        for (SIM_Voter* voter : SIM_GetVoterManager()->Voters)
        {
            voter->PParty = i < player                ? parties->PPlayerParty
                            : i < player + opposition ? parties->POppositionParty
                                                      : nullptr;
            if (!voter->PParty) voter->Value = 0, voter->InnateVoteChance = 0;
            ++i;
        }
    }
    void Restore()
    {
        if (Saved.empty()) return;
        SIM_PartyManager* parties = SIM_GetPartyManager();
        std::size_t i = 0;
        for (SIM_Voter* voter : SIM_GetVoterManager()->Voters)
        {
            voter->PParty = Saved[i].Party;
            voter->Value = Saved[i].Value;
            voter->InnateVoteChance = Saved[i].Innate;
            ++i;
        }
        parties->PPlayerParty->Activism = SavedActivism.first;
        parties->POppositionParty->Activism = SavedActivism.second;
        Saved.clear();
    }

    // Presses start (unless pressed already) and draws frames until the last vote is cast;
    // that frame only draws. `extraMs` lengthens each frame beyond its 16 ms of fake time: the
    // count's outcome does not depend on the frames' length, and fewer frames keep the cases
    // that only look at outcomes short.
    void CountToLastVote(double extraMs = 0)
    {
        if (Screen()->PStartCount->BVisible) ClickButton(Screen()->PStartCount);
        for (int i = 0; i < 5000 && SIM_GetElectionResults()->CountState != SIM_ElectionResults::COUNT_DONE;
             ++i)
        {
            if (extraMs > 0) Advance(extraMs);
            Frame();
        }
        ASSERT_EQ(SIM_GetElectionResults()->CountState, SIM_ElectionResults::COUNT_DONE);
        Restore();
    }
    // The whole count: the frame after the last vote finishes it.
    void RunCount(double extraMs = 0)
    {
        CountToLastVote(extraMs);
        if (HasFatalFailure()) return;
        Frame();
        ASSERT_TRUE(Screen()->PCountTab->BVisible) << "the count finished";
    }

    struct SavedVoter
    {
        SIM_Party* Party;
        float Value;
        float Innate;
    };
    std::vector<SavedVoter> Saved;
    std::pair<float, float> SavedActivism;
    bool Heard(const std::string& name) const
    {
        return std::find(Played.begin(), Played.end(), name) != Played.end();
    }
    std::vector<std::string> Played;
};

TEST_F(ElectionTest, AtTheSecondTurnTheScreenOpensIdleOverTheFlagHoweverManyFramesPassAndEscapeDoesNothing)
{
    PlayToElection();
    if (HasFatalFailure()) return;
    Frames(120); // two seconds without pressing start
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(SIM_GetElectionResults()->NextVoter, 0);
    EXPECT_EQ(SIM_GetElectionResults()->CountState, SIM_ElectionResults::COUNT_COUNTING);
    for (const std::string* value : {&Count()->PlayerValue, &Count()->OppositionValue, &Count()->AbsentValue})
        EXPECT_EQ(*value, "0 (0%)");
    for (const CTexturedSprite* bar : {&Count()->PlayerBar, &Count()->OppositionBar, &Count()->AbsentBar})
        EXPECT_EQ(bar->Height, 0.0f);
    for (GUI_ButtonText* hidden : {Screen()->PCountTab, Screen()->PBreakdownTab, Screen()->PChangesTab,
                                   Screen()->PContinue, Screen()->PMainMenu, Screen()->PCompass})
        EXPECT_FALSE(hidden->BVisible || hidden->BEnabled) << hidden->Text;
    EXPECT_TRUE(Screen()->PStartCount->BVisible);
    const std::vector<std::string> lines = Screen()->TurnoutLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Our turnout: 0%");
    EXPECT_EQ(lines[3], "Opposition turnout: 0%");
    EXPECT_TRUE(Played.empty());
    // The panel is centred, 1024 x 740, whatever the screen.
    EXPECT_EQ(Screen()->Panel.right - Screen()->Panel.left, 1024);
    EXPECT_EQ((Screen()->Panel.left + Screen()->Panel.right) / 2, Width() / 2);
    Screenshot("election_idle");

    // Compulsory voting: nobody campaigns to get the vote out, so neither figure is shown.
    SIM_GetMissionOptions()->AddOption("COMPULSORY_VOTING");
    EXPECT_TRUE(Screen()->TurnoutLines().empty());
}

TEST_F(ElectionTest, TheCountRunsEightSecondsOfFramesAndTheFrameAfterTheLastVoteFinishesIt)
{
    PlayToElection();
    if (HasFatalFailure()) return;
    FixElectorate(1000, 800);
    ClickButton(Screen()->PStartCount);
    EXPECT_FALSE(Screen()->PStartCount->BVisible || Screen()->PStartCount->BEnabled);
    EXPECT_EQ(Played, std::vector<std::string>{"qv_votecount.ogg"});
    const int countSound = Screen()->CountSound;
    ASSERT_GE(countSound, 0);

    // Half-way: half of the electorate counted, the bars together half of their full height.
    while (Count()->CountTimer.Total < 4000)
        Frame();
    const int counted = SIM_GetElectionResults()->NextVoter;
    EXPECT_NEAR(counted, 1000, 10);
    EXPECT_EQ(counted, static_cast<int>(2000 * Count()->Progress()));
    const float full = static_cast<float>(Count()->Grid.bottom - Count()->Grid.top - 40);
    const float heights =
        Count()->PlayerBar.Height + Count()->OppositionBar.Height + Count()->AbsentBar.Height;
    EXPECT_NEAR(heights, full * counted / 2000, 0.5f);
    EXPECT_NEAR(heights, full / 2, full / 100);
    EXPECT_EQ(Count()->PlayerValue.find('%'), std::string::npos) << Count()->PlayerValue;

    // The last vote at 8000 ms: that frame only draws.
    CountToLastVote();
    if (HasFatalFailure()) return;
    EXPECT_GE(Count()->CountTimer.Total, 8000);
    EXPECT_LT(Count()->CountTimer.Total, 8000 + gFrameMs);
    EXPECT_FALSE(Screen()->PCountTab->BVisible);
    EXPECT_EQ(Count()->AbsentValue.find('%'), std::string::npos);

    Frame();
    for (GUI_ButtonText* tab : {Screen()->PCountTab, Screen()->PBreakdownTab, Screen()->PChangesTab})
        EXPECT_TRUE(tab->BVisible && tab->BEnabled);
    const int percents = PercentOf(Count()->PlayerValue) + PercentOf(Count()->OppositionValue) +
                         PercentOf(Count()->AbsentValue);
    EXPECT_NEAR(percents, 100, 1) << Count()->PlayerValue << " " << Count()->OppositionValue;
    EXPECT_EQ(Count()->PlayerValue.substr(Count()->PlayerValue.find(' ')), " (50%)");
    EXPECT_EQ(Screen()->CountSound, -1);
    Frame();
    EXPECT_FALSE(GUI_GetSounds()->IsPlaying(countSound));

    // A win: the cheer, the tune, fireworks for the player's share, and Continue.
    EXPECT_EQ(Counted(), (Tally{1000, 800, 200, SIM_ElectionResults::OUTCOME_REELECTED}));
    EXPECT_TRUE(Heard("qv_crowd_cheer.ogg"));
    EXPECT_FALSE(Heard("qv_crowd_angry_2.ogg"));
    EXPECT_EQ(GUI_GetMusic()->CurrentMode, GUI_MusicManager::MUSIC_ELECTIONWIN);
    EXPECT_TRUE(GUI_GetFireworks()->BActive);
    EXPECT_EQ(GUI_GetFireworks()->Duration, 19000.0f);
    EXPECT_TRUE(Screen()->PContinue->BVisible);
    EXPECT_FALSE(Screen()->PMainMenu->BVisible);
    EXPECT_EQ(SIM_GetElections()->CurrentTerm, 1);
    Frames(30);
    Screenshot("election_won");

    // Continue: the turn's report, with this turn's entries; the first win's pop-up over it.
    qvtest::StepRecorder steps;
    ClickButton(Screen()->PContinue);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(steps.Names(), qvtest::Steps{"GUI_NextTurn::Create"});
    EXPECT_FALSE(SIM_GetReports()->Items.empty());
    EXPECT_EQ(GUI_AchievementUnlocked::ActiveWindows.size(), 1u);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

// The compass's button shows with the count's end; its window lies over the results, takes the
// clicks meant for them and, closed, leaves them as they were.
TEST_F(ElectionTest, AfterTheCountTheCompassOpensOverTheResultsAndClosesBackToThem)
{
    PlayToElection();
    if (HasFatalFailure()) return;
    FixElectorate(1000, 800);
    RunCount(184); // long frames: the count's timing is not looked at here
    if (HasFatalFailure()) return;
    GUI_AchievementUnlocked::CloseAll();
    ASSERT_TRUE(Screen()->PCompass->BVisible && Screen()->PCompass->BEnabled);
    ASSERT_TRUE(Screen()->PContinue->BVisible);
    // The compass and the way on share the bottom row without touching.
    EXPECT_GE(Screen()->PCompass->Rect.left, Screen()->PContinue->Rect.right);
    EXPECT_LE(Screen()->PCompass->Rect.right, Screen()->Panel.right);

    ClickButton(Screen()->PCompass);
    Frame();
    GUI_CompassDialog* compass = GUI_CompassDialog::PTheWindow;
    ASSERT_NE(compass, nullptr);
    EXPECT_EQ(compass->Origin, GUI_CompassDialog::ORIGIN_OVERLAY);
    EXPECT_EQ(GUI_GetWindowManager()->ModalWindows.back(), compass);
    Frames(2);
    EXPECT_GE(compass->DrawnFrame + 1, GUI_BaseElement::DrawFrame) << "drawn over the full-screen results";
    // Continue lies under the compass's window: a click there stays with the compass.
    ClickButton(Screen()->PContinue);
    Frame();
    ASSERT_NE(Screen(), nullptr);
    ASSERT_EQ(GUI_CompassDialog::PTheWindow, compass);
    Screenshot("election_compass");

    ClickButton(compass->PCloseIcon);
    Frames(2);
    EXPECT_EQ(GUI_CompassDialog::PTheWindow, nullptr);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->PContinue->BVisible);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);

    // Left open when the game is released, the compass goes with the results.
    ClickButton(Screen()->PCompass);
    Frame();
    ASSERT_NE(GUI_CompassDialog::PTheWindow, nullptr);
    SIM_GetGameplay()->Release();
    EXPECT_EQ(GUI_CompassDialog::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->ModalWindows.empty());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ElectionTest, OurTwentyThreeGroupsScrollSevenRowsAtATimeToTheLastRow)
{
    PlayToElection();
    if (HasFatalFailure()) return;
    RunCount(184); // long frames: the count's timing is not looked at here
    if (HasFatalFailure()) return;
    ClickButton(Screen()->PBreakdownTab);
    GUI_ResultsByType* tab = Screen()->PBreakdown;
    ASSERT_TRUE(tab->BVisible);
    EXPECT_FALSE(Count()->BVisible);
    ASSERT_EQ(tab->Panels.size(), SIM_GetVoterManager()->VoterTypes.size());
    ASSERT_GT(tab->Panels.size(), 21u);
    ASSERT_NE(tab->PScrollBar, nullptr);
    Screenshot("election_breakdown");

    auto shown = [tab]
    {
        std::vector<GUI_VoterTypeResults*> panels;
        for (GUI_VoterTypeResults* panel : tab->Panels)
            if (panel->PParent == tab) panels.push_back(panel);
        return panels;
    };
    EXPECT_EQ(shown().size(), 21u);
    MoveMouse((tab->Rect.left + tab->Rect.right) / 2, (tab->Rect.top + tab->Rect.bottom) / 2);
    Frame();
    for (int notch = 0; notch < 5; ++notch)
    {
        Wheel(-1);
        Frames(2);
    }
    EXPECT_EQ(tab->PScrollBar->ScrollPos, tab->RowCount() - 7);
    const std::vector<GUI_VoterTypeResults*> last = shown();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), tab->Panels.back());
    for (GUI_VoterTypeResults* panel : last)
    {
        EXPECT_GE(panel->Rect.top, tab->Rect.top);
        EXPECT_LE(panel->Rect.bottom, tab->Rect.bottom);
        EXPECT_LT(panel->Rect.right, tab->PScrollBar->Rect.left);
    }
    Screenshot("election_breakdown_scrolled");
    Wheel(1);
    Frames(2);
    EXPECT_EQ(tab->PScrollBar->ScrollPos, tab->RowCount() - 8);

    // The third tab holds the polls' changes, built with the screen.
    ClickButton(Screen()->PChangesTab);
    EXPECT_TRUE(Screen()->PChanges->BVisible);
    EXPECT_FALSE(tab->BVisible || Count()->BVisible);
    EXPECT_EQ(Screen()->CurrentTab, GUI_ElectionResults::TAB_CHANGES);
    EXPECT_GE(GUI_PollsChanges::Initialised, 1);
}

// ---- The outcomes ----

struct OutcomeCase
{
    const char* Name;
    int Player, Opposition;
    int TermLimit, TermBefore; // the calendar before the count
    bool BContinue;            // else the main-menu button
    const char* MainMenuLabel;
    const char* Crowd;
    GUI_MusicManager::MUSICMODE Music;
};

const OutcomeCase kOutcomes[] = {
    {"first of three terms", 1000, 800, 3, 0, true, nullptr, "qv_crowd_cheer.ogg",
     GUI_MusicManager::MUSIC_ELECTIONWIN},
    {"second of three", 1000, 800, 3, 1, true, nullptr, "qv_crowd_cheer.ogg",
     GUI_MusicManager::MUSIC_ELECTIONWIN},
    {"third of three", 1000, 800, 3, 2, false, "Retire undefeated", "qv_crowd_cheer.ogg",
     GUI_MusicManager::MUSIC_ELECTIONWIN},
    {"no limit", 1000, 800, -1, 7, true, nullptr, "qv_crowd_cheer.ogg", GUI_MusicManager::MUSIC_ELECTIONWIN},
    {"tie", 900, 900, 3, 0, false, "Concede defeat", "qv_crowd_angry_2.ogg", GUI_MusicManager::MUSIC_FAILURE},
    {"loss", 700, 900, -1, 0, false, "Concede defeat", "qv_crowd_angry_2.ogg",
     GUI_MusicManager::MUSIC_FAILURE},
};

TEST_F(ElectionTest, EachOutcomeAndTermShowsItsCrowdTuneAndOneWayOn)
{
    PlayToElection();
    if (HasFatalFailure()) return;
    for (const OutcomeCase& c : kOutcomes)
    {
        SCOPED_TRACE(c.Name);
        Frame();
        SIM_GetElections()->TermLimit = c.TermLimit;
        SIM_GetElections()->CurrentTerm = c.TermBefore;
        FixElectorate(c.Player, c.Opposition);
        Played.clear();
        RunCount(184); // frames of 200 ms: the outcomes alone are looked at here
        if (HasFatalFailure()) return;
        const bool won = c.Player > c.Opposition;
        EXPECT_EQ(SIM_GetElectionResults()->Outcome,
                  won ? SIM_ElectionResults::OUTCOME_REELECTED : SIM_ElectionResults::OUTCOME_LOST);
        EXPECT_EQ(SIM_GetElections()->CurrentTerm, c.TermBefore + (won ? 1 : 0));
        EXPECT_TRUE(Heard(c.Crowd));
        EXPECT_FALSE(Heard(won ? "qv_crowd_angry_2.ogg" : "qv_crowd_cheer.ogg"));
        EXPECT_EQ(GUI_GetMusic()->CurrentMode, c.Music);
        EXPECT_EQ(Screen()->PContinue->BVisible, c.BContinue);
        EXPECT_EQ(Screen()->PMainMenu->BVisible, !c.BContinue);
        if (c.MainMenuLabel)
        {
            EXPECT_EQ(Screen()->PMainMenu->Text, c.MainMenuLabel);
        }
        EXPECT_EQ(GUI_GetFireworks()->BActive, won);
        EXPECT_EQ(Screen()->BFireworks, won);
        if (won)
        {
            EXPECT_EQ(GUI_GetFireworks()->Duration, c.Player / 2000.0f * 30000 + 4000);
        }
        // Each case is one more election of the same game, called as the calendar calls it;
        // this screen's fireworks go with it.
        SIM_GetElections()->ProcessElection();
        EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
    }
}

TEST_F(ElectionTest, ALostElectionsMainMenuButtonReleasesTheGame)
{
    PlayToElection();
    if (HasFatalFailure()) return;
    FixElectorate(700, 900);
    RunCount(184); // long frames: the count's timing is not looked at here
    if (HasFatalFailure()) return;
    Frames(20);
    Screenshot("election_lost");
    ClickButton(Screen()->PMainMenu);
    Frame();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    EXPECT_TRUE(GUI_AchievementUnlocked::ActiveWindows.empty());
    EXPECT_TRUE(Boxes.Boxes.empty()) << "no assertion on the way out";
}

TEST_F(ElectionTest, LeavingTheGameWhileFireworksFlyRemovesEveryParticle)
{
    PlayToElection();
    if (HasFatalFailure()) return;
    FixElectorate(1900, 50);
    RunCount(184); // long frames: the count's timing is not looked at here
    if (HasFatalFailure()) return;
    Frames(60);
    ASSERT_FALSE(GUI_ParticleManager::Emmiters.empty());
    SIM_GetGameplay()->Release();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FALSE(GUI_GetFireworks()->BActive);
    EXPECT_TRUE(GUI_ParticleManager::Emmiters.empty());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

// The fixture mission's rules, played: terms of two turns, three of them at most.
TEST_F(ElectionTest, TheThirdWonTermOfThreeEndsTheGameAtTheMainMenu)
{
    StartGame();
    if (HasFatalFailure()) return;
    for (int election = 1; election <= 3; ++election)
    {
        SCOPED_TRACE(election);
        PlayTurn();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Screen(), nullptr);
        PlayTurn();
        if (HasFatalFailure()) return;
        ASSERT_NE(Screen(), nullptr);
        // A clear win that unlocks nothing but the first success.
        FixElectorate(1000, 800);
        RunCount(184); // long frames: the count's timing is not looked at here
        if (HasFatalFailure()) return;
        GUI_AchievementUnlocked::CloseAll();
        if (election < 3)
        {
            ASSERT_TRUE(Screen()->PContinue->BVisible);
            ClickButton(Screen()->PContinue);
            GUI_AchievementUnlocked::CloseAll(); // the player reads the pop-ups
            Frame();
        }
    }
    EXPECT_EQ(SIM_GetElections()->CurrentTerm, 3);
    ASSERT_TRUE(Screen()->PMainMenu->BVisible);
    EXPECT_EQ(Screen()->PMainMenu->Text, "Retire undefeated");
    EXPECT_FALSE(Screen()->PContinue->BVisible);
    Screenshot("election_last_term");
    ClickButton(Screen()->PMainMenu);
    Frame();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ElectionTest, ALastTermWinThatUnlocksAnAchievementWaitsForItsPopUpBeforeTheMainMenu)
{
    StartGame(kTermLength, 1); // one term only: the first win is the last
    if (HasFatalFailure()) return;
    PlayTurn();
    PlayTurn();
    if (HasFatalFailure()) return;
    ASSERT_NE(Screen(), nullptr);
    FixElectorate(1000, 800);
    RunCount(184); // long frames: the count's timing is not looked at here
    if (HasFatalFailure()) return;
    ClickButton(Screen()->PMainMenu);
    EXPECT_EQ(Screen(), nullptr);
    ASSERT_EQ(GUI_AchievementUnlocked::ActiveWindows.size(), 1u);
    EXPECT_EQ(GUI_AchievementUnlocked::ActiveWindows.front()->PAchievement->Name, "electoralsuccess");
    Frames(5);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    Screenshot("election_last_term_achievement");
    GUI_AchievementUnlocked* popup = GUI_AchievementUnlocked::ActiveWindows.front();
    ClickButton(popup->PCloseIcon);
    Frame();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    EXPECT_FALSE(GUI_AchievementUnlocked::BQuitToMain);
}

// ---- A game saved at an election ----

// Loads the turn's autosave as the load-game screen does and clicks the loading screen away.
class SavedElectionTest : public ElectionTest
{
protected:
    void LoadAutosave()
    {
        ASSERT_TRUE(SIM_GetLoadGame()->LoadGame("autosave"));
        FinishLoading();
    }
    // The headless runner's count: reset, then every voter at once.
    static Tally RunnerCount()
    {
        SIM_ElectionResults* results = SIM_GetElectionResults();
        results->Reset();
        results->CountToProgress(1.0f);
        return Counted();
    }
    static constexpr int kRandomPosition = 1234; // the random table's position when the count starts
};

TEST_F(SavedElectionTest, TheScreensCountEqualsTheRunnersAtThirtySixtyAndOneHundredTwentyFrames)
{
    if (Width() != 1024) GTEST_SKIP() << "the count does not depend on the screen's size";
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    PlayToElection();
    if (HasFatalFailure()) return;
    GUI_ElectionResults::Close(0); // the player has no way to load from this screen
    LoadAutosave();
    if (HasFatalFailure()) return;
    ASSERT_NE(Screen(), nullptr);
    GRandom::PrecalcIndex = kRandomPosition;
    const Tally runner = RunnerCount();
    ASSERT_EQ(runner.Player + runner.Opposition + runner.Abstentions, 2000);
    for (double fps : {30.0, 60.0, 120.0})
    {
        SCOPED_TRACE(fps);
        GUI_ElectionResults::Close(0);
        LoadAutosave();
        if (HasFatalFailure()) return;
        ASSERT_NE(Screen(), nullptr);
        gFrameMs = 1000.0 / fps;
        GRandom::PrecalcIndex = kRandomPosition;
        RunCount();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Counted(), runner);
        gFrameMs = 1000.0 / 60;
    }
}

TEST_F(SavedElectionTest,
       TheAutosaveOfAnElectionTurnLoadedFromTheLoadScreenCountsTheSameAndContinuesToItsReport)
{
    if (Width() != 1024) GTEST_SKIP() << "the count does not depend on the screen's size";
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    PlayToElection();
    if (HasFatalFailure()) return;
    GRandom::PrecalcIndex = kRandomPosition;
    RunCount();
    if (HasFatalFailure()) return;
    const Tally first = Counted();

    // The player quits after the count and loads the turn's autosave from the load screen.
    SIM_GetGameplay()->Release();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    Frame();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_LOADGAME);
    Frames(2);
    GUI_LoadGameStrip* autosave = nullptr;
    for (GUI_LoadGameStrip* strip : GUI_GetLoadGame()->PList->Strips)
        if (strip->DisplayName == "autosave") autosave = strip;
    ASSERT_NE(autosave, nullptr);
    qvtest::StepRecorder steps;
    ClickButton(autosave->PLoadButton);
    FinishLoading();
    if (HasFatalFailure()) return;
    ASSERT_NE(Screen(), nullptr);
    // The report is made before the election is called, as after a turn.
    const qvtest::Steps names = steps.Names();
    const auto report = std::find(names.begin(), names.end(), "SIM_ReportManager::GenerateReport");
    const auto election = std::find(names.begin(), names.end(), "SIM_ElectionManager::ProcessElection");
    ASSERT_NE(election, names.end());
    EXPECT_LT(report, election);
    EXPECT_FALSE(SIM_GetReports()->Items.empty());

    GRandom::PrecalcIndex = kRandomPosition;
    RunCount();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Counted(), first);
    if (first.Outcome == SIM_ElectionResults::OUTCOME_REELECTED)
    {
        ClickButton(Screen()->PContinue);
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_FALSE(SIM_GetReports()->Items.empty());
    }
}

// ---- The breakdown and the count's figures, on groups of the case's own ----

class ResultsFixtureTest : public qvtest::AppLoopTest
{
protected:
    void TearDown() override
    {
        SIM_GetVoterManager()->VoterTypes.clear(); // the case's groups are not the manager's
        AppLoopTest::TearDown();
    }
    SIM_VoterType* Group(const char* name, float share, float turnout)
    {
        Groups.push_back(std::make_unique<SIM_VoterType>());
        SIM_VoterType* group = Groups.back().get();
        group->GUIName = name;
        group->ElectionPlayerShare = share;
        group->ElectionTurnout = turnout;
        return group;
    }
    std::vector<std::unique_ptr<SIM_VoterType>> Groups;
};

struct BarCase
{
    const char* Name;
    float Share, Turnout;
    bool BNoMembers; // the figures as the simulation computes them for an empty group
    float Green, Red, Grey;
    const char* ShareText;
    const char* TurnoutText;
};

const BarCase kBars[] = {
    {"half voted, most for us", 0.6f, 0.5f, false, 0.3f, 0.2f, 0.5f, "60% voted for us", "Turnout: 50%"},
    {"all voted, all for us", 1.0f, 1.0f, false, 1.0f, 0.0f, 0.0f, "100% voted for us", "Turnout: 100%"},
    {"no members", 0.7f, 0.7f, true, 0.0f, 0.0f, 1.0f, "0% voted for us", "Turnout: 0%"},
    {"figures out of range", 1.5f, -0.25f, false, 0.0f, 0.0f, 1.0f, "100% voted for us", "Turnout: 0%"},
};

TEST_F(ResultsFixtureTest, AGroupsBarSplitsIntoOurVotesTheirsAndTheStayAtHomes)
{
    Frame();
    for (const BarCase& c : kBars)
    {
        SCOPED_TRACE(c.Name);
        SIM_VoterType* group = Group(c.Name, c.Share, c.Turnout);
        if (c.BNoMembers) group->CalculateElectionData();
        GUI_VoterTypeResults panel(group);
        panel.SetPosition(100, 100, 418, 170);
        panel.CalculateData();
        const float bar = 318 - 20;
        EXPECT_NEAR(panel.PlayerPart.Width / bar, c.Green, 1e-5f);
        EXPECT_NEAR(panel.OppositionPart.Width / bar, c.Red, 1e-5f);
        EXPECT_NEAR(panel.AbstainerPart.Width / bar, c.Grey, 1e-5f);
        // Left to right from 10 pixels in, on the panel's bottom.
        EXPECT_FLOAT_EQ(panel.PlayerPart.GetCenterX() - panel.PlayerPart.Width / 2, 110);
        EXPECT_FLOAT_EQ(panel.AbstainerPart.GetCenterX() + panel.AbstainerPart.Width / 2, 408);
        EXPECT_FLOAT_EQ(panel.PlayerPart.GetCenterY(), 155);
        EXPECT_EQ(panel.ShareText, c.ShareText);
        EXPECT_EQ(panel.TurnoutText, c.TurnoutText);
    }
    EXPECT_TRUE(Boxes.Boxes.empty()) << "no assertion fails";
}

TEST_F(ResultsFixtureTest, GroupsFillRowsOfThreeAndOnlyMoreThanSevenRowsScroll)
{
    Frame();
    for (int count : {3, 4, 21, 23})
    {
        SCOPED_TRACE(count);
        std::vector<SIM_VoterType*>& types = SIM_GetVoterManager()->VoterTypes;
        types.clear();
        for (int i = 0; i < count; ++i)
            types.push_back(Group("group", 0.5f, 0.5f));
        GUI_ResultsByType tab;
        tab.SetPosition(0, 90, 1024, 650); // the screen's 1024 x 560 tab
        tab.Initialise();
        const std::vector<GUI_VoterTypeResults*>& p = tab.Panels;
        ASSERT_EQ(static_cast<int>(p.size()), count);
        EXPECT_EQ(p[0]->Rect.left, 25);
        EXPECT_EQ(p[0]->Rect.top, 95);
        EXPECT_EQ(p[2]->Rect.top, p[0]->Rect.top);
        EXPECT_GT(p[1]->Rect.left, p[0]->Rect.right);
        if (count > 3)
        {
            EXPECT_EQ(p[3]->Rect.left, p[0]->Rect.left) << "the fourth starts the second row";
            EXPECT_EQ(p[3]->Rect.top, p[0]->Rect.top + 80);
        }
        EXPECT_EQ(tab.PScrollBar != nullptr, count > 21);
        if (count <= 21)
        {
            EXPECT_EQ(p[1]->Rect.left, 25 + 328);
            EXPECT_EQ(p.back()->Rect.bottom, 90 + (count + 2) / 3 * 80 - 5);
        }
        else
        {
            EXPECT_EQ(p[20]->PParent, &tab);
            EXPECT_EQ(p[21]->PParent, nullptr) << "the eighth row waits below";
            EXPECT_LT(p[2]->Rect.right, tab.PScrollBar->Rect.left);
            EXPECT_GE(tab.PScrollBar->Rect.right, p[2]->Rect.right);
            EXPECT_LE(tab.PScrollBar->Rect.right, 1024 - 20);
        }
    }
}

TEST(ResultsProgressValues, AreThePeopleEachVoterStandsForWithThousandsSeparated)
{
    EXPECT_EQ(GUI_ResultsProgress::ValueText(1000, 25000, 0.5f, true), "25,000,000");
    EXPECT_EQ(GUI_ResultsProgress::ValueText(0, 25000, 0, true), "0");
    EXPECT_EQ(GUI_ResultsProgress::ValueText(1000, 25000, 0.5f, false), "25,000,000 (50%)");
    EXPECT_EQ(GUI_ResultsProgress::ValueText(0, 25000, 0, false), "0 (0%)");
}
} // namespace
