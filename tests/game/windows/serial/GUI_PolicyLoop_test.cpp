// The policy windows over a game of our data, through the whole program: the details window's close
// road by clicks (untouched, grabbed, raised with and without capital, cancelled), held arrow keys on a
// fake clock, the new-policies browser's order and introduction, every policy opened without an
// assertion, and browsing that leaves the next turn as it would have been.
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_EffectStrip.h"
#include "GUI_IconManager.h"
#include "GUI_Message.h"
#include "GUI_NewPolicies.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyEffects.h"
#include "GUI_PolicyFinanceHistory.h"
#include "GUI_PolicyIcon.h"
#include "GUI_PolicySlider.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_StartScreen.h"
#include "GUI_WindowManager.h"
#include "QVQuietGameLoop.h"
#include "QVSoundFiles.h"
#include "GUI_IconButton.h"
#include "GUI_Minister.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_PolicyPanels.h"
#include "GUI_Tooltip.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_Minister.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SaveGame.h"
#include "SIM_Statistics.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <tuple>
#include <vector>

namespace
{
using Types = std::vector<int>;

// A fixture for tests that play the game through its own loop: they start the first mission, pick
// a policy, open its window by a click on the map, and work the slider and buttons with mouse and
// keys. Input takes effect when the loop runs, so a frame follows each action before its result is
// read. The results are then read straight from the game's shared managers: the policies, the
// change log, the capital and the statistics. Because that state is shared, a test sets what its
// numbers depend on, such as capital and prices, before it acts.
class PolicyLoopTest : public qvtest::QuietGameLoopTest
{
protected:
    // A fatal assertion leaves only the function it stands in, so a failure in the base set-up
    // still returns here and has to be asked for before going on.
    void SetUp() override
    {
        QuietGameLoopTest::SetUp();
        if (HasFatalFailure()) return;
        // One constant time for every call: whatever a saved game takes from this clock is the
        // same in both runs of the comparison at the end, however long they take.
        SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); };
    }
    void TearDown() override
    {
        // The clock is a static hook and would otherwise outlive this test and reach the next one.
        SIM_SaveGame::PClock = nullptr;
        AppLoopTest::TearDown();
    }

    // Runs the simulation for one turn, goes through the loading screen back to the map, and
    // closes the turn's window so that the next click meets the map. A fatal failure on the way
    // only leaves the inner helper, so callers ask HasFatalFailure() before they use the game.
    void NextTurn()
    {
        SIM_GetGameplay()->NextTurn();
        Frame();
        ContinueToTheMap();
        GUI_NextTurn::Close();
        Frames(2);
    }
    // Starts a new game and plays the given number of turns; 0 leaves it as it begins. The loop
    // stops at the first fatal failure, and each test asks again after the call, because a failed
    // assertion in here does not end the test itself.
    void PlayGame(int turns)
    {
        StartFirstMission();
        if (HasFatalFailure()) return;
        ContinueToTheMap();
        GUI_StartScreen::Close(); // the briefing over the new game
        for (int turn = 0; turn < turns && !HasFatalFailure(); ++turn)
            NextTurn();
    }
    // Returns the whole saved game as text, so that two games can be compared with a plain ==. A
    // failed save is reported but does not stop the reading, since a function that returns a value
    // cannot use the fatal assertions.
    std::string SaveText(const std::string& name)
    {
        EXPECT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        return qvtest::ReadFile(GetGame()->SaveGameFolder + "/" + name + ".xml");
    }
    // Whole-number midpoint: edges 10 and 21 give 15.
    void ClickCentre(const RECT& r) { Click((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    void ClickButton(const GUI_ButtonBase* b) { ClickCentre(b->Rect); }

    // An active policy whose slider has `notches` notches (0: a percentage), cancellable when asked.
    static SIM_Policy* ActivePolicy(int notches, bool cancellable = false)
    {
        // Takes the first match in the manager's order, so the same arguments give the same policy
        // while nothing changes. A policy without a slider configuration is passed over before its
        // fields are read. With five notches the settings are 0, 0.25, 0.5, 0.75 and 1, the values
        // the tests below count on. Null when nothing matches, so callers assert on it.
        for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
            if (p->BActive && p->PSliderConfig && (!cancellable || p->BCancellable) &&
                (notches ? p->PSliderConfig->NumNotches == notches
                         : p->PSliderConfig->Type == GUI_PolicySliderConfig::TYPE_PERCENTAGE))
                return p;
        return nullptr;
    }
    // Searches the icon list anew at each call rather than keeping an icon, because the map is
    // rebuilt when a policy is cancelled. The list holds icons of other kinds too, hence the cast.
    // Null means that the policy has no icon on the map.
    static GUI_PolicyIcon* IconOf(const SIM_Policy* policy)
    {
        for (GUI_IconBase* i : GUI_GetIconManager()->All)
            if (auto* icon = dynamic_cast<GUI_PolicyIcon*>(i); icon && icon->PObject == policy) return icon;
        return nullptr;
    }
    // Opens the policy's details by a click on its map icon.
    GUI_PolicyDetails* OpenByIcon(SIM_Policy* policy)
    {
        GUI_PolicyIcon* icon = IconOf(policy);
        EXPECT_NE(icon, nullptr) << policy->Name;
        // The expectation above only records the failure; without this return the next line would
        // read through a null icon.
        if (!icon) return nullptr;
        const V2 c = icon->Centre();
        Click(static_cast<int>(c.x), static_cast<int>(c.y));
        Frames(2);
        GUI_PolicyDetails* window = GUI_PolicyDetails::Current();
        EXPECT_NE(window, nullptr);
        if (window)
        {
            // A click that met a neighbouring icon would also open a window, but another policy's;
            // this tells the two apart.
            EXPECT_EQ(window->PPolicy, policy);
        }
        return window;
    }
    // Grabs the knob, carries it to x and lets go.
    void Drag(GUI_PolicySlider* slider, int toX)
    {
        // Read once, before the button goes down: the knob moves with the pointer, so its centre
        // is no longer the starting point afterwards.
        const int x = static_cast<int>(slider->Knob.GetCenterX()),
                  y = static_cast<int>(slider->Knob.GetCenterY());
        // Each step gets its own frame, so the loop sees the pointer on the knob, then the press,
        // then the move, then the release, and not all of them at once.
        MoveMouse(x, y);
        Frame();
        ButtonDown();
        Frame();
        MoveMouse(toX, y);
        Frames(2);
        ButtonUp();
        Frame();
    }
    // The kinds of the events logged under this policy's name, in the log's order. Tests take the
    // list before and after an action: equal lists mean nothing was logged, and one more entry
    // means exactly one event.
    static Types Logged(const SIM_Policy* policy)
    {
        Types types;
        for (const SIM_ChangeEvent& e : SIM_GetChangelog()->Events)
            if (e.name == policy->Name) types.push_back(e.type);
        return types;
    }
    // The setting is the value of the policy's input neuron. It is not policy->Value, which the
    // browser test compares with it to see whether a setting has taken effect.
    static float Setting(const SIM_Policy* p) { return p->PPlayerInputNeuron->Value; }
    // The text as drawn is the whole text, or its start cut with dots where the panel is narrow.
    static bool ShownAs(std::string shown, const std::string& whole)
    {
        // "Minis..." is cut to "Minis" and then has to begin the whole text. Dots alone are three
        // characters, so they are not cut and do not pass as the start of a name; an empty text
        // fails as well.
        if (shown.size() > 3 && shown.compare(shown.size() - 3, 3, "...") == 0)
            shown.resize(shown.size() - 3);
        return !shown.empty() && whole.rfind(shown, 0) == 0;
    }
    // Looks through the window's direct children only and returns the first of the wanted type, or
    // null.
    template <typename Panel> static Panel* PanelOf(const GUI_WindowBase* window)
    {
        for (GUI_WindowBase* child : window->Children)
            if (auto* panel = dynamic_cast<Panel*>(child)) return panel;
        return nullptr;
    }
    // A reference, so that tests both read the points and set them through it.
    static int& Capital() { return SIM_GetPoliticalCapital()->CurrentPoints; }
};

// Closes the window twice, once untouched and once after the knob was pressed and released in
// place, and compares capital and log with what they were before both.
TEST_F(PolicyLoopTest, AnUntouchedCloseAndAGrabWithoutAMoveAskChargeAndLogNothing)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    SIM_Policy* policy = ActivePolicy(5);
    ASSERT_NE(policy, nullptr);
    // A known start, so that any charge would show as a difference at the end.
    Capital() = 50;
    const Types before = Logged(policy);

    ASSERT_NE(OpenByIcon(policy), nullptr);
    EXPECT_FALSE(GUI_PolicyDetails::Current()->PApplyButton->BEnabled);
    Key(SDL_SCANCODE_ESCAPE); // as the quit icon, though Apply is disabled
    Frame();
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);

    GUI_PolicyDetails* window = OpenByIcon(policy);
    ASSERT_NE(window, nullptr);
    // The target is the knob's own centre, so the button goes down and up without the setting
    // changing. That sets BChangesMade, yet the flag alone must not bring up the question when the
    // window closes.
    Drag(window->PSlider, static_cast<int>(window->PSlider->Knob.GetCenterX()));
    EXPECT_TRUE(window->BChangesMade) << "taken in hand";
    ClickButton(window->PQuitButton);
    Frame();
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr) << "closed unasked";
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(Capital(), 50);
    EXPECT_EQ(Logged(policy), before);
}

