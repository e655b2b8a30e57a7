// The fading, multi-line help box shown when the mouse rests on a button or widget.
#include "GUI_Tooltip.h"

#include "APP_Input.h"
#include "BaseSprite.h"
#include "GEngine.h"
#include "app_game.h"
#include "LibTextEngine.h"

#include <algorithm>

namespace
{
// Fades a help box in while it is pinged and out again when the pings stop. Ping raises Fade, Draw
// enrols the box while any fade is left, and DrawAll then calls ReallyDraw, which lays the text
// out if it has changed, draws it and lowers Fade. DrawAll empties the list, so a box has to enrol
// again for each frame.
constexpr float kPingStep = 0.25f;  // fade gained per ping
constexpr float kMaxFade = 1.5f;    // a fully pinged box stays opaque for four frames
constexpr float kDrawStep = 0.125f; // fade lost per draw
constexpr float kPadding = 8;       // width beyond the text
constexpr float kMouseGap = 30;     // beside the mouse: this far right of it
constexpr float kRightGap = 40;     // beside the mouse: flips left this far from the right edge

unsigned long Packed(const LibColor& c, float alpha)
{
    return BaseSprite::PackColor(c.r, c.g, c.b, static_cast<int>(alpha * 255));
}
} // namespace

std::vector<GUI_Tooltip*> GUI_Tooltip::DrawList;
std::vector<GUI_Tooltip::ShownBox> GUI_Tooltip::Shown;
LibColor GUI_Tooltip::Fill{235, 235, 235, 255};
LibColor GUI_Tooltip::Outline{31, 31, 31, 255};
LibColor GUI_Tooltip::Text{31, 31, 31, 255};

GUI_Tooltip::GUI_Tooltip(const char* text, int delay) : Delay(delay)
{
    Lines.push_back(text ? text : "");
    Width = 10;
    Rect = {0, 0, 1, 1};
}

GUI_Tooltip::~GUI_Tooltip()
{
    // Takes the box out of the frame's list, which holds plain pointers, in case it is deleted
    // between Draw and DrawAll.
    DrawList.erase(std::remove(DrawList.begin(), DrawList.end(), this), DrawList.end());
}

void GUI_Tooltip::SetText(const char* text)
{
    Lines.assign(1, text ? text : "");
    BCalculated = false;
}

void GUI_Tooltip::AddText(const std::string& text)
{
    Lines.push_back(text);
    BCalculated = false;
}

void GUI_Tooltip::SetPosition(float x, float y)
{
    AnchorX = x;
    AnchorY = y;
}

void GUI_Tooltip::ReCalcPosition(float x, float y)
{
    SetPosition(x, y);
    Calculate();
}

void GUI_Tooltip::Ping(bool force)
{
    // The pointer must rest: a jump onto the widget after a long rest elsewhere is no hover yet.
    const APP_Input* input = GetInput();
    if (!force && (input->StillFrames <= Delay || input->BLeftAnchor)) return;
    // With one ping and one draw a frame the net gain is 0.125: the box draws at 0.25, then 0.375,
    // and is fully opaque on the seventh frame.
    Fade = std::min(kMaxFade, Fade + kPingStep);
}

void GUI_Tooltip::Draw()
{
    if (Fade > 0) DrawList.push_back(this);
}

float GUI_Tooltip::CalcWidth()
{
    if (Lines.empty()) return kPadding;
    LibTextEngine* text = GetTextEngine();
    float widest = 0;
    for (const std::string& line : Lines)
        widest = std::max(widest, static_cast<float>(text->GetStringLength(line.c_str()) + 6));
    // A line of 100 pixels gives 106 and a box 114 wide; one of 300 gives 306, over the limit of
    // 240, so the widest wrapped line counts instead.
    if (widest <= kWrapWidth) return widest + kPadding;
    float wrapped = 9;
    for (const std::string& line : Lines)
        wrapped = std::max(wrapped, text->GetMaxWrapWidth(line.c_str(), kWrapWidth));
    return wrapped + kPadding;
}

void GUI_Tooltip::Calculate()
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    Width = static_cast<int>(CalcWidth());
    float height = 0;
    for (const std::string& line : Lines)
        height = static_cast<float>(
            static_cast<int>(height + GetTextEngine()->GetWrappedHeight(line.c_str(), kWrapWidth)));
    Height = static_cast<int>(height + 4);

    const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
    // Right and bottom are corrected before left and top, so a box larger than the screen keeps
    // its top-left corner visible: 900 wide on a screen of 800 gives -100, then 0.
    if (AnchorX + Width > screen.Width) AnchorX = static_cast<float>(screen.Width - Width);
    if (AnchorY + Height > screen.Height) AnchorY = static_cast<float>(screen.Height - Height);
    if (AnchorX < 0) AnchorX = 0;
    if (AnchorY < 0) AnchorY = 0;
    GUI_BaseElement::SetPosition(AnchorX, AnchorY);
    BCalculated = true;
}

void GUI_Tooltip::AutoPosition()
{
    const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
    const float mx = GetInput()->MouseX, my = GetInput()->MouseY;
    // On a screen 1920 wide with a box of 200, the mouse at 1600 puts it at 1630; at 1700 the sum
    // 1900 passes 1880 and the box flips to 1500.
    const float x = mx + Width > screen.Width - kRightGap ? mx - Width : mx + kMouseGap;
    const float y = my + Height > screen.Height ? my - Height : my;
    GUI_BaseElement::SetPosition(x, y);
}

bool GUI_Tooltip::ReallyDraw()
{
    Alpha = std::min(1.0f, Fade);
    if (Alpha <= 0.01f)
    {
        // Even a box too faint to see loses fade, otherwise it would go on enrolling.
        Fade = std::max(0.0f, Fade - kDrawStep);
        return false;
    }
    // Must come first: AutoPosition needs the size found here.
    if (!BCalculated) Calculate();
    if (PositionMode == 1) AutoPosition();

    GEngine* engine = GEngine::GetEngine();
    RECT box = Rect;
    InflateRect(&box, 2, 2);
    engine->FillRect(&box, static_cast<unsigned int>(Packed(Fill, Alpha)));
    engine->FrameRect(&box, static_cast<unsigned int>(Packed(Outline, Alpha)));

    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    float y = static_cast<float>(Rect.top);
    for (const std::string& line : Lines)
        y = text->AddWrappedString(line.c_str(), static_cast<float>(Rect.left + 4), y, kWrapWidth,
                                   Packed(Text, Alpha), -1);
    Fade = std::max(0.0f, Fade - kDrawStep);
    return true;
}

void GUI_Tooltip::DrawAll(bool flushEach)
{
    Shown.clear();
    for (GUI_Tooltip* t : DrawList)
    {
        const bool drew = t->ReallyDraw();
        if (drew) Shown.push_back({t->Rect, t->Lines.empty() ? std::string() : t->Lines.front()});
        // Each box's text goes out before the next box is filled; a single flush at the end would
        // put every text above every box.
        if (drew && flushEach) GetTextEngine()->ProcessTextQueue(-1);
        if (drew && !flushEach) break;
    }
    GetTextEngine()->ProcessTextQueue(-1);
    DrawList.clear();
}
