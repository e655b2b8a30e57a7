// The full-screen frame the statistic and situation details windows share: the panel, its close
// icon, the picture on its disc, the description, the change-marker strip and the two effect lists.
#include "GUI_DetailsWindow.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_CoverScreen.h"
#include "GUI_EffectsList.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_NeuronGraph.h"
#include "GUI_TextContainer.h"
#include "GUI_TimelineCollection.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "app_game.h"

#include <cmath>

namespace
{
// The constructor covers the screen and fixes the panel and the two size flags, and the other
// helpers then place their parts against that panel. DescriptionRect has to be set before
// AddDescription or DrawFrame uses it. Drawing has two steps: DrawFrame paints the backdrop,
// panel, picture and name, and DrawContents must follow it, or the backdrop would cover the
// children and buttons.
constexpr int kPictureBase = 120, kPicture = 75;
} // namespace

// Hangs one marker under each graph point, centred on it, for the turn that point shows. With 5
// points, a graph 400 wide and turn 12, the step is 100: k = 0 sits at the right edge for turn 12
// and k = 4 at the left edge for turn 8.
void GUI_DetailsWindow::AddMarkers(GUI_WindowBase* window, const GUI_NeuronGraph* graph, SIM_Neuron* neuron)
{
    // Point k of the graph is k turns back, (width / (points - 1)) apart from the right edge.
    const int points = graph->HistoryLength;
    // A single point has no gap to divide by, so the step is 0 and its marker stays at the right
    // edge.
    const float step =
        points > 1 ? static_cast<float>(graph->Rect.right - graph->Rect.left) / (points - 1) : 0;
    const float half = GUI_TimelineCollection::kSize / 2.0f;
    const int turn = SIM_GetGameplay()->CurrentTurn;
    for (int k = 0; k < points; ++k)
    {
        const float x = graph->Rect.right - k * step;
        // Rounded once and used for both sides, so a marker keeps its exact kSize width when the
        // step is fractional.
        const float left = std::round(x - half);
        GUI_TimelineCollection* marker = new GUI_TimelineCollection;
        marker->SetPosition(left, static_cast<float>(graph->Rect.bottom),
                            left + GUI_TimelineCollection::kSize,
                            static_cast<float>(graph->Rect.bottom + GUI_TimelineCollection::kSize));
        window->AddChild(marker);
        marker->Initialise(turn - k, neuron);
    }
}

GUI_DetailsWindow::GUI_DetailsWindow()
{
    const GEngine* engine = GEngine::GetEngine();
    const int SW = engine->CurrentMode.Width, SH = engine->CurrentMode.Height;
    GUI_CoverScreen(this, true);

    BWide = SW >= kWideScreen;
    BTall = SH >= kTallScreen;
    // Width and height are chosen separately: 1240 or 1024 wide, 820 or 740 high. With both flags
    // set on a 1920 x 1080 screen, the panel is 340, 130, 1580, 950.
    const int halfWidth = BWide ? 620 : 512, halfHeight = BTall ? 410 : 370;
    PanelRect = {SW / 2 - halfWidth, SH / 2 - halfHeight, SW / 2 + halfWidth, SH / 2 + halfHeight};
}

void GUI_DetailsWindow::AddCloseButton(void (*close)(unsigned long), const char* name)
{
    const int PT = PanelRect.top, PR = PanelRect.right;
    PCloseButton = GUI_IconButton::CornerClose(close, 0, PR, PT);
    PCloseButton->SetName(name);
    AddButton(PCloseButton);
}

void GUI_DetailsWindow::PlacePicture(const std::string& icon, const LibColor& baseTop,
                                     const LibColor& baseBottom)
{
    // The narrow panel has no picture. DrawFrame tests the same flag, so sprites left unset here
    // are not drawn.
    if (!BWide) return;
    const float x = PanelRect.left + 74.0f, y = PanelRect.top + 94.0f;
    PictureBase.SetTexture("ui_icon_base.dds");
    PictureBase.Width = PictureBase.Height = kPictureBase;
    PictureBase.PlaceLocal(x, y);
    PictureBase.SetColorGradient(baseTop, baseBottom);
    Picture.SetTexture(icon);
    Picture.Width = Picture.Height = kPicture;
    Picture.PlaceLocal(x, y);
    Picture.SetVertexColor(24, 24, 24, 255);
}

void GUI_DetailsWindow::AddDescription(const std::string& description)
{
    GUI_TextContainer* text = new GUI_TextContainer;
    text->TextColour = GetGame()->ColourGrey;
    AddChild(text);
    text->Initialise(description, DescriptionRect);
}

void GUI_DetailsWindow::PlaceMarkers(const GUI_NeuronGraph* graph, SIM_Neuron* neuron)
{
    // The graph needs its final Rect and HistoryLength by now, since the strip and the markers are
    // measured from it once and don't follow later changes.
    const RECT g = graph->Rect;
    MarkerRect = {g.left, g.bottom, g.right, g.bottom + 40};
    AddMarkers(this, graph, neuron);
}

void GUI_DetailsWindow::AddLists(SIM_Neuron* neuron, int y, const char* influencesKey, const char* effectsKey)
{
    const int PL = PanelRect.left, PR = PanelRect.right, PB = PanelRect.bottom;
    PInfluences = new GUI_EffectsList(neuron);
    // The lists share the panel's width with margins of 20 and a gap of 10 in the middle, which
    // makes each 595 wide in the 1240 panel and 487 in the 1024 one.
    PInfluences->SetPosition(PL + 20.0f, static_cast<float>(y), (PL + PR) / 2 - 5.0f, PB - 20.0f);
    AddChild(PInfluences);
    PInfluences->Initialise(GTranslation::GetString(influencesKey), GUI_EffectsList::INPUTS);
    PEffects = new GUI_EffectsList(neuron);
    PEffects->SetPosition((PL + PR) / 2 + 5.0f, static_cast<float>(y), PR - 20.0f, PB - 20.0f);
    AddChild(PEffects);
    PEffects->Initialise(GTranslation::GetString(effectsKey), GUI_EffectsList::OUTPUTS);

    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(PanelRect, 32, true);
}

void GUI_DetailsWindow::DrawFrame(const std::string& name)
{
    GUI_GetGameBackground()->Draw();
    Background.Draw();
    if (BWide)
    {
        PictureBase.Draw();
        Picture.Draw();
    }
    if (BTall) GEngine::GetEngine()->FillRect(&MarkerRect, 0x20000000); // black at alpha 32
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(name, DescriptionRect.left + 5.0f, PanelRect.top + 20.0f, game->ColourBlack, 0,
                         LibTextEngine::LEFT);
    // Flushing here puts the name on screen before DrawContents paints the children, instead of
    // leaving it queued among their texts.
    text->ProcessTextQueue(-1);
}

void GUI_DetailsWindow::DrawContents()
{
    // Drawing the children can end with this window deleted, so its serial is copied to a local
    // first. Once that serial is no longer live, no member may be touched, and the buttons are
    // skipped.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
    GetTextEngine()->ProcessTextQueue(-1);
}