// Runs one raise, from 0.25 to 1, under three states of the capital. Every round sets the option,
// the setting and the points again, because the round before leaves its own behind.
TEST_F(PolicyLoopTest, ARaiseIsConfirmedChargedAndLoggedOnceOrRefusedForWantOfCapital)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    SIM_Policy* policy = ActivePolicy(5);
    ASSERT_NE(policy, nullptr);
    // A fixed price, so that the points in the table hold whatever the game's data asks for this
    // policy.
    policy->RaiseCost = 6;
    // BAsked tells whether the confirm dialog is expected instead of a message, and BStands
    // whether the raise remains and is logged.
    struct Case
    {
        const char* What;
        bool BCapitalCounts;
        int Points, PointsAfter;
        bool BAsked, BStands;
    };
    // At a price of 6, 10 points leave 4; 5 points are too few and stay untouched; and with the
    // capital option off the raise goes through while the 5 points stay as they are.
    const Case cases[] = {
        {"with capital", true, 10, 4, true, true},
        {"too little capital", true, 5, 5, false, false},
        {"capital off", false, 5, 5, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", c.BCapitalCounts ? 1.0f : 0.0f);
        // Set directly and not through the window. The log is copied only after this line, so
        // nothing the reset might add is counted as the player's change.
        policy->SetSlider(0.25f);
        Capital() = c.Points;
        const Types before = Logged(policy);
        GUI_PolicyDetails* window = OpenByIcon(policy);
        ASSERT_NE(window, nullptr);
        GUI_PolicySlider* slider = window->PSlider;
        // The pointer goes 40 pixels past the end of the track, and the setting has to stop at 1.
        // It changes during the drag, before Apply is pressed; Apply only settles whether it
        // stands.
        Drag(slider, slider->TrackRect.right + 40);
        EXPECT_FLOAT_EQ(Setting(policy), 1.0f) << "right of the track is the top notch";
        EXPECT_TRUE(window->PApplyButton->BEnabled);
        ClickButton(window->PApplyButton);
        Frame();
        if (!c.BAsked)
        {
            EXPECT_NE(GUI_Message::PTheWindow, nullptr);
            EXPECT_EQ(GUI_PolicyDetails::Current(), window) << "stays open";
            EXPECT_FLOAT_EQ(Setting(policy), 0.25f) << "back where it was";
            EXPECT_FALSE(window->PRevertButton->BEnabled);
            // The message is removed first, so that the Escape after it goes to the details
            // window. The setting is back at 0.25 by then, so that window closes without a
            // question.
            delete GUI_Message::PTheWindow;
            Frame();
            Key(SDL_SCANCODE_ESCAPE);
            Frame();
        }
        else
        {
            ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
            ClickButton(GUI_ConfirmDialog::PTheWindow->POKButton);
            Frame();
        }
        EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
        EXPECT_EQ(Capital(), c.PointsAfter);
        // The old list plus at most one entry: a second event for the same raise would fail here
        // as surely as a missing one.
        Types expected = before;
        if (c.BStands) expected.push_back(SIM_ChangeEvent::SLIDER_RAISED);
        EXPECT_EQ(Logged(policy), expected);
    }
}

