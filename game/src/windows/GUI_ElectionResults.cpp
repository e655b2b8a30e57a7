// The election-results screen: the flag, the count, the breakdown by voter group and the way on.
#include "GUI_ElectionResults.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_ButtonText.h"
#include "GUI_CompassDialog.h"
#include "GUI_CoverScreen.h"
#include "GUI_Fireworks.h"
#include "GUI_Flag.h"
#include "GUI_GameScreenHooks.h"
#include "GUI_MusicManager.h"
#include "GUI_PollsChanges.h"
#include "GUI_ResultsByType.h"
#include "GUI_ResultsProgress.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "app_game.h"

#include <cstdio>
#include <vector>

// Takes an election from an idle panel through the vote count to a way out of the screen. The
// constructor builds three panels on the same spot, their tabs and the bottom buttons, with only
// the count panel and the start button showing. StartCount hands over to the count panel, which
// calls FinishCount during a Draw; that reveals the tabs and the button the outcome calls for. The
// static callbacks reach the screen through PTheWindow, set by the constructor and cleared on
// destruction. As the screen can be deleted while it is drawing, Draw checks its live token before
// touching members again.
GUI_ElectionResults* GUI_ElectionResults::PTheWindow = nullptr;

namespace
{
constexpr float kTabHeight = 30;
constexpr float kTabMargin = 20;
constexpr float kSoundVolume = 1.0f;
constexpr float kCompassWidth = 220;

// "Label: 40%" of a translated label and a share 0..1.
std::string PercentLine(const char* key, float share)
{
    // The share is rounded to a whole percent, so 0.456 gives 46%. A line longer than 255 bytes is
    // cut to fit.
    char text[256];
    std::snprintf(text, sizeof text, "%s: %.0f%%", GTranslation::GetString(key), share * 100.0f);
    return text;
}

float ActivistShare(const SIM_Party* party)
{
    // A missing party counts as 0, so its line reads 0% and the screen still opens.
    return party ? party->Activism : 0.0f;
}
} // namespace

void GUI_ElectionResults::Create()
{
    // The old screen goes first, taking its sound and fireworks with it. The new one records
    // itself in PTheWindow from its constructor, so the result of new needs no keeping.
    delete PTheWindow;
    new GUI_ElectionResults;
}

