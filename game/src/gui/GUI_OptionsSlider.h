// A horizontal slider for a float setting: a dark track, a blue handle the player drags, the label above and
// a tooltip.
#pragma once

/*
 * The volume sliders of the options screens and a slider of the mission customisation use
 * it; the change callback stores the value. Only the handle reacts to a click; the drag and
 * its callback run inside Draw, once per frame of movement, so the callback may run while
 * the window manager draws. The wheel steps by the larger of a 2000th of the range and 5%
 * of the value; wheel up lowers. The tooltip text is the label's key + "_TT". Main thread
 * only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_Tooltip;

class GUI_OptionsSlider : public GUI_WindowBase
{
public:
    using Callback = void (*)(unsigned long);
    static constexpr float kHandleWidth = 47;
    static constexpr float kHandleHeight = 31;

    // An empty key gives no label and no tooltip.
    GUI_OptionsSlider(float value, std::string key, Callback callback);
    ~GUI_OptionsSlider() override;
    GUI_OptionsSlider(const GUI_OptionsSlider&) = delete;
    GUI_OptionsSlider& operator=(const GUI_OptionsSlider&) = delete;

    // No clamping, no callback.
    void SetValue(float value);
    void SetMinMax(float min, float max);

    // True only on the handle, which starts the drag; nothing else moves the value.
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void ProcessInput() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
    // Also follows the drag.
    void Draw() override;

    // The handle's centre on the track for the current value.
    float HandleX() const;
    RECT TrackRect() const;

    float Value;
    std::string Label;
    CTexturedSprite Handle; // "ui_policy_slider.dds"
    RECT Track{0, 0, 0, 0}; // recomputed each draw
    bool BDraggingHandle = false;
    float HandleOffsetX = 0, HandleOffsetY = 0; // handle centre minus the mouse when the drag began
    GUI_WindowBackground Background;
    float MinValue = 0;
    float MaxValue = 1;
    Callback PCallback;
    bool BCentredLabel = true;       // false: label at the left, the value printed at the right
    GUI_Tooltip* PTooltip = nullptr; // owned

private:
    void ChangeTo(float value);
    void WheelStep(float direction);
};
