// The change markers under a statistic's history graph, in a window of the test's own after a
// played game: one marker per change of each turn that names the statistic (never an attack,
// never an object that is gone), the pile's fold on the fake clock and the markers' tooltips.
#include "GEngine.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_NeuronGraph.h"
#include "GUI_NextTurn.h"
#include "GUI_TimelineCollection.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "QVWindowsMode.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_game.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kTurns = 8; // columns of the graph

// A graph of one neuron with a pile of markers under each turn's column, as the details
// windows lay them out.
class GraphWindow : public GUI_WindowBase
{
public:
    GraphWindow(SIM_Neuron* neuron, int turn, int width)
    {
        SetPosition(50, 50, width - 50.0f, 700);
        AddToGUI();
        Graph = new GUI_NeuronGraph;
        Graph->SetPosition(100, 150, width - 100.0f, 550);
        Graph->SetNeuron(neuron, -1);
        Graph->HistoryLength = kTurns;
        AddChild(Graph);
        const float step = (Graph->Rect.right - Graph->Rect.left) / float(kTurns - 1);
        for (int k = 0; k < kTurns; ++k)
        {
            const float left = std::round(Graph->Rect.right - k * step - 20);
            auto* pile = new GUI_TimelineCollection;
            pile->SetPosition(left, static_cast<float>(Graph->Rect.bottom), left + 40,
                              static_cast<float>(Graph->Rect.bottom + 40));
            AddChild(pile);
            pile->Initialise(turn - k, neuron);
            Piles.push_back(pile);
            Turns.push_back(turn - k);
        }
    }
    void Draw() override
    {
        GUI_WindowBase::Draw();
        DrawChildren();
    }

    GUI_NeuronGraph* Graph;
    std::vector<GUI_TimelineCollection*> Piles; // children; newest turn first
    std::vector<int> Turns;
};

class TimelineMarkersTest : public qvtest::WindowsModeLoopTest
{
protected:
    void PassLoadingScreen()
    {
        Frame();
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        WaitForTransition();
    }
    void PlayGame()
    {
        StartFirstMission();
        if (HasFatalFailure()) return;
        PassLoadingScreen();
        for (int turn = 0; turn < 4; ++turn)
        {
            GUI_NextTurn::Close();
            SIM_GetGameplay()->NextTurn();
            PassLoadingScreen();
            if (HasFatalFailure()) return;
        }
        GUI_NextTurn::Close();
    }
    // Keeps the mouse still over a spot for so many frames.
    void HoverFor(int x, int y, int frames)
    {
        MoveMouse(x, y);
        Frames(frames);
    }
    static void Log(SIM_ChangeEvent::CHANGETYPE type, const std::string& name, int turn,
                    const std::string& target)
    {
        SIM_GetChangelog()->Events.push_back({name, type, turn, {target}});
    }
    // The spacing the pile shows now: from the markers' places.
    static float Spacing(const GUI_TimelineCollection* pile)
    {
        return static_cast<float>(pile->Markers[0]->Rect.top - pile->Markers[1]->Rect.top);
    }
};

