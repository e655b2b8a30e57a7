// The statistic and situation details over a game of our data played a few turns, through the whole
// program: opened by clicks on the map's icons and on strips, laid out for the screen, closed by
// Escape and the close icon, every one of them opened without an assertion, and a turn played after
// opening them all coming out as the same saved game as one played without.
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_IconButton.h"
#include "GUI_IconManager.h"
#include "GUI_NeuronGraph.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SimValueIcon.h"
#include "GUI_SituationIcon.h"
#include "GUI_SituationDetails.h"
#include "GUI_StartScreen.h"
#include "GUI_Sounds.h"
#include "GUI_TimelineCollection.h"
#include "GUI_WindowManager.h"
#include "GUI_NextTurn.h"
#include "GUI_Transition.h"
#include "QVAppLoop.h"
#include "QVSoundFiles.h"
#include "SIM_Gameplay.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFF;

class DetailsLoopTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        qvtest::UseNullAudio();
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        // The disc's own colour shows through a white base.
        MakeTexture("ui_icon_base.dds", 32, 32, [](int, int) { return kWhite; });
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); };
    }
    void TearDown() override
    {
        SIM_SaveGame::PClock = nullptr;
        AppLoopTest::TearDown();
    }

    // A new game of the first mission, played `turns` turns: histories and the change log filled.
    void PlayGame(int turns)
    {
        // As the customise screen does: the mission's term, so no turn here is an election.
        StartFirstMission();
        if (HasFatalFailure()) return;
        ContinueToTheMap();
        GUI_StartScreen::Close(); // the briefing over the new game
        Frames(2);
        for (int turn = 0; turn < turns && !HasFatalFailure(); ++turn)
        {
            SIM_GetGameplay()->NextTurn();
            Frame();
            ContinueToTheMap();
            // The turn's report lies over the map: put it away as its Continue would.
            GUI_NextTurn::Close();
            Frames(2);
        }
    }
    // Opens the details of every statistic and situation in turn, each drawn a few frames.
    void OpenEveryDetailsWindow()
    {
        for (SIM_SimValue* stat : SIM_GetSimValueManager()->Values)
        {
            GUI_SimValueDetails::Create(stat);
            Frames(2);
            ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr) << stat->Name;
        }
        GUI_SimValueDetails::Close(0);
        for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
        {
            GUI_SituationDetails::Create(situation);
            Frames(2);
            ASSERT_NE(GUI_SituationDetails::PTheWindow, nullptr) << situation->Name;
        }
        GUI_SituationDetails::Close(0);
        Frames(2);
    }
    std::string SaveText(const std::string& name)
    {
        EXPECT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        return qvtest::ReadFile(GetGame()->SaveGameFolder + "/" + name + ".xml");
    }
    void ClickCentre(const RECT& r) { Click((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    bool Wide() const { return Width() >= 1280; }
    bool Tall() const { return Height() >= 900; }
    // Counts the screen captures of the transitions started from now on.
    int* CountTransitions()
    {
        static int count;
        count = 0;
        GUI_Transition* transition = GUI_GetTransition();
        std::function<void()> draw = transition->DrawCurrentMode;
        transition->DrawCurrentMode = [draw]
        {
            ++count;
            if (draw) draw();
        };
        return &count;
    }
};

TEST_F(DetailsLoopTest, AStatisticIconOpensItsDetailsLaidOutForTheScreenAndEscapeClosesThem)
{
    PlayGame(3);
    if (HasFatalFailure()) return;
    GUI_SimValueIcon* icon = nullptr;
    for (GUI_IconBase* i : GUI_GetIconManager()->All)
        if ((icon = dynamic_cast<GUI_SimValueIcon*>(i))) break;
    ASSERT_NE(icon, nullptr);
    const V2 centre = icon->Centre();
    Click(static_cast<int>(centre.x), static_cast<int>(centre.y));
    Frames(2);
    GUI_SimValueDetails* window = GUI_SimValueDetails::PTheWindow;
    ASSERT_NE(window, nullptr);
    SIM_SimValue* stat = icon->PObject;
    EXPECT_EQ(window->PValue, stat);

    const RECT panel = window->PanelRect;
    EXPECT_EQ(panel.right - panel.left, Wide() ? 1240 : 1024);
    EXPECT_EQ(panel.bottom - panel.top, Tall() ? 820 : 740);
    EXPECT_EQ(window->BWide, Wide());
    const GUI_NeuronGraph* graph = window->PGraph;
    EXPECT_FLOAT_EQ(graph->Minimum, stat->Min);
    EXPECT_FLOAT_EQ(graph->Maximum, stat->Max);
    std::vector<const GUI_TimelineCollection*> markers;
    for (const GUI_WindowBase* child : window->Children)
        if (auto* m = dynamic_cast<const GUI_TimelineCollection*>(child)) markers.push_back(m);
    ASSERT_EQ(markers.size(), Tall() ? 33u : 0u);
    const float step = (graph->Rect.right - graph->Rect.left) / 32.0f;
    for (size_t k = 0; k < markers.size(); ++k)
    {
        EXPECT_NEAR((markers[k]->Rect.left + markers[k]->Rect.right) / 2.0f, graph->Rect.right - k * step,
                    0.5f)
            << k;
        EXPECT_EQ(markers[k]->Turn, SIM_GetGameplay()->CurrentTurn - static_cast<int>(k));
    }
    Frames(40); // the transition's circle has opened over the whole screen
    Screenshot("statistic_details");
    if (Wide())
    {
        // Between the picture's edge and the disc's: the blue disc.
        const std::array<uint8_t, 4> disc = Pixel(panel.left + 74, panel.top + 94 - 50);
        EXPECT_GT(disc[2], 200) << int(disc[0]) << "," << int(disc[1]) << "," << int(disc[2]);
        EXPECT_LT(disc[0], 130);
    }

    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(GUI_SimValueDetails::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetTransition()->BRunning) << "closed under a transition";
    Frames(60);

    Click(static_cast<int>(centre.x), static_cast<int>(centre.y));
    Frames(2);
    ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr);
    ASSERT_EQ(GUI_SimValueDetails::PTheWindow->PCloseButton->Name, "SIM_QUIT");
    ClickCentre(GUI_SimValueDetails::PTheWindow->PCloseButton->Rect);
    Frame();
    EXPECT_EQ(GUI_SimValueDetails::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetTransition()->BRunning);
}

TEST_F(DetailsLoopTest, ASituationIconOpensItsDetailsWithItsGraphAndTheDiscOfItsKind)
{
    PlayGame(3);
    if (HasFatalFailure()) return;
    // Our first mission starts no situation this early: the first one of the table starts now and
    // the map is built again with its icon.
    SIM_Situation* started = SIM_GetSituationsManager()->Situations.front();
    if (!started->BActive) started->Activate();
    SIM_GetGameplay()->RebuildGUI();
    Frames(3);
    GUI_SituationIcon* icon = nullptr;
    for (GUI_IconBase* i : GUI_GetIconManager()->All)
        if ((icon = dynamic_cast<GUI_SituationIcon*>(i))) break;
    ASSERT_NE(icon, nullptr);
    const V2 centre = icon->Centre();
    Click(static_cast<int>(centre.x), static_cast<int>(centre.y));
    Frames(40);
    GUI_SituationDetails* window = GUI_SituationDetails::PTheWindow;
    ASSERT_NE(window, nullptr);
    SIM_Situation* situation = icon->PObject;
    EXPECT_EQ(window->PSituation, situation);
    EXPECT_EQ(window->PanelRect.right - window->PanelRect.left, Wide() ? 1240 : 1024);
    const GUI_NeuronGraph* graph = window->PGraph->PGraph;
    EXPECT_FLOAT_EQ(graph->Minimum, situation->Min);
    EXPECT_EQ(graph->Rect.bottom - graph->Rect.top, Tall() ? 220 : 170);
    Screenshot("situation_details");
    if (Wide())
    {
        const std::array<uint8_t, 4> disc =
            Pixel(window->PanelRect.left + 74, window->PanelRect.top + 94 - 50);
        if (situation->BGood)
            EXPECT_GT(disc[1], 150) << "green for a good situation";
        else
            EXPECT_GT(disc[0], 180) << "red for a bad one";
        EXPECT_LT(disc[2], 120);
    }
    ClickCentre(window->PCloseButton->Rect);
    Frame();
    EXPECT_EQ(GUI_SituationDetails::PTheWindow, nullptr);
}

TEST_F(DetailsLoopTest, AClickOnAStripReplacesTheWindowByTheOtherEndsUnderOneTransition)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    // The first statistic with a strip to another listed statistic or a situation.
    GUI_EffectStrip* strip = nullptr;
    for (SIM_SimValue* stat : SIM_GetSimValueManager()->Values)
    {
        GUI_SimValueDetails::Create(stat);
        for (GUI_EffectsList* list :
             {GUI_SimValueDetails::PTheWindow->PInfluences, GUI_SimValueDetails::PTheWindow->PEffects})
            for (GUI_EffectStrip* s : list->ShownStrips)
                if (!strip && s->BClickable && s->Rect.bottom < list->Rect.bottom &&
                    (s->PTargetNeuron->Type == NEURON_SITUATION ||
                     (s->PTargetNeuron->Type == NEURON_SIMVALUE &&
                      SIM_GetSimValueManager()->GetSimValue(s->PTargetNeuron->Name) == s->PTargetNeuron)))
                    strip = s;
        if (strip) break;
    }
    ASSERT_NE(strip, nullptr);
    SIM_Neuron* other = strip->PTargetNeuron;
    const RECT at = strip->Rect;
    Frames(60); // the opening transition over
    std::vector<std::string> sounds;
    GUI_Sounds::SetPlayHook([&sounds](const std::string& name, float volume)
                            { sounds.push_back(name + "@" + std::to_string(volume).substr(0, 4)); });
    MoveMouse((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    Frames(2);
    GUI_Sounds::SetPlayHook(nullptr);
    EXPECT_TRUE(strip->BHovered) << "the hand and the hover background";
    EXPECT_EQ(sounds, std::vector<std::string>{"#1@0.25"}) << "one mouse-over sound on entering the strip";
    const int* transitions = CountTransitions();
    ClickCentre(at);
    Frame();
    EXPECT_EQ(*transitions, 1) << "closing one window and opening the next share a transition";
    EXPECT_FALSE(GUI_GetTransition()->BSuppressNew);
    if (other->Type == NEURON_SITUATION)
    {
        EXPECT_EQ(GUI_SimValueDetails::PTheWindow, nullptr);
        ASSERT_NE(GUI_SituationDetails::PTheWindow, nullptr);
        EXPECT_EQ(GUI_SituationDetails::PTheWindow->PSituation, other);
    }
    else
    {
        ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr);
        EXPECT_EQ(GUI_SimValueDetails::PTheWindow->PValue, other);
    }
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 1u);
    Frames(40);
    Screenshot("details_after_strip");
}

