// The political-capital box at the left of the top strip.
#include "GUI_PoliticalCapital.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Cabinet.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_TutorialHighlighter.h"
#include "LibTextEngine.h"
#include "SIM_PoliticalCapital.h"
#include "app_game.h"

#include <cstdio>

// Shows the player's current political capital beside an icon and opens the cabinet when clicked.
// Initialise must run once the box's rectangle is set, as it derives the icon's size and place
// from it; Draw then positions the text from the icon's corners.
GUI_PoliticalCapital::GUI_PoliticalCapital()
{
    PTooltip = new GUI_Tooltip(GTranslation::GetString("POLITICAL_CAPITAL_TOOLTIP"), 20);
    PTooltip->PositionMode = 1; // beside the mouse
    Icon.SetTexture("ui_atlas1.dds");
    Icon.SetUV(4, 8, 22);
    SetName("TOPSTRIP_POLITICAL_CAPITAL");
}

GUI_PoliticalCapital::~GUI_PoliticalCapital()
{
    delete PTooltip;
}

void GUI_PoliticalCapital::Initialise()
{
    Scale = GUI_TopStrip::PTheWindow ? GUI_TopStrip::PTheWindow->ScaleFactor : 1.0f;
    // Only the icon is scaled, not the box: a height of 40 at scale 0.75 gives a side of 30,
    // centred 15 from the left edge.
    const float side = (Rect.bottom - Rect.top) * Scale;
    Icon.Width = Icon.Height = side;
    Icon.SetVertexColor(0, 0, 0, 255);
    Icon.PlaceLocal(Rect.left + side / 2, (Rect.top + Rect.bottom) / 2.0f);
}

void GUI_PoliticalCapital::Draw()
{
    if (GUI_GetTutorialHighlighter()->BDrawing)
    {
        RECT r = Rect;
        GEngine::GetEngine()->FillRect(&r, 0xFFFFFFFFu);
    }
    if (MouseInside())
    {
        PTooltip->Ping(false);
        SetCursorClickable();
    }
    Icon.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float right = Icon.Verts[1].sx, bottom = Icon.Verts[2].sy, centre = Icon.GetCenterY();
    const unsigned long colour = game->ColourDarkGrey;
    char number[32];
    if (Scale >= 1.0f)
    {
        text->AddQueueString("+", right, bottom - 30, colour, 0, LibTextEngine::LEFT);
        // Flushes the plus sign while its smaller font is still set, before the number switches to
        // the larger one.
        text->ProcessTextQueue(-1);
        game->SetFont(APP_Game::FONT_EXTRABOLD_36);
        std::snprintf(number, sizeof number, "%d", SIM_GetPoliticalCapital()->CurrentPoints);
        text->AddQueueString(number, right + 11, bottom - 40, colour, 0, LibTextEngine::LEFT);
    }
    else
    {
        // Below full scale, sign and number share one string in the smaller font.
        std::snprintf(number, sizeof number, "+%d", SIM_GetPoliticalCapital()->CurrentPoints);
        text->AddQueueString(number, right + 4, centre - 15, colour, 0, LibTextEngine::LEFT);
    }
    text->ProcessTextQueue(-1);
    PTooltip->Draw();
}

bool GUI_PoliticalCapital::CheckClick(float, float)
{
    // The mouse position decides; the coordinates passed in are ignored.
    if (!MouseInside()) return false;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_Cabinet::Create();
    return true;
}