// Raises from 0.5 to 1 in one turn and sets 0.75 in the next. That is still above the first 0.5,
// but it is measured against the 1 now in force, so it has to be logged as a lowering.
TEST_F(PolicyLoopTest, ALoweringInTheTurnAfterARaiseIsLoggedAsOneAndCountsAFlipFlop)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    // With the option off no raise or lowering can be refused for its price, so only the direction
    // of the change matters here.
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 0.0f);
    SIM_Policy* policy = ActivePolicy(5);
    ASSERT_NE(policy, nullptr);
    policy->SetSlider(0.5f);
    // The name is carried over the turn and the policy looked up by it again, so the test does not
    // lean on a pointer from before the turn.
    const std::string name = policy->Name;
    GUI_PolicyDetails* window = OpenByIcon(policy);
    ASSERT_NE(window, nullptr);
    Drag(window->PSlider, window->PSlider->TrackRect.right + 40);
    ClickButton(window->PApplyButton);
    Frame();
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ClickButton(GUI_ConfirmDialog::PTheWindow->POKButton);
    Frame();
    NextTurn();
    if (HasFatalFailure()) return;
    policy = SIM_GetPolicyManager()->GetPolicy(name);
    // Read after the turn and before the lowering, so the difference at the end belongs to this
    // one change.
    const float flipFlops = SIM_GetStatistics()->GetStatistic("FLIPFLOPS");
    window = OpenByIcon(policy);
    ASSERT_NE(window, nullptr);
    // Three quarters along the track: if it is 200 pixels wide this is 150 from its left end, the
    // fourth of five notches.
    Drag(window->PSlider, window->PSlider->TrackRect.left +
                              (window->PSlider->TrackRect.right - window->PSlider->TrackRect.left) * 3 / 4);
    EXPECT_FLOAT_EQ(Setting(policy), 0.75f);
    ClickButton(window->PApplyButton);
    Frame();
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ClickButton(GUI_ConfirmDialog::PTheWindow->POKButton);
    Frame();
    const Types logged = Logged(policy);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), SIM_ChangeEvent::SLIDER_LOWERED);
    EXPECT_EQ(SIM_GetStatistics()->GetStatistic("FLIPFLOPS"), flipFlops + 1);
}

