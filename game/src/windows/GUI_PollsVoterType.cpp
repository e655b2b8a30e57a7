// One row of the polls' voter-group tab.
#include "GUI_PollsVoterType.h"

#include "GEngine.h"
#include "GUI_Polls.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_Sounds.h"
#include "GUI_VoterDetails.h"
#include "LibTextEngine.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <cstdio>

namespace
{
// Draws a voter group's row and turns clicks on it into a toggle or a details window. The row
// keeps its own BShown for its looks, while the panel's toggle decides whether the graph line is
// drawn, so a click must change both. Percentages are made into text once in the constructor, but
// the share bar is measured again at each draw. The panel names the hovered row before it draws
// its children.
constexpr float kSwatchWidth = 42, kSwatchHeight = 19;
constexpr float kSwatchX = 24;    // the swatch's centre from the row's left
constexpr float kLabelX = 50;     // the label and the share bar start here
constexpr int kColumnsRoom = 260; // the label's room is the row less this with the columns shown
constexpr int kPlainRoom = 60;    // and less this without

std::string Percent(float share)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f%%", share * 100.0f);
    return text;
}
} // namespace

GUI_PollsVoterType::GUI_PollsVoterType(SIM_VoterType* type) : PType(type)
{
    BClaimsMouse = false; // the panel decides the hovered row
    Swatch.SetTexture("polls_key.dds");
    Swatch.Width = kSwatchWidth;
    Swatch.Height = kSwatchHeight;
    // These are 42/64 and 19/32, the swatch's width and height over 64 and 32.
    Swatch.SetUV(0, 0, 0.65625f, 0.59375f);
    // The panel's toggles must be loaded by now, or GetToggle reports an error and the row starts
    // hidden. With no panel the row starts shown.
    if (GUI_PollsVoterTypes::PTheWindow) BShown = GUI_PollsVoterTypes::PTheWindow->GetToggle(type);
    if (GUI_Polls::PTheWindow && GUI_Polls::PTheWindow->BLargeLayout)
    {
        ShareText = Percent(type->GetPercentage());
        CynicismText = Percent(type->CynicismNeuron.Value);
        ComplacencyText = Percent(type->Complacency.Value);
        BTextsSet = true;
    }
    UpdateColorFill();
}

void GUI_PollsVoterType::Initialise()
{
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    // In a row 400 wide the label gets 140 with the columns and 340 without. Starting at 50, it
    // ends 10 before the share column or 10 before the row's edge.
    const int room = (Rect.right - Rect.left) - (BTextsSet ? kColumnsRoom : kPlainRoom);
    Label = GetTextEngine()->GetCroppedToDots(room, PType->GUIName);
}

void GUI_PollsVoterType::UpdateColorFill()
{
    if (BShown)
        Swatch.SetVertexColor(PType->Colour);
    else
        Swatch.SetVertexColor(kHiddenSwatch);
}

bool GUI_PollsVoterType::Hovered() const
{
    // Comparing with the panel's single choice keeps the highlight to one row.
    return GUI_PollsVoterTypes::PTheWindow && GUI_PollsVoterTypes::PTheWindow->PHovered == this;
}

void GUI_PollsVoterType::Draw()
{
    if (!BVisible) return;
    if (MouseInside()) SetCursorClickable();
    GEngine* engine = GEngine::GetEngine();
    const bool hovered = Hovered();
    const float mid = (Rect.top + Rect.bottom) / 2.0f;
    // CheckClick tests the swatch where this places it, so the swatch's hit area dates from the
    // last draw.
    Swatch.PlaceLocal(Rect.left + kSwatchX, mid);
    if (BShown)
    {
        RECT row = Rect;
        engine->FillRect(&row, BaseSprite::PackColor(200, 200, 200, hovered ? 150 : 100));
        const float share = PType->GetPercentage();
        // The bar fills its share of the room right of the swatch: in a row 450 wide a share of
        // 0.25 ends it at 50 + 400 * 0.25 = 150.
        RECT bar{static_cast<int>(Rect.left + kLabelX), Rect.top + 1,
                 static_cast<int>(Rect.left + kLabelX + (Rect.right - Rect.left - kLabelX) * share),
                 Rect.bottom - 1};
        engine->FillRect(&bar, BaseSprite::PackColor(0, 0, 20, hovered ? 60 : 40));
    }
    Swatch.Draw();
    if (hovered)
    {
        // Drawn after the swatch so that the hover tint covers it as well, and for hidden groups
        // too.
        RECT row = Rect;
        engine->FillRect(&row, BaseSprite::PackColor(160, 160, 160, 100));
    }
    APP_Game* game = GetGame();
    const unsigned long colour = BShown ? game->ColourDarkGrey : game->ColourGrey;
    LibTextEngine* text = GetTextEngine();
    const float y = mid - 10.0f;
    text->AddQueueString(Label, Rect.left + kLabelX, y, colour, 0, LibTextEngine::LEFT);
    if (BTextsSet)
    {
        text->AddQueueString(ShareText, Rect.right - 200.0f, y, colour, 0, LibTextEngine::LEFT);
        text->AddQueueString(CynicismText, Rect.right - 132.0f, y, colour, 0, LibTextEngine::LEFT);
        text->AddQueueString(ComplacencyText, Rect.right - 66.0f, y, colour, 0, LibTextEngine::LEFT);
    }
}

bool GUI_PollsVoterType::CheckClick(float x, float y)
{
    if (!BVisible || !PtInside(x, y)) return false;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    // The swatch lies inside the row, so it is tested first; otherwise its clicks would open the
    // details.
    if (Swatch.IsPointInside(x, y))
    {
        BShown = !BShown;
        // Without both windows the flip stays in this row and is not saved.
        if (GUI_Polls::PTheWindow && GUI_PollsVoterTypes::PTheWindow)
            GUI_PollsVoterTypes::PTheWindow->SetToggle(PType, BShown);
        UpdateColorFill();
        return true;
    }
    GUI_VoterDetails::Create(PType);
    return true;
}
