// The election timeline of the top strip.
#include "GUI_TimeLine.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBar.h"
#include "SIM_ElectionManager.h"

#include <cstdio>

namespace
{
// ForceColors takes both ends of this blue gradient after each SetPercentage call, in Initialise
// and again in Draw.
constexpr LibColor kBarTop{44, 158, 255, 255};
constexpr LibColor kBarBottom{4, 110, 160, 255};
} // namespace

GUI_TimeLine::GUI_TimeLine()
{
    char text[256];
    // A long translation is cut to fit the 256 bytes, terminator included. With 12 turns left the
    // brackets hold "12" and the translated word for turns.
    std::snprintf(text, sizeof text, "%s (%d %s)", GTranslation::GetString("TOOLTIP_TIMELINE"),
                  SIM_GetElections()->TurnsUntilElection, GTranslation::GetString("TIMELINE_TURNS"));
    PTooltip = new GUI_Tooltip(text, 20);
    Icon.SetTexture("ui_atlas1.dds");
    Icon.SetUV(0.0625f, 0.75f, 0.125f, 0.875f);
    Icon.SetVertexColor(0, 0, 0, 255);
    Icon.Width = Icon.Height = 32;
    PBar = new GUI_ValueBar();
    AddChild(PBar);
}

GUI_TimeLine::~GUI_TimeLine()
{
    delete PTooltip;
}

void GUI_TimeLine::Initialise()
{
    // Rect must be set before this runs. The icon's centre lies 10 pixels of margin plus half its
    // width of 32 from the left: with Rect.left 400 it is centred on 426 and the bar starts at
    // 452.
    const float midY = (Rect.top + Rect.bottom) / 2.0f;
    Icon.PlaceLocal(Rect.left + 10.0f + 16, midY);
    Icon.ClampTexelsToPixels();
    PBar->SetPosition(Rect.left + 10.0f + 32 + 10, midY - 10, Rect.right - 10.0f, midY + 10);
    PBar->SetPercentage(SIM_GetElections()->GetProgress(), false);
    PBar->ForceColors(kBarTop, kBarBottom);
}

void GUI_TimeLine::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    engine->SetPointFilter();
    Icon.Draw();
    engine->SetLinearFilter();
    // Progress is read anew on each draw, so the bar follows the simulation without a refresh
    // call.
    PBar->SetPercentage(SIM_GetElections()->GetProgress(), false);
    PBar->ForceColors(kBarTop, kBarBottom);
    DrawChildren();
}

void GUI_TimeLine::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    APP_Input* input = GetInput();
    if (!PtInside(input->MouseX, input->MouseY)) return;
    PTooltip->Ping(false);
    PTooltip->SetPosition(input->MouseX + 30, input->MouseY - 30);
    PTooltip->Draw();
}