// Cancels a policy with the flip-flop count at 12, then brings the count to 13 and closes another
// policy's window, to find both the limit and the moment at which the achievement is given.
TEST_F(PolicyLoopTest, CancellingLogsItRebuildsTheMapWithoutItsIconAndTheFlipFlopAchievementWaitsForThirteen)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    Capital() = 50;
    SIM_Policy* policy = ActivePolicy(5, true);
    ASSERT_NE(policy, nullptr);
    SIM_Achievement* flipflops = SIM_GetAchievements()->GetByName("flipflops");
    ASSERT_NE(flipflops, nullptr);
    // An achievement already unlocked would make the last expectation pass without anything having
    // happened.
    ASSERT_FALSE(flipflops->BUnlocked);
    // ChangeStatistic adds to the count, so the difference is passed: a count of 1 gets 11 more
    // and stands at 12.
    SIM_GetStatistics()->ChangeStatistic("FLIPFLOPS", 12.0f - SIM_GetStatistics()->GetStatistic("FLIPFLOPS"));

    GUI_PolicyDetails* window = OpenByIcon(policy);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->PCancelButton->BEnabled);
    ClickButton(window->PCancelButton);
    Frame();
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ClickButton(GUI_ConfirmDialog::PTheWindow->POKButton);
    Frames(2);
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
    EXPECT_FALSE(policy->BActive);
    EXPECT_EQ(Capital(), 50 - policy->CancelCost);
    ASSERT_FALSE(Logged(policy).empty());
    EXPECT_EQ(Logged(policy).back(), SIM_ChangeEvent::POLICY_CANCELLED);
    EXPECT_EQ(IconOf(policy), nullptr) << "the map was built again without it";
    // Without this, a map that had lost all its icons would pass the expectation above.
    EXPECT_FALSE(GUI_GetIconManager()->All.empty());
    EXPECT_FALSE(flipflops->BUnlocked) << "12 is not enough";

    // Raising the count unlocks nothing by itself. The window opened and closed next is what makes
    // the game look at it, even though nothing is changed in that window.
    SIM_GetStatistics()->ChangeStatistic("FLIPFLOPS", 1.0f);
    SIM_Policy* other = ActivePolicy(0);
    ASSERT_NE(OpenByIcon(other), nullptr);
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_TRUE(flipflops->BUnlocked) << "13 unlocks it at the next close";
}

// Looks for a policy whose window shows a clickable strip leading to a statistic, changes the
// setting, and then clicks the strip: the question has to come instead of the statistic's window.
TEST_F(PolicyLoopTest, AStripClickWithAChangePendingAsksAndOpensNothing)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 0.0f);
    GUI_PolicyDetails* window = nullptr;
    GUI_EffectStrip* strip = nullptr;
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
    {
        // At least three notches, and an icon on the map to open it by.
        if (!p->BActive || !IconOf(p) || !p->PSliderConfig || p->PSliderConfig->NumNotches < 3) continue;
        window = OpenByIcon(p);
        ASSERT_NE(window, nullptr);
        // Only the strips shown have a place on the screen to click; of several that fit, the last
        // is kept.
        for (GUI_EffectStrip* s : window->PEffects->ShownStrips)
            if (s->BClickable && s->PTargetNeuron->Type == NEURON_SIMVALUE) strip = s;
        if (strip) break;
        // A window without a fitting strip is closed before the next policy is tried. The one that
        // fits stays open for the rest of the test.
        GUI_PolicyDetails::Close(0);
        Frame();
    }
    ASSERT_NE(strip, nullptr);
    const float start = Setting(window->PPolicy);
    // Goes to the end of the track further from the start, so the setting is bound to change: 0.25
    // goes up to the top, 0.75 down to the bottom.
    Drag(window->PSlider,
         start < 0.5f ? window->PSlider->TrackRect.right + 40 : window->PSlider->TrackRect.left - 60);
    ASSERT_NE(Setting(window->PPolicy), start);
    // Opened counts every opening so far, so it is compared with its value just before the click
    // and not with zero.
    const int statistics = GUI_SimValueDetails::Opened;
    ClickCentre(strip->Rect);
    Frame();
    EXPECT_NE(GUI_ConfirmDialog::PTheWindow, nullptr) << "the change is put to the player";
    EXPECT_EQ(GUI_SimValueDetails::Opened, statistics);
    EXPECT_EQ(GUI_PolicyDetails::Current(), window);
}

