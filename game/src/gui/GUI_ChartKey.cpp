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
#include <vector>

namespace
{
constexpr int kValueTextSize = 64; // bytes, the terminator included
constexpr unsigned int kRowHovered = 0x20FFFFFF, kRow = 0x10FFFFFF;
constexpr unsigned int kBarHovered = 0x80000000, kBar = 0x40000000;
constexpr unsigned int kHoverFrame = 0x40FFFFFF;
constexpr float kBoxX = 20; // the colour box's centre from the left edge

// Quads drawn as one triangle strip, joined by degenerate triangles: each quad's two triangles
// keep the vertex order of a strip of its own (six vertices apart keeps the strip's parity), so
// the pixels are those of one draw per quad.
class JoinedStrip
{
public:
    void Add(const _D3DTLVERTEX* quad)
    {
        if (!Vertices.empty())
        {
            Vertices.push_back(Vertices.back());
            Vertices.push_back(quad[0]);
        }
        Vertices.insert(Vertices.end(), quad, quad + 4);
    }
    // Untextured, as GEngine::FillRect draws it.
    void AddRect(const RECT& r, unsigned int colour)
    {
        const float l = float(r.left) - 0.5f, t = float(r.top) - 0.5f;
        const float right = float(r.right) - 0.5f, b = float(r.bottom) - 0.5f;
        const _D3DTLVERTEX quad[4] = {
            {l, t, 0, 1, colour, 0, 0},
            {right, t, 0, 1, colour, 1, 0},
            {l, b, 0, 1, colour, 0, 1},
            {right, b, 0, 1, colour, 1, 1},
        };
        Add(quad);
    }
    void Draw()
    {
        if (Vertices.size() >= 4)
            GEngine::GetEngine()->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, unsigned(Vertices.size() - 2),
                                                  Vertices.data(), sizeof(_D3DTLVERTEX));
        Vertices.clear();
    }

private:
    std::vector<_D3DTLVERTEX> Vertices;
};

JoinedStrip& Strip()
{
    static JoinedStrip strip; // main thread only; keeps its room between frames
    return strip;
}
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

void GUI_ChartKey::DrawSwatches(const std::list<GUI_ChartKey*>& keys)
{
    GEngine* engine = GEngine::GetEngine();
    JoinedStrip& strip = Strip();
    // An icon of another texture than the first key's (none of ours) is left to its key.
    const GEngine::ITexture* icons = nullptr;
    for (GUI_ChartKey* key : keys)
    {
        key->BSwatchDrawn = false;
        if (!key->PSegment || !key->BVisible) continue;
        if (!icons) icons = key->IconSprite.Texture.GetTexture();
        if (key->IconSprite.Texture.GetTexture() != icons) continue;
        key->BSwatchDrawn = true;
        if (key->ColourBox.IsOnscreen()) strip.Add(key->ColourBox.Verts);
    }
    engine->SetTexture(0, nullptr);
    strip.Draw();
    for (GUI_ChartKey* key : keys)
        if (key->BSwatchDrawn)
        {
            strip.Add(key->IconSprite.Verts);
            key->IconSprite.Texture.Set();
        }
    strip.Draw();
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
    // The row and its bar (and the colour box) in one draw, the order of one draw each.
    JoinedStrip& strip = Strip();
    strip.AddRect(RowRect, hovered ? kRowHovered : kRow);
    if (BarShare > 0)
    {
        const float grown = std::clamp(t / kGrowMs, 0.0f, 1.0f);
        RECT bar = RowRect;
        bar.right = RowRect.left + static_cast<int32_t>(grown * BarShare * (RowRect.right - RowRect.left));
        strip.AddRect(bar, hovered ? kBarHovered : kBar);
    }
    if (!BSwatchDrawn && ColourBox.IsOnscreen()) strip.Add(ColourBox.Verts);
    engine->SetTexture(0, nullptr);
    strip.Draw();
    if (!BSwatchDrawn) IconSprite.Draw();
    BSwatchDrawn = false;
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
