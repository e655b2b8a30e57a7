// The policy-details window's slider panel: the track with its notches, the knob at the policy's present
// value, the ghost knob at the value it heads for, the setting's text, and the money and capital panels.
#pragma once

/*
 * A move goes into the simulation at once (SIM_Policy::SetSlider); the owner window decides
 * when it closes whether the move stands. The knob is drawn and grabbed at the policy's
 * effective value, which a move leaves alone until the delay has passed; the ghost and the
 * text follow the mouse and the keys. A drag starts with a press on the knob. The Left and
 * Right arrows nudge an unsnapped target by 0.01 per 12 ms held; the setting changes when the
 * target's notch does. Neither keys nor drags act while another modal window lies on top.
 * Input is read in Draw, once per frame. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GTimer.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>

class GUI_PolicyDetails;
class GUI_PolicyFinances;
class GUI_PolicyPower;
class GUI_PolicySliderConfig;
class GUI_Tooltip;
class SIM_Policy;

class GUI_PolicySlider : public GUI_WindowBase
{
public:
    static constexpr float kKeyStep = 0.01f; // per 12 ms of a held arrow key
    static constexpr float kKeyPeriod = 12.0f;
    static constexpr int kLeftKey = 80, kRightKey = 79; // scancodes

    GUI_PolicySlider(SIM_Policy* policy, GUI_PolicyDetails* owner);
    ~GUI_PolicySlider() override;

    void Initialise();
    void Process();
    void UpdateSliderDragging();
    void SetValue(float value);
    void Draw() override;
    void DrawDesc();
    void DrawNotches();
    void DrawSliders();

    // Where a knob showing `value` is centred.
    float KnobX(float value) const;
    // Another modal window above the owner: the slider takes no input.
    bool Blocked() const;

    SIM_Policy* PPolicy = nullptr;             // not owned
    GUI_PolicyDetails* POwner = nullptr;       // not owned
    GUI_PolicySliderConfig* PConfig = nullptr; // may be null: a continuous slider without text
    GUI_Tooltip* PTooltip = nullptr;           // owned
    uint32_t LastTime = 0;                     // Clock's milliseconds at the end of the last frame
    bool BDraggingKnob = false;
    bool BLeftWasDown = true; // a button held when the window opened starts no drag
    RECT BarRect{0, 0, 0, 0};
    RECT TrackRect{0, 0, 0, 0};
    CTexturedSprite Knob, Ghost;
    float Value = 0.0f;                      // the setting, 0..1
    float KeyTarget = 0.0f;                  // the unsnapped value the held keys move
    GUI_PolicyFinances* PFinances = nullptr; // a child
    GUI_PolicyPower* PPower = nullptr;       // a child, while capital counts
    CTexturedSprite LeftCap, Middle, RightCap;
    CTexturedSprite Dividers[3];
    GUI_WindowBackground Frame;
    GTimer Clock;
};