// Measures key repeats by counting frames: first on a percentage slider, which moves smoothly,
// then on one with five notches, and last with the confirm dialog open.
TEST_F(PolicyLoopTest, HeldArrowKeysMoveTheSettingOnTheClockAndNothingMovesUnderTheQuestion)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 0.0f);
    // Frames held until the setting first passes each mark; a frame is 16 ms of the fake clock.
    auto framesUntil = [this](SIM_Policy* policy, std::vector<float> marks)
    {
        std::vector<int> frames;
        KeyDown(SDL_SCANCODE_RIGHT);
        // The marks must be in rising order, and at most one is taken per frame. After 60 frames,
        // or 960 ms, the wait ends, so a mark never reached leaves the result short and the
        // caller's size check reports it.
        for (int n = 1; n <= 60 && !marks.empty(); ++n)
        {
            Frame();
            // The small allowance lets a setting that lands a rounding error under its mark count
            // as having reached it.
            if (Setting(policy) >= marks.front() - 1e-5f)
            {
                frames.push_back(n);
                marks.erase(marks.begin());
            }
        }
        KeyUp(SDL_SCANCODE_RIGHT);
        Frame();
        return frames;
    };
    SIM_Policy* continuous = ActivePolicy(0);
    ASSERT_NE(continuous, nullptr);
    continuous->SetSlider(0.5f);
    GUI_PolicyDetails* window = OpenByIcon(continuous);
    ASSERT_NE(window, nullptr);
    std::vector<int> frames = framesUntil(continuous, {0.5f + 0.01f, 1.0f});
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_LE(frames[0], 2) << "the first step at once";
    EXPECT_TRUE(window->BChangesMade);
    // 600 ms is 37.5 frames; the tolerance admits 36 to 39, or 576 to 624 ms.
    EXPECT_NEAR(frames[1] * 16, 600, 32) << "0.5 to 1 in 600 ms";
    EXPECT_EQ(window->PSlider->Value, Setting(continuous)) << "the text reads the setting";
    // Puts the setting back, so that the Escape below closes the window with no question in
    // between.
    window->Revert();
    Frame();
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);

    SIM_Policy* notched = ActivePolicy(5);
    ASSERT_NE(notched, nullptr);
    notched->SetSlider(0.5f);
    window = OpenByIcon(notched);
    ASSERT_NE(window, nullptr);
    frames = framesUntil(notched, {0.75f, 1.0f});
    ASSERT_EQ(frames.size(), 2u);
    // Admits 8 to 10 frames, or 128 to 160 ms. The step after it is measured from this one and may
    // take 18 to 20 frames.
    EXPECT_NEAR(frames[0] * 16, 150, 24) << "a notch after about 150 ms";
    EXPECT_NEAR((frames[1] - frames[0]) * 16, 300, 24) << "then every 300 ms";

    window->Revert();
    // A pending change is needed for Apply to bring up the question under which the keys are then
    // tried.
    Drag(window->PSlider, window->PSlider->TrackRect.right + 40);
    ClickButton(window->PApplyButton);
    Frame();
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    const float asked = Setting(notched);
    KeyDown(SDL_SCANCODE_LEFT);
    // 40 frames are 640 ms. With the keys at work, that would be enough for two notches, after
    // about 150 and 450 ms.
    Frames(40);
    KeyUp(SDL_SCANCODE_LEFT);
    Frame();
    EXPECT_EQ(Setting(notched), asked) << "the keys wait for the answer";
}

