// The statistic-details window: one statistic's name, picture and description, its history graph, the
// markers of the player's changes under it, and the lists of what influences it and what it affects.
#include "GUI_SimValueDetails.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_EffectsList.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_NeuronGraph.h"
#include "GUI_TextContainer.h"
#include "GUI_TimelineCollection.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValue.h"
#include "app_game.h"

#include <cmath>

GUI_SimValueDetails* GUI_SimValueDetails::PTheWindow = nullptr;
int GUI_SimValueDetails::Opened = 0;
const void* GUI_SimValueDetails::PSubject = nullptr;

namespace
{
constexpr LibColor kBaseTop{94, 193, 255, 255}, kBaseBottom{30, 142, 223, 255};
constexpr int kPictureBase = 120, kPicture = 75;
} // namespace

void GUI_SimValueDetails::Create(SIM_SimValue* value)
{
    GAssert(value != nullptr, __FILE__, __LINE__, "pval");
    if (!value) return;
    delete PTheWindow;
    GUI_GetTransition()->InitiateTransition();
    ++Opened;
    PSubject = value;
    new GUI_SimValueDetails(value);
}

void GUI_SimValueDetails::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_SimValueDetails::AddMarkers(GUI_WindowBase* window, const GUI_NeuronGraph* graph, SIM_Neuron* neuron)
{
    // Point k of the graph is k turns back, (width / (points - 1)) apart from the right edge.
    const int points = graph->HistoryLength;
    const float step =
        points > 1 ? static_cast<float>(graph->Rect.right - graph->Rect.left) / (points - 1) : 0;
    const float half = GUI_TimelineCollection::kSize / 2.0f;
    const int turn = SIM_GetGameplay()->CurrentTurn;
    for (int k = 0; k < points; ++k)
    {
        const float x = graph->Rect.right - k * step;
        const float left = std::round(x - half);
        GUI_TimelineCollection* marker = new GUI_TimelineCollection;
        marker->SetPosition(left, static_cast<float>(graph->Rect.bottom),
                            left + GUI_TimelineCollection::kSize,
                            static_cast<float>(graph->Rect.bottom + GUI_TimelineCollection::kSize));
        window->AddChild(marker);
        marker->Initialise(turn - k, neuron);
    }
}

GUI_SimValueDetails::GUI_SimValueDetails(SIM_SimValue* value) : PValue(value)
{
    const GEngine* engine = GEngine::GetEngine();
    const int SW = engine->CurrentMode.Width, SH = engine->CurrentMode.Height;
    SetSize(static_cast<float>(SW), static_cast<float>(SH));
    PlaceCentral();
    BFullScreen = true;
    SetModal(true);
    AddToGUI();
    PTheWindow = this;

    BWide = SW >= kWideScreen;
    BTall = SH >= kTallScreen;
    const int halfWidth = BWide ? 620 : 512, halfHeight = BTall ? 410 : 370;
    PanelRect = {SW / 2 - halfWidth, SH / 2 - halfHeight, SW / 2 + halfWidth, SH / 2 + halfHeight};
    const int PL = PanelRect.left, PT = PanelRect.top, PR = PanelRect.right, PB = PanelRect.bottom;

    PCloseButton = new GUI_IconButton("ui_atlas1.dds", Close, 0);
    PCloseButton->SetAtlasUVs(4, 8, 27, 28);
    PCloseButton->SetPosition(PR - 74.0f, PT + 10.0f, PR - 10.0f, PT + 74.0f);
    PCloseButton->PlaceSprite();
    PCloseButton->SetName("SIM_QUIT");
    AddButton(PCloseButton);

    DescriptionRect = {BWide ? PL + 148 : PL + 20, PT + 54, PR - 84, PT + 160};
    if (BWide)
    {
        PictureBase.SetTexture("ui_icon_base.dds");
        PictureBase.Width = PictureBase.Height = kPictureBase;
        PictureBase.PlaceLocal(PL + 74.0f, PT + 94.0f);
        PictureBase.SetColorGradient(kBaseTop, kBaseBottom);
        Picture.SetTexture(value->IconTexture);
        Picture.Width = Picture.Height = kPicture;
        Picture.PlaceLocal(PL + 74.0f, PT + 94.0f);
        Picture.SetVertexColor(24, 24, 24, 255);
    }

    GUI_TextContainer* description = new GUI_TextContainer;
    description->TextColour = GetGame()->ColourGrey;
    AddChild(description);
    description->Initialise(value->Description, DescriptionRect);

    PGraph = new GUI_NeuronGraph;
    PGraph->SetNeuron(value, -1);
    PGraph->Minimum = value->Min;
    PGraph->Maximum = value->Max;
    const int graphWidth = (PR - PL - 60) / 10 * 10;
    const int graphTop = DescriptionRect.bottom + 30;
    const int graphLeft = SW / 2 - graphWidth / 2;
    PGraph->SetPosition(static_cast<float>(graphLeft), static_cast<float>(graphTop),
                        static_cast<float>(graphLeft + graphWidth),
                        static_cast<float>(graphTop + (BTall ? 220 : 170)));
    AddChild(PGraph);
    GraphTitle = GTranslation::GetString("SIMVALUE_GRAPH_TITLE");

    int y = PGraph->Rect.bottom + 20;
    if (BTall)
    {
        InitPopups();
        y += 30;
    }

    PInfluences = new GUI_EffectsList(value);
    PInfluences->SetPosition(PL + 20.0f, static_cast<float>(y), (PL + PR) / 2 - 5.0f, PB - 20.0f);
    AddChild(PInfluences);
    PInfluences->Initialise(GTranslation::GetString("SIMVALUE_INFLUENCES"), GUI_EffectsList::INPUTS);
    PEffects = new GUI_EffectsList(value);
    PEffects->SetPosition((PL + PR) / 2 + 5.0f, static_cast<float>(y), PR - 20.0f, PB - 20.0f);
    AddChild(PEffects);
    PEffects->Initialise(GTranslation::GetString("SIMVALUE_EFFECTS"), GUI_EffectsList::OUTPUTS);

    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(PanelRect, 32, true);
}

GUI_SimValueDetails::~GUI_SimValueDetails()
{
    GUI_GetTransition()->InitiateTransition();
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_SimValueDetails::InitPopups()
{
    MarkerRect = {PGraph->Rect.left, PGraph->Rect.bottom, PGraph->Rect.right, PGraph->Rect.bottom + 40};
    AddMarkers(this, PGraph, PValue);
}

void GUI_SimValueDetails::Draw()
{
    if (!BVisible) return;
    GUI_GetGameBackground()->Draw();
    Background.Draw();
    if (BWide)
    {
        PictureBase.Draw();
        Picture.Draw();
    }
    GEngine* engine = GEngine::GetEngine();
    if (BTall) engine->FillRect(&MarkerRect, 0x20000000); // black at alpha 32
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(PValue->GUIName, DescriptionRect.left + 5.0f, PanelRect.top + 20.0f,
                         game->ColourBlack, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddQueueString(GraphTitle, static_cast<float>(PGraph->Rect.left), PGraph->Rect.top - 30.0f,
                         game->ColourBlack, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
    text->ProcessTextQueue(-1);
}
