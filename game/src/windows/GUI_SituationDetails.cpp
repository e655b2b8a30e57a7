// The situation-details window: one situation's name, picture and description, its history against the
// levels at which it starts and ends, its cost, the change markers and the lists of its causes and effects.
#include "GUI_SituationDetails.h"

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_NeuronGraph.h"
#include "GUI_SpriteLine.h"
#include "GUI_Transition.h"
#include "GUI_TutorialHighlighter.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Situation.h"
#include "app_game.h"

#include <cstdio>

// Builds a details window around one situation, with a graph panel that adds threshold lines, a
// colour key and a cost line to the plain history graph. Create replaces the open window; its
// constructor places the graph panel and then calls that panel's Initialise, which creates the
// inner graph that the markers and threshold lines depend on. Drawing goes from the shared frame
// through the contents, and the thresholds are read from the situation on each draw.
GUI_SituationDetails* GUI_SituationDetails::PTheWindow = nullptr;
int GUI_SituationDetails::Opened = 0;
const void* GUI_SituationDetails::PSubject = nullptr;

namespace
{
constexpr LibColor kGoodTop{18, 218, 63, 255}, kGoodBottom{82, 157, 32, 255};
constexpr LibColor kBadTop{234, 39, 39, 255}, kBadBottom{157, 32, 32, 255};
constexpr LibColor kStartColour{175, 59, 59, 175}, kStopColour{104, 230, 104, 175};
constexpr LibColor kLineColour{1, 139, 221, 255}; // the inner graph's curve
constexpr float kThresholdWidth = 2;

// Turns a colour into the packed form that the line and rectangle calls below take.
unsigned long Packed(const LibColor& c)
{
    return BaseSprite::PackColor(c.r, c.g, c.b, c.a);
}
} // namespace

// Prepares only texts and flags; the inner graph waits for Initialise, because its place depends
// on this panel's rectangle.
GUI_SituationGraph::GUI_SituationGraph(SIM_Situation* situation) : PSituation(situation)
{
    Title = GTranslation::GetString("SITUATION_GRAPH_TITLE");
    ValueText = GTranslation::GetString("SITUATION_VALUE");
    StartText = GTranslation::GetString("SITUATION_START");
    StopText = GTranslation::GetString("SITUATION_STOP");
    SetName("SITUATION_GRAPH");
    BClaimsMouse = false;
    const float cost = situation->GetCost();
    // A situation that costs nothing leaves CostLine empty.
    if (cost > 0)
    {
        SIM_Mission* mission = SIM_GetMissions()->PCurrent;
        char amount[64];
        std::snprintf(amount, sizeof(amount), "%.2f", static_cast<double>(cost));
        char line[2048];
        // The mission formats the amount when there is one; otherwise the plain figure is used, so
        // 12.5 becomes "12.50". The string returned by GetGUIAmount lives until the end of this
        // statement, long enough for snprintf to copy its characters.
        std::snprintf(line, sizeof(line), "%s: %s", GTranslation::GetString("SITUATION_COST"),
                      mission ? mission->GetGUIAmount(cost).c_str() : amount);
        CostLine = line;
    }
}

// Call once, after SetPosition: it adds a new inner graph each time it runs. The key boxes are
// placed from the graph's final rectangle, so the graph comes first.
void GUI_SituationGraph::Initialise()
{
    const int L = Rect.left, T = Rect.top, B = Rect.bottom, W = Rect.right - Rect.left;
    PGraph = new GUI_NeuronGraph;
    PGraph->SetNeuron(PSituation, -1);
    PGraph->Minimum = PSituation->Min;
    PGraph->Maximum = PSituation->Max;
    PGraph->SetPosition(L + 15.0f, T + 10.0f, L + 15.0f + (W - kKeyWidth) / 10 * 10, B - 10.0f);
    AddChild(PGraph);
    const int x = PGraph->Rect.right + 20, top = PGraph->Rect.top;
    // The key's rows are 30 apart, starting 30 below the graph's top and 20 to its right.
    ValueBox = {x, top + 30, x + kKeyBox, top + 30 + kKeyBox};
    StartBox = {x, top + 60, x + kKeyBox, top + 60 + kKeyBox};
    StopBox = {x, top + 90, x + kKeyBox, top + 90 + kKeyBox};
    StartColour = kStartColour;
    StopColour = kStopColour;
}

// Screen y grows downwards, so the height is taken off the bottom. With the graph from 200 to 400
// and an effective height of 0.25, the line lies at 400 - 200 * 0.25 = 350. Needs the inner graph
// to exist.
float GUI_SituationGraph::LevelY(float level) const
{
    const float h = static_cast<float>(PGraph->Rect.bottom - PGraph->Rect.top);
    return PGraph->Rect.bottom - h * PGraph->GetEffectiveHeight(level);
}

