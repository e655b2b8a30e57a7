// One row of an effects list: a neural effect as a value bar beside the name of the neuron at the link's
// other end, with its inertia, an icon for the kind of cause and a click through to that neuron's details.
#pragma once

/*
 * A strip shows two values of one effect, both in -1..1: the current effect and the final
 * effect (where it is heading; for an active policy host the effect its present slider gives
 * once settled). Additive strips grow from the bar's middle, green above 0 and red at or
 * below it; strips into a neuron that multiplies its inputs draw a grey bar from the bar's
 * left edge. The shorter of the two bars is drawn on top.
 *
 * The owner (GUI_EffectsList, the policy window's effects panel) builds the strip, places it
 * with SetPosition and calls Initialise, again after every move. The strip keeps raw pointers
 * into the simulation and must go before they do. Its predictions run the effect's
 * calculations on the main thread from the drawing path; they restore what they touch, so
 * the following turns come out the same. Main thread only.
 */

#include "BaseSprite.h"
#include "CLoadedTexture.h"
#include "CTexturedSprite.h"
#include "GCachedString.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <cstdint>
#include <string>

class GUI_Tooltip;
class SIM_NeuralEffect;
class SIM_Neuron;

// The effect's inertia in turns, "(n)", with a tooltip that says what it means.
class GUI_Inertia : public GUI_WindowBase
{
public:
    explicit GUI_Inertia(int turns);
    ~GUI_Inertia() override;

    void Draw() override;

    std::string Text;
    GUI_Tooltip* PTooltip = nullptr; // owned
};

class GUI_EffectStrip : public GUI_WindowBase
{
public:
    enum SPRITES
    {
        FRAME_LEFT = 0,
        FRAME_MIDDLE,
        FRAME_RIGHT,
        CURRENT_START,
        CURRENT_MIDDLE,
        CURRENT_END,
        FINAL_START,
        FINAL_MIDDLE,
        FINAL_END,
        HOVER_LEFT,
        HOVER_MIDDLE,
        HOVER_RIGHT,
        NUM_SPRITES
    };

    static constexpr int kTooltipDelay = 20; // still frames before a tooltip shows
    static constexpr int kHeight = 32;       // a list's row

    // fromSource: the other end is the effect's host (an inputs list), else its target.
    GUI_EffectStrip(SIM_NeuralEffect* effect, bool fromSource, bool invert);
    ~GUI_EffectStrip() override;

    void Initialise();
    void SetValues(float current, float final, bool force);
    void UpdateEffect();
    void UpdateTooltips();
    void PrepareSpriteBar(float value, SPRITES start, SPRITES middle, SPRITES end);
    void PositionMultiply(float value, SPRITES start, SPRITES middle, SPRITES end);
    void MaybeDrawSprite(SPRITES sprite);

    void ProcessInput() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;

    // The text a value is shown as: "+25.00%", "-10.00%", "0.00%", or "X 1.20" for a multiplier.
    static std::string ValueText(float value, bool multiplier);

    SIM_NeuralEffect* PEffect = nullptr; // not owned
    std::string Label;                   // the other end's display name, cut to the label width
    GCachedString LabelString;
    float Current = 0, Final = 0; // each in -1..1
    RECT BarRect{0, 0, 0, 0};     // where both value bars grow
    SmartTexture HoverTexture, BarTexture, FrameTexture;
    BaseSprite Sprites[NUM_SPRITES];
    GUI_Inertia* PInertia = nullptr;     // a child
    RECT LabelArea{0, 0, 0, 0};          // wakes the name tooltip
    RECT BarArea{0, 0, 0, 0};            // wakes the values tooltip
    GUI_Tooltip* PTooltips[2] = {};      // owned: the whole name, the values
    SIM_Neuron* PTargetNeuron = nullptr; // the other end; not owned
    bool BClickable = false;
    bool BFromSource = false;
    bool BInvert = false; // every value shown negated
    std::string CurrentCaption, FinalCaption;
    int32_t MultiplierMode = 0; // 1 when the other end multiplies its inputs
    LibColor CurrentTop{255, 255, 255, 255}, CurrentBottom{255, 255, 255, 255};
    LibColor FinalTop{255, 255, 255, 255}, FinalBottom{255, 255, 255, 255};
    CTexturedSprite Icon;
    bool BHasIcon = false;
    bool BHovered = false; // clickable and under the mouse this frame
};
