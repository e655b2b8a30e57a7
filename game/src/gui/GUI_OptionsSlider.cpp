// A horizontal slider for a float setting: a dark track, a blue handle the player drags, the label above and
// a tooltip.
#include "GUI_OptionsSlider.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "app_game.h"
#include "GUI_Tooltip.h"
#include "LibTextEngine.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Maps a float between MinValue and MaxValue to a handle position on a track, and back again while
// the handle is dragged. CheckClick starts a drag and notes the grip offset; Draw then follows the
// mouse, converts the position to a value and ends the drag when the button is up. Drag and wheel
// both go through ChangeTo, which stores the value and calls back only on a change. When no drag
// runs, Draw places the handle from the value, so SetValue shows at the next frame.
constexpr int kTooltipDelay = 30; // frames
constexpr float kHalfHandle = GUI_OptionsSlider::kHandleWidth / 2;
constexpr unsigned int kTrackColour = 0xFF202020;
constexpr unsigned long kWhite = 0xFFFFFFFF;
constexpr float kWheelRangeShare = 1.0f / 2000; // the smallest wheel step, of the range
constexpr float kWheelValueShare = 0.05f;       // a larger value steps by 5% of itself
} // namespace

GUI_OptionsSlider::GUI_OptionsSlider(float value, std::string key, Callback callback)
    : Value(value), PCallback(callback)
{
    Handle.SetTexture("ui_policy_slider.dds");
    Handle.SetUV(0, 0, 0.734375f, 0.96875f); // 47 x 31 texels of a 64 x 32 texture
    Handle.Width = kHandleWidth;
    Handle.Height = kHandleHeight;
    Handle.SetColorGradient(LibColor{44, 158, 255, 255}, LibColor{4, 110, 160, 255});
    Background.SetTexture(GUI_TextureCache::TEXTURE_HIGHLIGHT);
    // Without a key PTooltip stays null, which is why it is tested before each use.
    if (!key.empty())
    {
        Label = GTranslation::GetString(key.c_str());
        PTooltip = new GUI_Tooltip(GTranslation::GetString((key + "_TT").c_str()), kTooltipDelay);
        PTooltip->PositionMode = 1;
    }
}

GUI_OptionsSlider::~GUI_OptionsSlider()
{
    delete PTooltip;
}

void GUI_OptionsSlider::SetValue(float value)
{
    Value = value;
}

void GUI_OptionsSlider::SetMinMax(float min, float max)
{
    MinValue = min;
    MaxValue = max;
    // A reversed range is reported but still stored; HandleX then rests the handle at the start of
    // the track.
    GAssert(MaxValue >= MinValue, __FILE__, __LINE__, "MaxValue >= MinValue");
}

RECT GUI_OptionsSlider::TrackRect() const
{
    // A strip 4 high, 10 in from each side: a Rect from 0 to 300 with bottom 50 gives 10 to 290
    // across and 38 to 42 down.
    return RECT{Rect.left + 10, Rect.bottom - 12, Rect.right - 10, Rect.bottom - 8};
}

float GUI_OptionsSlider::HandleX() const
{
    const RECT track = TrackRect();
    // Half a handle is kept free at both ends so the handle stays on the track. On a track from 10
    // to 290 that leaves 233, and a value of 0.5 in 0 to 1 puts the centre at 10 + 23.5 + 116.5 =
    // 150.
    const float usable = (track.right - track.left) - 2 * kHalfHandle;
    const float range = MaxValue - MinValue;
    // An empty range rests the handle at the start.
    const float share = range > 0 ? (Value - MinValue) / range : 0.0f;
    return track.left + kHalfHandle + usable * share;
}

bool GUI_OptionsSlider::CheckClick(float x, float y)
{
    if (!BVisible || BDraggingHandle) return false;
    // The test uses the place Draw last gave the handle.
    if (!Handle.IsPointInside(x, y)) return false;
    BDraggingHandle = true;
    // Keeps the handle from jumping to the mouse: gripped at 160 with its centre at 150, the
    // offset is -10, so a mouse at 170 puts the centre at 160.
    HandleOffsetX = Handle.GetCenterX() - x;
    HandleOffsetY = Handle.GetCenterY() - y;
    return true;
}