void GUI_ElectionResults::Close(unsigned long)
{
    // The game's release calls this even when no election is shown (also from the worker).
    if (!PTheWindow) return;
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_ElectionResults::GUI_ElectionResults()
{
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    const int w = engine->CurrentMode.Width;
    const int h = engine->CurrentMode.Height;
    GUI_CoverScreen(this, true);
    Title = GTranslation::GetString("ELECTION_RESULTS");
    // On a 1920 x 1080 screen this gives 448, 170, 1472, 910; the tab panels below then run from
    // 260 to 820.
    Panel = {w / 2 - kPanelHalfWidth, h / 2 - kPanelHalfHeight, w / 2 + kPanelHalfWidth,
             h / 2 + kPanelHalfHeight};

    const float left = static_cast<float>(Panel.left), right = static_cast<float>(Panel.right);
    const float top = static_cast<float>(Panel.top + kTabTop),
                bottom = static_cast<float>(Panel.bottom - kTabTop);
    // The three panels share one rectangle, so only one may be visible at a time. The count panel
    // starts visible, in step with CurrentTab's initial TAB_COUNT.
    PProgress = new GUI_ResultsProgress;
    PProgress->SetPosition(left, top, right, bottom);
    AddChild(PProgress);
    PProgress->Initialise(); // resets the tally: the count state is "counting", the timer still
    PBreakdown = new GUI_ResultsByType;
    PBreakdown->SetPosition(left, top, right, bottom);
    PBreakdown->BVisible = false;
    AddChild(PBreakdown);
    PBreakdown->Initialise();
    PChanges = new GUI_PollsChanges;
    PChanges->SetPosition(left, top, right, bottom);
    PChanges->BVisible = false;
    AddChild(PChanges);
    PChanges->Initialise();

    // The panel is 1024 wide, so each tab gets (1024 - 40) / 3 = 328. Starting 20 in from the
    // left, the third ends 20 short of the right edge.
    const int tabWidth = ((Panel.right - 40) - Panel.left) / 3;
    const float tabTop = Panel.top + 50.0f;
    // The order must follow ELECTION_TAB: the index is passed to SetCurrentTab as the tab's value,
    // and SetTab uses the same order.
    GUI_ButtonText** tabs[] = {&PCountTab, &PBreakdownTab, &PChangesTab};
    const char* tabKeys[] = {"ELECTION_COUNT", "ELECTION_BREAKDOWN", "POLLS_BUT_CHANGES"};
    for (int i = 0; i < 3; ++i)
    {
        GUI_ButtonText* tab = new GUI_ButtonText(tabKeys[i], SetCurrentTab, static_cast<unsigned long>(i));
        const float x = left + kTabMargin + static_cast<float>(i * tabWidth);
        tab->SetPosition(x, tabTop, x + static_cast<float>(tabWidth), tabTop + kTabHeight);
        AddButton(tab);
        // Hidden and disabled until FinishCount, which keeps the player on the count tab while
        // votes come in.
        tab->BVisible = false;
        tab->BEnabled = false;
        *tabs[i] = tab;
    }
    // Set by hand because SetTab returns early for the tab that is already current.
    PCountTab->BSelected = true;

    const float middle = static_cast<float>(Rect.left + Rect.right) * 0.5f;
    const float buttonTop = Panel.bottom - 45.0f, buttonBottom = Panel.bottom - 15.0f;
    // The three buttons made here occupy the same place, so no more than one should be shown at
    // once. StartCount hides the start button before FinishCount reveals another.
    auto bottomButton = [&](const char* key, GUI_ButtonBase::Callback callback, bool shown)
    {
        GUI_ButtonText* button = new GUI_ButtonText(key, callback, 0);
        button->SetPosition(middle - kButtonWidth / 2, buttonTop, middle + kButtonWidth / 2, buttonBottom);
        button->ClickSound = SOUND_HEAVYCLICK;
        AddButton(button);
        button->BVisible = shown;
        button->BEnabled = shown;
        return button;
    };
    PContinue = bottomButton("ELECTION_WON_BUTTON", Continue, false);
    PMainMenu = bottomButton("ELECTION_LOST_BUTTON", MainMenu, false);
    PStartCount = bottomButton("ELECTION_STARTCOUNT_BUTTON", StartCount, true);
    // The compass sits at the right end of the bottom row, clear of the way-on button.
    PCompass = new GUI_ButtonText("MAINMENU_COMPASS", Compass, 0);
    PCompass->SetPosition(Panel.right - kTabMargin - kCompassWidth, buttonTop, Panel.right - kTabMargin,
                          buttonBottom);
    AddButton(PCompass);
    PCompass->BVisible = false;
    PCompass->BEnabled = false;

    Frame.AddShadow();
    Frame.SetPosition(Panel, 32, true);
    Frame.SetTexture("window_background.dds");

    SIM_PartyManager* parties = SIM_GetPartyManager();
    PlayerActivists = PercentLine("RESULTS_PLAYER_ACTIVIST", ActivistShare(parties->PPlayerParty));
    OppositionActivists = PercentLine("RESULTS_OPP_ACTIVIST", ActivistShare(parties->POppositionParty));
}

GUI_ElectionResults::~GUI_ElectionResults()
{
    // Cleared only if it still names this screen, so that the pointer to another one would
    // survive.
    if (PTheWindow == this) PTheWindow = nullptr;
    // The compass opened over the results goes with them.
    if (GUI_CompassDialog::PTheWindow &&
        GUI_CompassDialog::PTheWindow->Origin == GUI_CompassDialog::ORIGIN_OVERLAY)
        GUI_CompassDialog::Close();
    // Ended here so that the fireworks stop whichever way the screen is closed.
    GUI_GetFireworks()->ForceEnd();
    // Still set only when the screen closes during the count; FinishCount resets it to -1 after
    // stopping the sound.
    if (CountSound != -1) GUI_GetSounds()->StopSound(CountSound);
}

void GUI_ElectionResults::SetCurrentTab(unsigned long tab)
{
    if (!PTheWindow) return;
    PTheWindow->SetTab(static_cast<ELECTION_TAB>(tab));
}

void GUI_ElectionResults::SetTab(ELECTION_TAB tab)
{
    // The value arrives as a plain number from a button, and the range test keeps it within the
    // three-entry arrays below.
    if (tab == CurrentTab || tab < TAB_COUNT || tab > TAB_CHANGES) return;
    CurrentTab = tab;
    GUI_WindowBase* panels[] = {PProgress, PBreakdown, PChanges};
    GUI_ButtonText* tabs[] = {PCountTab, PBreakdownTab, PChangesTab};
    for (int i = 0; i < 3; ++i)
    {
        panels[i]->BVisible = i == tab;
        tabs[i]->BSelected = i == tab;
    }
}

void GUI_ElectionResults::StartCount(unsigned long)
{
    GUI_ElectionResults* screen = PTheWindow;
    if (!screen) return;
    // Hidden and disabled at once, so a second click cannot restart the count or start a second
    // sound whose handle would replace the first.
    screen->PStartCount->BVisible = false;
    screen->PStartCount->BEnabled = false;
    screen->PProgress->StartCount();
    screen->CountSound = GUI_GetSounds()->Play2DSound("qv_votecount.ogg", kSoundVolume, true, true);
}

void GUI_ElectionResults::FinishCount()
{
    // The compass button is not a tab but becomes available at the same moment.
    for (GUI_ButtonText* tab : {PCountTab, PBreakdownTab, PChangesTab, PCompass})
    {
        tab->BVisible = true;
        tab->BEnabled = true;
    }
    if (CountSound != -1)
    {
        GUI_GetSounds()->StopSound(CountSound);
        // Without the reset the destructor would stop the same handle again, by which time it
        // might belong to another sound.
        CountSound = -1;
    }
    const SIM_ElectionResults* results = SIM_GetElectionResults();
    if (results->Outcome == SIM_ElectionResults::OUTCOME_LOST)
    {
        GUI_GetSounds()->Play2DSound("qv_crowd_angry_2.ogg", kSoundVolume, false, false);
        PMainMenu->BVisible = true;
        PMainMenu->BEnabled = true;
        GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_FAILURE);
    }
    else if (results->Outcome == SIM_ElectionResults::OUTCOME_REELECTED)
    {
        GetDebug()->DebugOut("OUTCOME_REELECTED detected");
        GUI_GetSounds()->Play2DSound("qv_crowd_cheer.ogg", kSoundVolume, false, false);
        GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_ELECTIONWIN);
        // The win has already counted this term (OnElectionWin ran with the last vote).
        const SIM_ElectionManager* elections = SIM_GetElections();
        GUI_ButtonText* wayOn = PContinue;
        // A limit of -1 means there is none. With a limit of 2, a win that brings CurrentTerm to 2
        // leads to the main menu, while one that brings it to 1 offers Continue.
        if (elections->TermLimit != -1 && elections->CurrentTerm >= elections->TermLimit)
        {
            // The main-menu button is reused with a winning text, since no further term follows.
            PMainMenu->SetText("ELECTION_WON_LAST_TERM");
            wayOn = PMainMenu;
        }
        wayOn->BVisible = true;
        wayOn->BEnabled = true;
        BFireworks = true;
        // Both counts are converted before dividing, as a division of integers would drop the
        // fraction.
        const float share =
            static_cast<float>(results->PlayerVotes) / static_cast<float>(SIM_GetVoterManager()->NumVoters);
        // Half of the electorate gives 0.5 * 30000 + 4000 = 19000 ms of fireworks.
        GUI_GetFireworks()->Start(share * kFireworksPerShareMs + kFireworksBaseMs);
    }
}

