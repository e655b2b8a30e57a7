// The breakdown tab of the election results: one framed panel per voter group with its share, turnout and
// bar.
#include "GUI_ResultsByType.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr float kPanelGap = 5;    // half the space between two panels
constexpr float kFrameOutset = 6; // the frame lies this far outside the panel
constexpr float kFrameBorder = 32;
constexpr float kMargin = 20; // left and right of the columns
constexpr float kMouseOverVolume = 0.25f;
constexpr unsigned long kNameColour = 0xFF3D3D3Du; // dark grey (61, 61, 61)

RECT Grown(const RECT& r, int by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

std::string WithShare(const char* key, float share)
{
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.0f%%", share * 100.0f);
    std::string text = GTranslation::GetString(key);
    GTranslation::ReplaceToken(text, "<SHARE>", percent);
    return text;
}
} // namespace

// ---- One group's panel ----

GUI_VoterTypeResults::GUI_VoterTypeResults(SIM_VoterType* group) : PGroup(group)
{
    PlayerPart.SetColorGradient({32, 200, 32, 255}, {20, 120, 20, 255});
    OppositionPart.SetColorGradient({200, 32, 32, 255}, {120, 20, 20, 255});
    AbstainerPart.SetColorGradient({160, 160, 160, 255}, {100, 100, 100, 255});
    for (BaseSprite* part : {&PlayerPart, &OppositionPart, &AbstainerPart})
        part->Height = kBarHeight;
    Frame.SetTexture("window_background.dds");
}

void GUI_VoterTypeResults::Initialise()
{
    Frame.SetPosition(Grown(Rect, static_cast<int>(kFrameOutset)), kFrameBorder, true);
}

void GUI_VoterTypeResults::CalculateData()
{
    // A group nobody of which voted has share 0 (the simulation's rule), so its bar is all
    // grey; the parts are kept inside 0..1 whatever the figures hold.
    const float s = std::clamp(PGroup->ElectionPlayerShare, 0.0f, 1.0f);
    const float t = std::clamp(PGroup->ElectionTurnout, 0.0f, 1.0f);
    const float p = s * t;
    const float o = (1.0f - s) * t;
    const float a = std::clamp(1.0f - (p + o), 0.0f, 1.0f);
    GAssert(a <= 1.0f, "GUI_ResultsByType", __LINE__, "abstainchunk <= 1.0f");
    GAssert(a >= 0, "GUI_ResultsByType", __LINE__, "abstainchunk >= 0");

    ShareText = WithShare("ELECTION_SHAREOFVOTE", s);
    TurnoutText = WithShare("POSTELECTION_TURNOUT", t);

    const float total = static_cast<float>(Width - 20);
    const float y = Rect.bottom - 15.0f;
    float x = Rect.left + 10.0f;
    for (auto [part, chunk] :
         {std::pair{&PlayerPart, p}, std::pair{&OppositionPart, o}, std::pair{&AbstainerPart, a}})
    {
        part->Width = chunk * total;
        part->PlaceLocal(x + part->Width / 2, y);
        x += part->Width;
    }
}

void GUI_VoterTypeResults::Draw()
{
    CalculateData();
    Frame.Draw();
    GEngine::GetEngine()->SetTexture(nullptr);
    PlayerPart.Draw();
    OppositionPart.Draw();
    AbstainerPart.Draw();

    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    // The name has a font of its own: drawn now, before the tab's shared flush.
    game->SetFont(APP_Game::FONT_BOLD_24);
    text->AddQueueString(PGroup->GUIName, left, top + 4, kNameColour, static_cast<float>(Width),
                         LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddQueueString(ShareText, left + 20, top + 25, game->ColourBlack, 0, LibTextEngine::LEFT);
    text->AddQueueString(TurnoutText, left, top + 25, game->ColourBlack, static_cast<float>(Width - 20),
                         LibTextEngine::RIGHT);
}

// ---- The tab ----

GUI_ResultsByType::~GUI_ResultsByType()
{
    // Shown panels leave the children first, so the base deletes none of them twice.
    for (GUI_VoterTypeResults* panel : Panels)
    {
        RemoveChild(panel);
        delete panel;
    }
}

void GUI_ResultsByType::Initialise()
{
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
        Panels.push_back(new GUI_VoterTypeResults(group));
    if (RowCount() > kRows)
    {
        // More groups than seven rows hold: a bar in the right margin, one row per step.
        PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
        PScrollBar->SetPosition(Rect.right - kMargin - kScrollBarWidth, Rect.top + kPanelGap,
                                Rect.right - kMargin, Rect.bottom - kPanelGap);
        PScrollBar->Setup(static_cast<float>(RowCount()), static_cast<float>(kRows));
        PScrollBar->SetMaxScrollPos(RowCount() - kRows);
        AddChild(PScrollBar);
    }
    ArrangePanels();
}

void GUI_ResultsByType::ArrangePanels()
{
    for (GUI_VoterTypeResults* panel : Panels)
        RemoveChild(panel);
    // The scroll bar takes its width and a gap from the columns.
    const float room = PScrollBar ? kScrollBarWidth + 2 * kPanelGap : 0.0f;
    const float columnWidth = (static_cast<float>(Width) - 2 * kMargin - room) / kColumns;
    const float rowHeight = static_cast<float>(Height) / kRows;
    const float x0 = Rect.left + kMargin;
    const int first = PScrollBar ? PScrollBar->ScrollPos : 0;
    for (std::size_t i = 0; i < Panels.size(); ++i)
    {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns - first;
        if (PScrollBar && (row < 0 || row >= kRows)) continue;
        GUI_VoterTypeResults* panel = Panels[i];
        panel->SetPosition(x0 + column * columnWidth + kPanelGap, Rect.top + row * rowHeight + kPanelGap,
                           x0 + (column + 1) * columnWidth - kPanelGap,
                           Rect.top + (row + 1) * rowHeight - kPanelGap);
        panel->Initialise();
        AddChild(panel);
    }
}

void GUI_ResultsByType::UpdateMouseover()
{
    for (GUI_VoterTypeResults* panel : Panels)
    {
        if (panel == PMouseOver || !panel->MouseInside()) continue;
        PMouseOver = panel;
        GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseOverVolume);
        return;
    }
}

void GUI_ResultsByType::Draw()
{
    if (PScrollBar && PScrollBar->BChanged)
    {
        PScrollBar->BChanged = false;
        ArrangePanels();
    }
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_ResultsByType::MouseWheelUp()
{
    if (PScrollBar) PScrollBar->ScrollUp();
}

void GUI_ResultsByType::MouseWheelDown()
{
    if (PScrollBar) PScrollBar->ScrollDown();
}