// Sets the prices in one policy area so that exactly one policy is out of reach, then follows the
// player from the sorted list through a refused introduction to a paid one and into the details
// window that opens after it.
TEST_F(PolicyLoopTest, TheBrowserListsAffordablePoliciesFirstAndIntroducesOnlyWhatThePlayerCanPay)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 1.0f);
    // An area with two policies to introduce: the first costs 5, the second 4; 4 points held.
    SIM_PolicyGroup* group = nullptr;
    std::vector<SIM_Policy*> open;
    for (SIM_PolicyGroup* g : SIM_GetPolicyGroupManager()->Groups)
    {
        // Emptied for each area, so when the search stops the list holds the policies of the
        // chosen area alone.
        open.clear();
        for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
            if (p->PGroup == g && !p->BActive && p->IsAllowed()) open.push_back(p);
        if (open.size() >= 2)
        {
            group = g;
            break;
        }
    }
    ASSERT_NE(group, nullptr);
    SIM_Policy *dear = open[0], *cheap = open[1];
    // Everything else in the area costs 1, so with 4 points the dear policy is the only one that
    // has to go to the end.
    for (SIM_Policy* p : open)
        p->IntroduceCost = 1;
    dear->IntroduceCost = 5;
    // Exactly the points held: a price equal to the capital still counts as affordable.
    cheap->IntroduceCost = 4;
    Capital() = 4;

    GUI_NewPolicies::Create();
    Frames(2);
    GUI_NewPolicies* window = GUI_NewPolicies::PTheWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Panel.bottom - window->Panel.top, GUI_NewPolicies::PanelHeight(Height()));
    EXPECT_EQ(GUI_NewPolicies::PanelHeight(768), 740);
    EXPECT_EQ(GUI_NewPolicies::PanelHeight(1200), 1070);
    GUI_PolicyListTab* tab = nullptr;
    for (GUI_PolicyListTab* t : window->Tabs)
        if (t->PGroup == group) tab = t;
    ASSERT_NE(tab, nullptr);
    ClickCentre(tab->Rect);
    Frames(2);
    Screenshot("new_policies");
    const std::vector<GUI_NewPolicyStrip*>& strips = window->PList->Strips;
    ASSERT_EQ(strips.size(), open.size());
    EXPECT_EQ(strips.back()->PPolicy, dear) << "the one the player cannot pay comes last";
    EXPECT_EQ(window->PDetails->PPolicy, strips.front()->PPolicy);

    GUI_NewPolicyStrip* dearStrip = strips.back();
    GUI_NewPolicyStrip* cheapStrip = nullptr;
    for (GUI_NewPolicyStrip* s : strips)
        if (s->PPolicy == cheap) cheapStrip = s;
    ASSERT_NE(cheapStrip, nullptr);
    // The dear policy comes last and could lie below the visible part of the list, where its
    // rectangle is no place to click.
    ASSERT_TRUE(std::find(window->PList->ShownStrips.begin(), window->PList->ShownStrips.end(), dearStrip) !=
                window->PList->ShownStrips.end());
    EXPECT_FALSE(dearStrip->BAffordable);
    EXPECT_EQ(dearStrip->NormalColour.r, 200);
    EXPECT_EQ(dearStrip->NormalColour.g, 64);
    ClickCentre(dearStrip->Rect);
    Frame();
    EXPECT_EQ(window->PDetails->PPolicy, dear);
    // The price, then the points held.
    EXPECT_EQ(window->PDetails->CapitalText, "5 / 4");
    EXPECT_FALSE(window->PDetails->PImplementButton->BEnabled);
    // A click on the disabled button has to change nothing: the policy stays inactive and the
    // browser open.
    ClickButton(window->PDetails->PImplementButton);
    Frame();
    EXPECT_FALSE(dear->BActive);
    EXPECT_EQ(GUI_NewPolicies::PTheWindow, window);

    ClickCentre(cheapStrip->Rect);
    Frame();
    EXPECT_TRUE(window->PDetails->PImplementButton->BEnabled);
    // Counted before the introduction. One more event is expected afterwards, and the same number
    // again once the free slider move has been applied.
    const size_t events = SIM_GetChangelog()->Events.size();
    ClickButton(window->PDetails->PImplementButton);
    Frames(2);
    EXPECT_TRUE(cheap->BActive);
    EXPECT_EQ(Capital(), 0);
    EXPECT_EQ(GUI_NewPolicies::PTheWindow, nullptr);
    ASSERT_EQ(SIM_GetChangelog()->Events.size(), events + 1);
    EXPECT_EQ(SIM_GetChangelog()->Events.back().type, SIM_ChangeEvent::POLICY_INTRODUCED);
    EXPECT_NE(IconOf(cheap), nullptr) << "its icon laid out on the map";
    // Nobody clicks for this window: the introduction closes the browser and opens the details of
    // the new policy itself.
    GUI_PolicyDetails* details = GUI_PolicyDetails::Current();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->BJustIntroduced);
    // Enabled although the slider has not been moved, unlike in the window of a policy already in
    // force, where Apply starts disabled.
    EXPECT_TRUE(details->PApplyButton->BEnabled);
    // The slider moves for free now; a cancel would still be charged its price, and says so.
    GUI_PolicyPower* power = details->PSlider->PPower;
    ASSERT_NE(power, nullptr);
    // Taken from the translation table, so the comparison does not depend on the wording.
    const std::string free = GTranslation::GetString("RESTRICTPOWER_FREE");
    EXPECT_EQ(power->RaisePrice, free);
    EXPECT_EQ(power->LowerPrice, free);
    EXPECT_EQ(power->CancelPrice, std::to_string(cheap->CancelCost));
    Drag(details->PSlider, details->PSlider->TrackRect.right + 40);
    ClickButton(details->PApplyButton);
    Frame();
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr) << "closed unasked";
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(SIM_GetChangelog()->Events.size(), events + 1) << "and unlogged";
    EXPECT_NEAR(cheap->Value, Setting(cheap), 0.01f) << "the setting took effect at once";
}

