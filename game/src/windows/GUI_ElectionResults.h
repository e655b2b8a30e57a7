// The election-results screen: the flag, the count, the breakdown by voter group and the way on.
#pragma once

/*
 * The election manager opens the screen (Create) on the main thread when an election is
 * due: after a turn's job or after loading a game saved at an election. It is a modal,
 * full-screen window over the country's flag with three tabs on one panel: the count
 * (GUI_ResultsProgress), which also drives the count frame by frame, the breakdown by voter
 * group (GUI_ResultsByType) and the changes of the polls (GUI_PollsChanges). It opens idle
 * with the start-count button; the count ends with FinishCount, which shows the tabs, the
 * political compass's button and, by the outcome, Continue (to the turn's report) or the
 * main-menu button, plays the crowd
 * and the election tune and, after a win, the fireworks. The game screen ignores Escape
 * while PTheWindow is set.
 *
 * One instance (PTheWindow). The button callbacks are statics that may delete the screen
 * whose button they run from; they read what they need first. Close does nothing when no
 * screen is open, so the game's release may call it from the worker (under the renderer
 * lock) during an autoload. Main thread otherwise.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_PollsChanges;
class GUI_ResultsByType;
class GUI_ResultsProgress;

class GUI_ElectionResults : public GUI_WindowBase
{
public:
    enum ELECTION_TAB
    {
        TAB_COUNT = 0,
        TAB_BREAKDOWN = 1,
        TAB_CHANGES = 2,
    };

    static constexpr int kPanelHalfWidth = 512;
    static constexpr int kPanelHalfHeight = 370;
    static constexpr int kTabTop = 90;         // the tab panels leave this much above and below
    static constexpr float kButtonWidth = 300; // the start, continue and main-menu buttons
    static constexpr float kFireworksBaseMs = 4000;
    static constexpr float kFireworksPerShareMs = 30000; // times the player's share of the electorate

    // Replaces any open screen by a new one, idle.
    static void Create();
    static void Close(unsigned long);
    // The tab buttons' callback; the argument is the ELECTION_TAB.
    static void SetCurrentTab(unsigned long tab);
    static void StartCount(unsigned long);
    static void Continue(unsigned long);
    static void MainMenu(unsigned long);
    // The political compass (its history of won elections) over the results; its close icon
    // comes back here.
    static void Compass(unsigned long);

    GUI_ElectionResults();
    ~GUI_ElectionResults() override;

    void SetTab(ELECTION_TAB tab);
    // Called by the count panel on the first frame after the last vote.
    void FinishCount();
    // The activist and turnout lines, player's first, then the opposition's; none under
    // compulsory voting. The turnouts move during the count.
    std::vector<std::string> TurnoutLines() const;
    void Draw() override;

    ELECTION_TAB CurrentTab = TAB_COUNT;
    RECT Panel{0, 0, 0, 0}; // 1024 x 740, centred
    std::string Title;
    GUI_ResultsByType* PBreakdown = nullptr; // the panels are children
    GUI_ResultsProgress* PProgress = nullptr;
    GUI_PollsChanges* PChanges = nullptr;
    GUI_ButtonText* PChangesTab = nullptr; // the buttons are in the button list
    GUI_ButtonText* PCountTab = nullptr;
    GUI_ButtonText* PBreakdownTab = nullptr;
    GUI_ButtonText* PStartCount = nullptr;
    GUI_ButtonText* PContinue = nullptr;
    GUI_ButtonText* PMainMenu = nullptr;
    GUI_ButtonText* PCompass = nullptr; // shown once the count is over
    GUI_WindowBackground Frame;
    bool BFireworks = false;     // a won count: every frame draws the fireworks
    int CountSound = -1;         // source handle of the counting sound, -1 when none plays
    std::string PlayerActivists; // built once: activists do not change during the count
    std::string OppositionActivists;

    static GUI_ElectionResults* PTheWindow; // non-null while the results are shown
};