void GUI_OptionsSlider::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    if (PTooltip && MouseInside()) PTooltip->Ping(false);
}

void GUI_OptionsSlider::ChangeTo(float value)
{
    // A drag held still calls here each frame, and this test keeps it from calling back each time.
    if (value == Value) return;
    Value = value;
    // The value is stored first, since the callback receives only 0 and has to read it from the
    // slider.
    if (PCallback) PCallback(0);
}

void GUI_OptionsSlider::WheelStep(float direction)
{
    if (!MouseInside()) return;
    // In a range of 0 to 1, a value of 0.5 steps by 0.025, while 0.005 steps by the floor of
    // 0.0005. The floor also lets the value leave 0, where 5% would be nothing.
    const float step = std::max((MaxValue - MinValue) * kWheelRangeShare, kWheelValueShare * Value);
    // std::clamp needs an upper bound no lower than the lower one, which the inner max ensures for
    // a reversed range.
    ChangeTo(std::clamp(Value + direction * step, MinValue, std::max(MinValue, MaxValue)));
}

void GUI_OptionsSlider::MouseWheelUp()
{
    WheelStep(-1);
}

void GUI_OptionsSlider::MouseWheelDown()
{
    WheelStep(1);
}

void GUI_OptionsSlider::Draw()
{
    if (!BVisible) return;
    // Read up front, because the callback in ChangeTo may destroy the slider and its token.
    const uint64_t self = Token.Serial();
    GUI_WindowBase::ProcessInput();
    APP_Input* input = GetInput();
    Track = TrackRect();
    const float cy = (Track.top + Track.bottom) / 2.0f;
    if (BDraggingHandle)
    {
        if (!input->BLeftDown) BDraggingHandle = false; // this frame still follows the mouse
        // On a track narrower than the handle, high falls back to low, and the clamp below stays
        // valid.
        const float low = Track.left + kHalfHandle, high = std::max(low, Track.right - kHalfHandle);
        const float x = std::clamp(input->MouseX + HandleOffsetX, low, high);
        Handle.PlaceLocal(x, cy);
        const float usable = high - low;
        // The inverse of HandleX: with low 33.5 and high 266.5, a centre at 150 gives 116.5 / 233
        // = 0.5.
        const float share = usable > 0 ? std::clamp((x - low) / usable, 0.0f, 1.0f) : 0.0f;
        ChangeTo(MinValue + (MaxValue - MinValue) * share);
        if (!GUI_LiveToken::IsLive(self)) return; // the callback closed the screen
    }
    else
        Handle.PlaceLocal(HandleX(), cy);

    if (!Label.empty())
    {
        Background.SetPosition(Rect, 8, true);
        Background.Draw();
    }
    GEngine::GetEngine()->FillRect(&Track, kTrackColour);
    Handle.Draw();
    if (!Label.empty())
    {
        GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
        LibTextEngine* text = GetTextEngine();
        const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
        if (BCentredLabel)
            text->AddQueueString(Label, left, top, GetGame()->ColourBlack, static_cast<float>(Width),
                                 LibTextEngine::CENTRE);
        else
        {
            char number[32];
            // Four decimals below 1 make the small wheel steps visible: 0.5 prints as 0.5000, 12.5
            // as 12.50.
            std::snprintf(number, sizeof number, Value < 1.0f ? "%.4f" : "%.2f", static_cast<double>(Value));
            text->AddQueueString(Label, left + 5, top, kWhite, 0, LibTextEngine::LEFT);
            // The box is 200 wide and starts 205 before the right edge, so the number ends 5 short
            // of it.
            text->AddQueueString(number, Rect.right - 205.0f, top, GetGame()->ColourBlack, 200,
                                 LibTextEngine::RIGHT);
        }
        text->ProcessTextQueue(-1);
    }
    // Drawn last, so it lies over the track and the label.
    if (PTooltip) PTooltip->Draw();
}