// The election's results live outside the window, so the achievement check still works after the
// screen is deleted.
void GUI_ElectionResults::Continue(unsigned long)
{
    delete PTheWindow; // the button's own window: nothing of it is touched below
    PTheWindow = nullptr;
    SIM_Simulation::Trace("GUI_NextTurn::Create");
    GUI_GetGameScreenHooks()->ShowTurnReport();
    // Pop-ups of the election's achievements open over the report.
    SIM_GetElectionResults()->CheckElectionAchievements();
}

void GUI_ElectionResults::MainMenu(unsigned long)
{
    delete PTheWindow;
    // With the pointer null, the Close that the game's release calls finds nothing left to delete.
    PTheWindow = nullptr;
    // This has to run before ActiveWindows is tested, because the check can open the pop-ups the
    // test looks for. If any are open, leaving the game waits for the last one.
    SIM_GetElectionResults()->CheckElectionAchievements();
    if (GUI_AchievementUnlocked::ActiveWindows.empty())
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        SIM_GetGameplay()->Release();
    }
    else
        GUI_AchievementUnlocked::BQuitToMain = true; // the last pop-up to close leads there
}

void GUI_ElectionResults::Compass(unsigned long)
{
    // The destructor looks for this same origin to decide whether the compass closes along with
    // the results.
    if (PTheWindow) GUI_CompassDialog::Create(GUI_CompassDialog::ORIGIN_OVERLAY);
}

std::vector<std::string> GUI_ElectionResults::TurnoutLines() const
{
    if (SIM_GetMissionOptions()->IsOptionActive("COMPULSORY_VOTING")) return {};
    const SIM_ElectionResults* results = SIM_GetElectionResults();
    // Draw places the lines by index, so the order matters: even ones go in the left column, odd
    // ones in the right. The activist lines are stored, while the turnouts are read afresh on each
    // call.
    return {PlayerActivists, OppositionActivists,
            PercentLine("RESULTS_PLAYER_TURNOUT", results->GetPlayerTurnout()),
            PercentLine("RESULTS_OPPOSITION_TURNOUT", results->GetOppositionTurnout())};
}

void GUI_ElectionResults::Draw()
{
    GUI_GetFlag()->Draw();
    Frame.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    const float panelLeft = static_cast<float>(Panel.left);
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, panelLeft, Panel.top + 12.0f, game->ColourBlack,
                         static_cast<float>(Panel.right - Panel.left), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1); // the queue draws in one font

    // Copied to a local because Token is a member and cannot be read once the screen is gone.
    const uint64_t self = Token.Serial();
    DrawChildren(); // the count panel may finish the count here
    if (!GUI_LiveToken::IsLive(self)) return;
    // After the panels, whose own text goes first (they flush in other fonts).
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const std::vector<std::string> lines = TurnoutLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const float x = i % 2 == 0 ? panelLeft + 30 : static_cast<float>(Rect.left + Rect.right) / 2 + 20;
        const float y = Panel.bottom - (i < 2 ? 93.0f : 73.0f);
        text->AddQueueString(lines[i], x, y, game->ColourBlack, 0, LibTextEngine::LEFT);
    }
    text->ProcessTextQueue(-1);

    GUI_WindowBase::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    // Drawn last so that the fireworks appear over the panel and its text.
    if (BFireworks) GUI_GetFireworks()->Draw();
}
