// The statistic-details window: one statistic's name, picture and description, its history graph, the
// markers of the player's changes under it, and the lists of what influences it and what it affects.
#include "GUI_SimValueDetails.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_NeuronGraph.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_SimValue.h"
#include "app_game.h"

// Builds a details window around one statistic and keeps the single open instance in a static
// pointer. Create replaces the open window; the constructor stacks description, graph, optional
// markers and lists downwards, each placed from the bottom of the one before; Draw adds the
// graph's title between the shared frame and contents.
GUI_SimValueDetails* GUI_SimValueDetails::PTheWindow = nullptr;
int GUI_SimValueDetails::Opened = 0;
const void* GUI_SimValueDetails::PSubject = nullptr;

namespace
{
constexpr LibColor kBaseTop{94, 193, 255, 255}, kBaseBottom{30, 142, 223, 255};
} // namespace

void GUI_SimValueDetails::Create(SIM_SimValue* value)
{
    GAssert(value != nullptr, __FILE__, __LINE__, "pval");
    // Checked again so that a null cannot reach the constructor even if the assertion returns.
    if (!value) return;
    delete PTheWindow;
    GUI_GetTransition()->InitiateTransition();
    ++Opened;
    PSubject = value;
    // The result is not stored here because the constructor records itself in PTheWindow.
    new GUI_SimValueDetails(value);
}

void GUI_SimValueDetails::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_SimValueDetails::GUI_SimValueDetails(SIM_SimValue* value) : PValue(value)
{
    PTheWindow = this;
    const int PL = PanelRect.left, PT = PanelRect.top, PR = PanelRect.right;
    AddCloseButton(Close, "SIM_QUIT");
    DescriptionRect = {BWide ? PL + 148 : PL + 20, PT + 54, PR - 84, PT + 160};
    PlacePicture(value->IconTexture, kBaseTop, kBaseBottom);
    AddDescription(value->Description);

    PGraph = new GUI_NeuronGraph;
    PGraph->SetNeuron(value, -1);
    PGraph->Minimum = value->Min;
    PGraph->Maximum = value->Max;
    // Integer division rounds the width down to a multiple of 10: a panel 1013 wide gives 953,
    // then 950.
    const int graphWidth = (PR - PL - 60) / 10 * 10;
    const int graphTop = DescriptionRect.bottom + 30;
    const int graphLeft = (PL + PR) / 2 - graphWidth / 2;
    PGraph->SetPosition(static_cast<float>(graphLeft), static_cast<float>(graphTop),
                        static_cast<float>(graphLeft + graphWidth),
                        static_cast<float>(graphTop + (BTall ? 220 : 170)));
    AddChild(PGraph);
    GraphTitle = GTranslation::GetString("SIMVALUE_GRAPH_TITLE");

    // With the panel's top at 0 the lists start at 380, or at 460 on a tall screen, where the
    // graph is 50 higher and the markers take 30.
    int y = PGraph->Rect.bottom + 20;
    if (BTall)
    {
        InitPopups();
        y += 30;
    }
    AddLists(value, y, "SIMVALUE_INFLUENCES", "SIMVALUE_EFFECTS");
}

// Starts the transition however the window goes, and clears the pointer only if it still names
// this window.
GUI_SimValueDetails::~GUI_SimValueDetails()
{
    GUI_GetTransition()->InitiateTransition();
    if (PTheWindow == this) PTheWindow = nullptr;
}

// Needs the graph already placed.
void GUI_SimValueDetails::InitPopups()
{
    PlaceMarkers(PGraph, PValue);
}

void GUI_SimValueDetails::Draw()
{
    if (!BVisible) return;
    DrawFrame(PValue->GUIName);
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddQueueString(GraphTitle, static_cast<float>(PGraph->Rect.left), PGraph->Rect.top - 30.0f,
                         game->ColourBlack, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    DrawContents();
}