TEST_F(DetailsLoopTest, EveryStatisticAndSituationOpensWithoutAnAssertion)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(SIM_GetSimValueManager()->Values.empty());
    ASSERT_FALSE(SIM_GetSituationsManager()->Situations.empty());
    OpenEveryDetailsWindow();
    for (const auto& box : Boxes.Boxes)
        ADD_FAILURE() << box.Title << ": " << box.Text;
    EXPECT_EQ(qvtest::ReadFile(UserFolder() + "/debug/errors.txt").find("Assertion"), std::string::npos);
}

TEST_F(DetailsLoopTest, OpeningEveryDetailsWindowLeavesTheNextTurnAsItWouldHaveBeen)
{
    PlayGame(2);
    if (HasFatalFailure()) return;
    OpenEveryDetailsWindow();
    SIM_GetGameplay()->NextTurn();
    Frame();
    ContinueToTheMap();
    if (HasFatalFailure()) return;
    const std::string opened = SaveText("opened");
    SIM_GetGameplay()->Release();

    PlayGame(3);
    if (HasFatalFailure()) return;
    const std::string untouched = SaveText("untouched");
    ASSERT_GT(untouched.size(), 1000u);
    EXPECT_TRUE(opened == untouched) << "the saved games differ";
}
} // namespace