// Opens the same policy's window with its post filled and then vacant, and tells the two pictures
// apart by colour: magenta is the unknown minister, and other pixels that are not near white are a
// face.
TEST_F(PolicyLoopTest, AFilledPostShowsItsMinistersCabinetFaceWithNameAndPostAndAVacantOneTheUnknown)
{
    // The unknown minister in a colour no portrait has, so the picture tells which one is drawn.
    MakeTexture(GUI_Minister::kUnknown, 8, 8, [](int, int) { return 0xFFFF00FFu; });
    PlayGame(1);
    if (HasFatalFailure()) return;
    SIM_Policy* policy = nullptr;
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
        if (!policy && p->BActive && IconOf(p) && p->PGroup && p->PGroup->PMinister) policy = p;
    ASSERT_NE(policy, nullptr) << "a new game fills every post";
    SIM_Minister* minister = policy->PGroup->PMinister;
    // Taken once the game runs. The number must not rise when the window opens, which shows that
    // the picture uses a portrait already made.
    const int composed = GUI_MinisterPortrait::Compositions;

    // The share of the picture's pixels in the unknown minister's magenta, and in neither it nor
    // the panel's white: the face.
    auto shares = [this](const RECT& r)
    {
        int magenta = 0, face = 0, all = 0;
        // Takes every second pixel each way and leaves out a two-pixel edge. A picture 120 pixels
        // square gives 58 by 58, or 3364 samples. Near-white ones count in the total but in
        // neither share.
        for (int y = r.top + 2; y < r.bottom - 2; y += 2)
            for (int x = r.left + 2; x < r.right - 2; x += 2, ++all)
            {
                const auto p = Pixel(x, y);
                if (p[0] > 230 && p[1] < 30 && p[2] > 230)
                    ++magenta;
                else if (p[0] < 225 || p[1] < 225 || p[2] < 225)
                    ++face;
            }
        return std::pair<float, float>{float(magenta) / all, float(face) / all};
    };

    GUI_PolicyDetails* window = OpenByIcon(policy);
    ASSERT_NE(window, nullptr);
    GUI_PolicyMinister* panel = PanelOf<GUI_PolicyMinister>(window);
    ASSERT_NE(panel, nullptr);
    GUI_Minister* picture = panel->PPicture;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PMinister, minister);
    EXPECT_EQ(picture->Rect.left - panel->Rect.left, 20);
    EXPECT_EQ(picture->Rect.top - panel->Rect.top, 12);
    EXPECT_EQ(picture->Rect.right - picture->Rect.left, 120);
    EXPECT_EQ(picture->Rect.bottom - picture->Rect.top, 120);
    ASSERT_NE(picture->PPortrait, nullptr);
    ASSERT_NE(picture->PPortrait->PComposite, nullptr);
    // Equal texture names show that both use one and the same image.
    EXPECT_EQ(picture->PPortrait->PComposite->Texture.GetTextureName(), minister->Portrait.CachedFilename)
        << "the composite the cabinet shows";
    EXPECT_EQ(GUI_MinisterPortrait::Compositions, composed) << "bound, not composed again";
    EXPECT_TRUE(ShownAs(panel->Name, minister->FullName)) << panel->Name;
    Frames(2);
    const RECT face = picture->Rect;
    auto [magenta, drawn] = shares(face);
    EXPECT_EQ(magenta, 0.0f) << "no unknown minister under a filled post";
    EXPECT_GT(drawn, 0.3f) << "the face covers the picture";

    // The name and post follow the mouse over the picture.
    ASSERT_NE(picture->PTooltip, nullptr);
    EXPECT_EQ(picture->PTooltip->Lines.front(),
              minister->FullName + " (" + policy->PGroup->CabinetTitle + ")");
    // Ten pixels inside the lower right corner, so still over the picture.
    MoveMouse(face.right - 10, face.bottom - 10);
    Frames(2);
    EXPECT_GT(picture->PTooltip->Fade, 0.0f) << "shown as soon as the pointer rests on it";
    Frames(12); // faded in whole
    Screenshot("policy_minister_filled");
    MoveMouse(0, 0);
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);

    // Set while no window is open; the window opened next reads the empty post as it is built.
    policy->PGroup->PMinister = nullptr; // the post falls vacant
    window = OpenByIcon(policy);
    ASSERT_NE(window, nullptr);
    panel = PanelOf<GUI_PolicyMinister>(window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->PPicture->PMinister, nullptr);
    EXPECT_EQ(panel->PPicture->PTooltip, nullptr);
    Frames(2);
    std::tie(magenta, drawn) = shares(panel->PPicture->Rect);
    // Not the whole, which leaves room for blended pixels near the edge.
    EXPECT_GT(magenta, 0.95f) << "the unknown minister";
    Screenshot("policy_minister_vacant");
    // The minister goes back to the post, so the game ends the test as it was.
    policy->PGroup->PMinister = minister;
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
}

