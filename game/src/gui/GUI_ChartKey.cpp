// A key row of a pie chart: the segment's colour and label, its amount and share, and a bar of the share that
// grows in while the texts type themselves in.
#include "GUI_ChartKey.h"

#include "GDebugEngine.h"
#include "app_game.h"
#include "GUI_PieChart.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int kValueTextSize = 64; // bytes, the terminator included
constexpr unsigned int kRowHovered = 0x20FFFFFF, kRow = 0x10FFFFFF;
constexpr unsigned int kBarHovered = 0x80000000, kBar = 0x40000000;
constexpr unsigned int kHoverFrame = 0x40FFFFFF;
constexpr float kBoxX = 20; // the colour box's centre from the left edge
} // namespace

GUI_ChartKey::GUI_ChartKey(GUI_PieSegment* segment, float amount, float share)
    : GUI_ButtonBase(nullptr, 0), PSegment(segment), BarShare(share)
{
    GAssert(segment != nullptr, __FILE__, __LINE__, "psegment");
    IconSprite.SetTexture("chartkey.dds");
    IconSprite.Width = IconSprite.Height = kIconSize;
    ColourBox.Width = ColourBox.Height = kBoxSize;
    if (!segment) return;
    ColourBox.SetVertexColor(segment->Colour);
    if (amount > 0)
    {
        SIM_Mission* mission = SIM_GetMissions()->PCurrent;
        const std::string money = mission ? mission->GetGUIAmount(amount) : std::string();
        char text[kValueTextSize];
        std::snprintf(text, sizeof text, "%s (%.1f%%)", money.c_str(),
                      static_cast<double>(segment->Share * 100));
        ValueText = text;
    }
}

float GUI_ChartKey::IconRight() const
{
    return Rect.left + kBoxX + kIconSize / 2;
}

void GUI_ChartKey::Initialise()
{
    const float cy = (Rect.top + Rect.bottom) / 2.0f;
    ColourBox.PlaceLocal(Rect.left + kBoxX, cy);
    IconSprite.PlaceLocal(Rect.left + kBoxX, cy);
    if (!PSegment) return;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const int room = static_cast<int>(Width - 15 - text->GetStringLength(ValueText.c_str()) -
                                      (IconRight() + 10 - Rect.left));
    Label = text->GetCroppedToDots(room, PSegment->Label);
}

void GUI_ChartKey::ReAnimate()
{
    AnimTimer.StartTimer();
    AnimTimer.PauseTimer();
}

bool GUI_ChartKey::CheckClick(float x, float y)
{
    return PSegment && GUI_ButtonBase::CheckClick(x, y);
}

void GUI_ChartKey::Click()
{
    if (!PSegment || !PSegment->PNeuron) return;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_PieChart::OpenNeuronDetails(PSegment->PNeuron);
}

void GUI_ChartKey::Draw()
{
    if (!PSegment) return;
    if (AnimTimer.BPaused) AnimTimer.UnPauseTimer();
    AnimTimer.Update();
    const float t = static_cast<float>(AnimTimer.Total);
    const bool hovered = MouseInside();
    GEngine* engine = GEngine::GetEngine();
    RowRect = {static_cast<int32_t>(IconRight() + 5), Rect.top, Rect.right, Rect.bottom};
    engine->FillRect(&RowRect, hovered ? kRowHovered : kRow);
    if (BarShare > 0)
    {
        const float grown = std::clamp(t / kGrowMs, 0.0f, 1.0f);
        RECT bar = RowRect;
        bar.right = RowRect.left + static_cast<int32_t>(grown * BarShare * (RowRect.right - RowRect.left));
        engine->FillRect(&bar, hovered ? kBarHovered : kBar);
    }
    engine->SetTexture(0, nullptr);
    ColourBox.Draw();
    IconSprite.Draw();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const unsigned long black = GetGame()->ColourBlack;
    text->AddQueueString(Label, IconRight() + 10, Rect.top + 1.0f, black, 0, LibTextEngine::LEFT);
    if (!ValueText.empty())
        text->AddQueueString(ValueText, static_cast<float>(Rect.left), Rect.top + 1.0f, black,
                             static_cast<float>(Width - 5), LibTextEngine::RIGHT);
    if (hovered) engine->FrameRect(&RowRect, kHoverFrame);
    text->ProcessTextQueue(static_cast<int>(t / kTypeMs));
    GUI_ButtonBase::Draw();
}