void GUI_SituationGraph::Draw()
{
    // Without the inner graph there is nothing to measure from, so a draw before Initialise does
    // nothing.
    if (!BVisible || !PGraph) return;
    GEngine* engine = GEngine::GetEngine();
    // Painted before the children, so that the white lies behind the graph and not over it.
    if (GUI_GetTutorialHighlighter()->BDrawing) engine->FillRect(&Rect, 0xFFFFFFFF);
    DrawChildren();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const RECT g = PGraph->Rect;
    text->AddQueueString(Title, static_cast<float>(g.left), g.top - 30.0f, game->ColourBlack, 0,
                         LibTextEngine::LEFT);
    // Shares the title's row: the text is right-aligned in a 300 wide space that ends at the
    // graph's right edge.
    if (PSituation->GetCost() > 0)
        text->AddQueueString(CostLine, g.right - 300.0f, g.top - 30.0f, game->ColourBlack, 300,
                             LibTextEngine::RIGHT);
    text->ProcessTextQueue(-1);

    // The levels on the curve's own scale (minimum to maximum), not as bare fractions of the height.
    for (const auto& [level, colour] : {std::pair{PSituation->StopThreshold, StopColour},
                                        std::pair{PSituation->StartThreshold, StartColour}})
    {
        // The lines come after the children and so lie over the curve. The start level is drawn
        // second and ends up on top where the two meet.
        const float y = LevelY(level);
        V2 line[2] = {{static_cast<float>(g.left), y}, {static_cast<float>(g.right), y}};
        GUI_SpriteLine::Draw(line, 2, Packed(colour), kThresholdWidth);
    }

    // The start and stop boxes use the same colour fields as the lines, so changing a field keeps
    // line and key in step. The value box uses a constant that has to match the curve by hand.
    const std::pair<RECT, LibColor> boxes[] = {
        {ValueBox, kLineColour}, {StartBox, StartColour}, {StopBox, StopColour}};
    for (const auto& [box, colour] : boxes)
    {
        RECT r = box;
        engine->FillRect(&r, static_cast<unsigned int>(Packed(colour)));
        engine->FrameRect(&r, 0xFFFFFFFF);
    }
    text->AddQueueString(ValueText, ValueBox.right + 10.0f, static_cast<float>(ValueBox.top),
                         game->ColourBlack, 0, LibTextEngine::LEFT);
    text->AddQueueString(StartText, StartBox.right + 10.0f, static_cast<float>(StartBox.top),
                         game->ColourBlack, 0, LibTextEngine::LEFT);
    text->AddQueueString(StopText, StopBox.right + 10.0f, static_cast<float>(StopBox.top), game->ColourBlack,
                         0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}

// A null situation is reported and then ignored, leaving an open window as it was. Otherwise the
// old window is deleted before the new one registers itself in PTheWindow.
void GUI_SituationDetails::Create(SIM_Situation* situation)
{
    GAssert(situation != nullptr, __FILE__, __LINE__, "pval");
    if (!situation) return;
    delete PTheWindow;
    GUI_GetTransition()->InitiateTransition();
    ++Opened;
    PSubject = situation;
    new GUI_SituationDetails(situation);
}

void GUI_SituationDetails::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_SituationDetails::GUI_SituationDetails(SIM_Situation* situation) : PSituation(situation)
{
    PTheWindow = this;
    const int PL = PanelRect.left, PT = PanelRect.top, PR = PanelRect.right;
    AddCloseButton(Close, "SITUATION_CLOSE");
    // Without the picture the description starts below the close icon and runs to the panel's edge.
    DescriptionRect =
        BWide ? RECT{PL + 148, PT + 54, PR - 84, PT + 160} : RECT{PL + 20, PT + 74, PR - 20, PT + 160};
    // BGood picks both ends of the picture's gradient, green for a good situation and red for a
    // bad one.
    PlacePicture(situation->IconTexture, situation->BGood ? kGoodTop : kBadTop,
                 situation->BGood ? kGoodBottom : kBadBottom);
    AddDescription(situation->Description);

    PGraph = new GUI_SituationGraph(situation);
    const int graphTop = DescriptionRect.bottom + 20;
    PGraph->SetPosition(PL + 10.0f, static_cast<float>(graphTop), PR - 10.0f,
                        static_cast<float>(graphTop + (BTall ? 240 : 190)));
    // Has to follow SetPosition, whose rectangle it reads, and precede InitPopups, which uses the
    // inner graph it creates.
    PGraph->Initialise();
    AddChild(PGraph);

    // With the panel's top at 0 the graph panel starts at 180 and the lists at 390, or at 470 on a
    // tall screen with its 50 higher graph and 30 for the markers.
    int y = PGraph->Rect.bottom + 20;
    if (BTall)
    {
        InitPopups();
        y += 30;
    }
    AddLists(situation, y, "SITUATION_INFLUENCES", "SITUATION_EFFECTS");
}

// Closing and replacing both pass through here, so each gets its transition. The pointer is
// cleared only if it still names this window.
GUI_SituationDetails::~GUI_SituationDetails()
{
    GUI_GetTransition()->InitiateTransition();
    if (PTheWindow == this) PTheWindow = nullptr;
}

// The markers are placed against the inner graph, not the panel around it, so that they follow the
// curve's own width.
void GUI_SituationDetails::InitPopups()
{
    PlaceMarkers(PGraph->PGraph, PSituation);
}

void GUI_SituationDetails::Draw()
{
    if (!BVisible) return;
    DrawFrame(PSituation->GUIName);
    DrawContents();
}
