// The compass tab of the polls screen: where the government of the game in play stood at every turn.
#include "GUI_CompassProgress.h"

#include "GTranslation.h"
#include "GUI_GraphBase.h"
#include "GUI_Tooltip.h"
#include "LibTextEngine.h"
#include "SIM_CompassProgress.h"
#include "app_game.h"

#include <cstdio>

namespace
{
constexpr const char* kMarkerTexture = "ui_icon_base.dds";
const LibColor kGradientTop{94, 193, 255, 255};
const LibColor kGradientBottom{30, 142, 223, 255};
} // namespace

// The two leanings only feed the tooltip here. Populate places the marker afterwards, and Draw
// takes the disc's position from that rectangle.
GUI_CompassTurn::GUI_CompassTurn(int turn, float socialism, float liberalism)
{
    Label = std::to_string(turn);
    IconSprite.Width = IconSprite.Height = kSide;
    IconSprite.SetTexture(kMarkerTexture);
    IconSprite.SetColorGradient(kGradientTop, kGradientBottom);
    char heading[256];
    std::snprintf(heading, sizeof(heading), "%s: %d", GTranslation::GetString("COMPASS_TURN"), turn);
    PTooltip = new GUI_Tooltip(heading, 0);
    PTooltip->PositionMode = 1;
    PTooltip->AddText(GUI_CompassPlot::SocialismLine(socialism));
    PTooltip->AddText(GUI_CompassPlot::LiberalismLine(liberalism));
    BClaimsMouse = false;
}

GUI_CompassTurn::~GUI_CompassTurn()
{
    delete PTooltip;
}

void GUI_CompassTurn::ProcessInput()
{
    // A hidden marker must not raise its tooltip, hence the visibility test before the mouse test.
    if (BVisible && MouseInside()) PTooltip->Ping(false);
}

void GUI_CompassTurn::Draw()
{
    IconSprite.SetTexture(kMarkerTexture); // a texture first asked for between frames loads here
    IconSprite.PlaceLocal((Rect.left + Rect.right) * 0.5f, (Rect.top + Rect.bottom) * 0.5f);
    IconSprite.Draw();
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Label, static_cast<float>(Rect.left), Rect.top + 4.0f, game->ColourBlack,
                         static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    // Flushed for each marker, so that the number lands on its own disc before the tooltip and the
    // next marker are drawn.
    text->ProcessTextQueue(-1);
    PTooltip->Draw();
}

GUI_CompassProgress::GUI_CompassProgress()
{
    PGrid = new GUI_GraphBase;
    AddChild(PGrid);
}

// Needs the tab's rectangle to be set already, since both the side and the centre are worked out
// from it.
void GUI_CompassProgress::Initialise()
{
    const int side = GUI_CompassPlot::SideFor(Rect.bottom - Rect.top);
    const float cx = (Rect.left + Rect.right) * 0.5f, cy = (Rect.top + Rect.bottom) * 0.5f + 10;
    // The side is a multiple of 10, so it halves without a remainder. A tab from 0 to 1000 in
    // height gives a side of 860 and a centre at 510, so the plot runs from 80 to 940.
    Plot.Place(RECT{static_cast<int>(cx - side / 2), static_cast<int>(cy - side / 2),
                    static_cast<int>(cx + side / 2), static_cast<int>(cy + side / 2)});
    Populate();
}

// Needs the plot placed, because X and Y measure from its edges. It adds markers and removes none,
// so a second call would double them.
void GUI_CompassProgress::Populate()
{
    for (const SIM_CompassProgress::Entry& entry : SIM_GetCompassProgress()->Entries)
    {
        auto* marker = new GUI_CompassTurn(entry.Turn, entry.Socialism, entry.Liberalism);
        const float x = Plot.X(entry.Socialism), y = Plot.Y(entry.Liberalism);
        const float half = GUI_CompassTurn::kSide / 2;
        marker->SetPosition(x - half, y - half, x + half, y + half);
        AddChild(marker);
    }
}

void GUI_CompassProgress::Draw()
{
    if (!BVisible) return;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // Labels and plot come before the children so that the turn markers lie over the grid and the
    // axes.
    Plot.QueueLabels();
    GetTextEngine()->ProcessTextQueue(-1);
    Plot.DrawPlot(PGrid);
    DrawChildren();
}