// Gives one policy a vacant post, a chosen popularity and a chosen cost history, then reads what
// the details window and its cost history make of them.
TEST_F(PolicyLoopTest, ThePanelsShowTheHistoryAgainstItsLargestQuarterAVacantPostAndThePopularityBand)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    SIM_Policy* policy = nullptr;
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
        if (p->BActive && IconOf(p) && p->PGroup && (p->Finance.CostAt0 != 0 || p->Finance.CostAt1 != 0))
            policy = p;
    ASSERT_NE(policy, nullptr);
    policy->PGroup->PMinister = nullptr; // the post falls vacant
    policy->Popularity = 0.39f;
    // Marks the popularity as already worked out, so that the 0.39 set above is what the panel
    // reads.
    policy->BPopularityCached = true;
    struct Case
    {
        float Largest;
        float Top;
    };
    // A largest quarter of 40 is drawn against a top of 99, while 200 gets a top of 220, a tenth
    // above it.
    const Case cases[] = {{40, 99}, {200, 220}};
    for (const Case& c : cases)
    {
        for (float& entry : policy->CostHistory)
            entry = c.Largest / 2;
        // The peak is neither the newest nor the oldest entry, so the top of the scale can only be
        // right if the whole history was searched for it.
        policy->CostHistory[7] = c.Largest;
        GUI_PolicyDetails* window = OpenByIcon(policy);
        ASSERT_NE(window, nullptr);
        GUI_PolicyMinister* minister = PanelOf<GUI_PolicyMinister>(window);
        GUI_PolicyPopularity* popularity = PanelOf<GUI_PolicyPopularity>(window);
        ASSERT_NE(minister, nullptr);
        ASSERT_NE(popularity, nullptr);
        EXPECT_TRUE(ShownAs(minister->Name, GTranslation::GetString("GUI_POLICYSUMMARY_NOMINISTER")))
            << minister->Name;
        EXPECT_TRUE(minister->EffectValue.empty() && minister->CostValue.empty());
        EXPECT_EQ(popularity->Percentage, "39%");
        EXPECT_EQ(popularity->Colour.r, 170) << "red";

        ClickButton(window->PSlider->PFinances->PCostButton);
        Frame();
        GUI_PolicyFinanceHistory* history = GUI_PolicyFinanceHistory::PTheWindow;
        ASSERT_NE(history, nullptr);
        // The window is wide only when the policy's cost has inputs to list beside the graph.
        EXPECT_EQ(history->Rect.right - history->Rect.left, policy->CostNeuron.Inputs.empty() ? 532 : 1020);
        EXPECT_FLOAT_EQ(history->TopValue, c.Top);
        EXPECT_FLOAT_EQ(history->Points[0].x, static_cast<float>(history->GraphRect.right))
            << "newest at the right";
        // The height is the share of the top value, measured up from the bottom: 40 of 99 is about
        // 0.40 of the graph, and 200 of 220 about 0.91.
        EXPECT_FLOAT_EQ(history->Points[7].y,
                        history->GraphRect.bottom -
                            c.Largest / c.Top * (history->GraphRect.bottom - history->GraphRect.top));
        Screenshot("policy_cost_history");
        Key(SDL_SCANCODE_ESCAPE); // the dialog first
        Frame();
        EXPECT_EQ(GUI_PolicyFinanceHistory::PTheWindow, nullptr);
        Key(SDL_SCANCODE_ESCAPE);
        Frame();
        ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
    }
}

// Goes through every active policy's details and cost history, and every inactive one in the
// browser, then looks for trouble in the message boxes and in the error log.
TEST_F(PolicyLoopTest, EveryPolicyOpensWithoutAnAssertion)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    int opened = 0;
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
    {
        if (!p->BActive) continue;
        // Opened directly and not by its icon, so policies without an icon on the map are covered
        // too.
        GUI_PolicyDetails::Create(p, false);
        Frames(2);
        ASSERT_NE(GUI_PolicyDetails::Current(), nullptr) << p->Name;
        ClickButton(GUI_PolicyDetails::Current()->PSlider->PFinances->PCostButton);
        Frame();
        GUI_PolicyDetails::Close(0);
        ++opened;
    }
    GUI_NewPolicies::Create();
    Frame();
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
        if (!p->BActive)
        {
            // Set straight into the details panel, so a policy is shown whether or not the lists
            // offer it.
            GUI_NewPolicies::PTheWindow->PDetails->SetPolicy(p);
            Frame();
        }
    GUI_NewPolicies::Close(0);
    Frame();
    // Without an active policy the first loop would run through nothing and the test would pass
    // unearned.
    EXPECT_GT(opened, 0);
    for (const auto& box : Boxes.Boxes)
        ADD_FAILURE() << box.Title << ": " << box.Text;
    EXPECT_EQ(qvtest::ReadFile(UserFolder() + "/debug/errors.txt").find("Assertion"), std::string::npos);
}

// Plays the same two turns twice, once with every window opened between the first and the second
// and once without, and compares the saved games as text. Any trace that looking leaves in the
// game's state shows up as a difference.
TEST_F(PolicyLoopTest, OpeningEveryPolicyAndBrowsingEveryAreaLeavesTheNextTurnAsItWouldHaveBeen)
{
    PlayGame(1);
    if (HasFatalFailure()) return;
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
        if (p->BActive)
        {
            GUI_PolicyDetails::Create(p, false);
            Frames(2);
            GUI_PolicyDetails::Close(0);
        }
    GUI_NewPolicies::Create();
    Frame();
    for (GUI_PolicyListTab* tab : GUI_NewPolicies::PTheWindow->Tabs)
    {
        ClickCentre(tab->Rect);
        Frames(2);
    }
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(GUI_NewPolicies::PTheWindow, nullptr);
    NextTurn();
    if (HasFatalFailure()) return;
    const std::string opened = SaveText("opened");
    // The first game is let go before the second starts, so that nothing of it carries over.
    SIM_GetGameplay()->Release();

    PlayGame(2);
    if (HasFatalFailure()) return;
    const std::string untouched = SaveText("untouched");
    // Two empty or broken saves would be equal as well; the size shows that there is a real game
    // in the text.
    ASSERT_GT(untouched.size(), 1000u);
    EXPECT_TRUE(opened == untouched) << "the saved games differ";
}
} // namespace