TEST_F(TimelineMarkersTest, EachTurnShowsOneMarkerPerChangeNamingTheStatisticAndThePileFoldsOnTheClock)
{
    PlayGame();
    if (HasFatalFailure()) return;
    SIM_Neuron* gdp = SIM_GetSimulation()->GetNeuronByName("GDP");
    ASSERT_NE(gdp, nullptr);
    const int turn = SIM_GetGameplay()->CurrentTurn;
    ASSERT_GE(turn, 4);
    const size_t played = SIM_GetChangelog()->Events.size();

    // This turn's changes that name the statistic, one of each kind, and some that must not show.
    SIM_Policy* policy = SIM_GetPolicyManager()->Policies.front();
    SIM_Minister* minister = SIM_GetMinisters()->Ministers.front();
    SIM_Event* event = SIM_GetEventManager()->Events.front();
    SIM_Dilemma* dilemma = SIM_GetDilemmaManager()->Dilemmas.front();
    SIM_Situation* situation = SIM_GetSituationsManager()->Situations.front();
    Log(SIM_ChangeEvent::POLICY_INTRODUCED, policy->Name, turn, "GDP");
    Log(SIM_ChangeEvent::ATTACK, "SomePlot", turn, "GDP");
    Log(SIM_ChangeEvent::MINISTER_FIRED, minister->FullName, turn, "GDP");
    Log(SIM_ChangeEvent::EVENT, event->Name, turn, "GDP");
    Log(SIM_ChangeEvent::POLICY_INTRODUCED, "PolicyOfADisabledMod", turn, "GDP");
    Log(SIM_ChangeEvent::DILEMMA_OPTION, dilemma->Name, turn, "GDP");
    Log(SIM_ChangeEvent::SITUATION_ENDED, situation->Name, turn, "GDP");
    Log(SIM_ChangeEvent::EVENT, event->Name, turn, "Unemployment");
    const std::vector<std::string> names = {policy->GUIName, minister->FullName, event->GUIName,
                                            dilemma->GUIName, situation->GUIName};

    // The minister's face is not composed, as for one who had left before a loaded save was
    // made (a game composes only the faces of ministers serving or waiting).
    GEngine* engine = GEngine::GetEngine();
    SIM_MinisterPortrait& face = minister->Portrait;
    engine->LockRenderer(__FILE__, __LINE__);
    if (engine->HasTexture(face.CachedFilename)) engine->ReleaseTexture(face.CachedFilename);
    engine->UnlockRenderer();
    GUI_MinisterPortrait::Composites.erase(face.CachedFilename);
    face.BCached = false;

    for (int i = 0; i < 200 && GUI_GetTransition()->BRunning; ++i)
        Frame();
    // Built with the renderer held, as the loop holds it while a click opens a details window.
    engine->LockRenderer(__FILE__, __LINE__);
    auto* window = new GraphWindow(gdp, turn, Width());
    engine->UnlockRenderer();
    Frame();
    // The played turns: as many markers as changes of the turn naming the statistic.
    for (size_t k = 0; k < window->Piles.size(); ++k)
    {
        const int t = window->Turns[k];
        size_t expected = 0;
        for (size_t i = 0; i < played; ++i)
        {
            const SIM_ChangeEvent& e = SIM_GetChangelog()->Events[i];
            expected += e.turn == t && e.type != SIM_ChangeEvent::ATTACK && e.HasTarget("GDP");
        }
        if (t == turn) expected += names.size();
        EXPECT_EQ(window->Piles[k]->Markers.size(), expected) << "turn " << t;
    }
    GUI_TimelineCollection* pile = window->Piles[0];
    ASSERT_GE(pile->Markers.size(), names.size());
    const size_t first = pile->Markers.size() - names.size(); // ours come after the played ones
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(pile->Markers[first + i]->Text, names[i]);
    // The minister's marker shows his portrait, composed from his own description.
    EXPECT_TRUE(face.BCached);
    EXPECT_TRUE(engine->HasTexture(face.CachedFilename));
    EXPECT_EQ(pile->Markers[first + 1]->Icon.Texture.GetTextureName(), face.CachedFilename);
    EXPECT_NE(pile->Markers[first + 1]->Icon.Texture.GetTexture(), nullptr);
    EXPECT_EQ(GUI_MinisterPortrait::Composites[face.CachedFilename],
              GUI_MinisterPortrait::DescriptionOf(face));
    EXPECT_EQ(pile->Markers[first + 2]->Icon.Texture.GetTextureName(), "ui_popup_event.dds");
    EXPECT_EQ(pile->Markers[first + 3]->Icon.Texture.GetTextureName(), "ui_atlas1.dds");

    // The first frame shows the pile collapsed; the rectangle covers the whole pile.
    EXPECT_EQ(pile->State, GUI_TimelineCollection::COLLAPSED);
    EXPECT_FLOAT_EQ(Spacing(pile), 4);
    EXPECT_EQ(pile->Rect.top, pile->Markers.back()->Rect.top);
    const int x = (pile->Rect.left + pile->Rect.right) / 2, y = pile->Rect.bottom - 5;
    HoverFor(x, y, 1);
    EXPECT_EQ(pile->State, GUI_TimelineCollection::EXPANDING);
    const double entered = Now();
    while (Now() - entered < 240)
        Frame();
    EXPECT_EQ(pile->State, GUI_TimelineCollection::EXPANDING);
    EXPECT_LT(Spacing(pile), 0.7f * 40 + 4);
    while (Now() - entered < 270)
        Frame();
    EXPECT_EQ(pile->State, GUI_TimelineCollection::EXPANDED);
    EXPECT_FLOAT_EQ(Spacing(pile), 0.7f * 40 + 4);
    Screenshot("markers_expanded");

    // Each marker's tooltip shows after 20 still frames over it.
    GUI_TimelinePopup* marker = pile->Markers[first + 2];
    HoverFor((marker->Rect.left + marker->Rect.right) / 2, (marker->Rect.top + marker->Rect.bottom) / 2, 30);
    ASSERT_NE(marker->PTooltip, nullptr);
    EXPECT_GT(marker->PTooltip->Fade, 0.0f);
    EXPECT_EQ(marker->PTooltip->Lines.at(0), event->GUIName);

    MoveMouse(10, 10);
    Frame();
    EXPECT_EQ(pile->State, GUI_TimelineCollection::COLLAPSING);
    const double left = Now();
    while (Now() - left < 270)
        Frame();
    EXPECT_EQ(pile->State, GUI_TimelineCollection::COLLAPSED);
    EXPECT_FLOAT_EQ(Spacing(pile), 4);

    // Hovering a turn without markers does nothing.
    for (GUI_TimelineCollection* empty : window->Piles)
        if (empty->Markers.empty())
        {
            HoverFor((empty->Rect.left + empty->Rect.right) / 2, empty->Rect.bottom - 5, 3);
            EXPECT_EQ(empty->State, GUI_TimelineCollection::COLLAPSED);
            break;
        }
    delete window;
}
} // namespace
