// One drawn effect line between two map icons, with arrows flowing from cause to target.
#pragma once

#include "CTexturedSprite.h"
#include "GTimer.h"
#include "GUtils.h"

class GUI_IconBase;
class SIM_NeuralEffect;

/*
 * A line fades in while its connector is lit and out when it is not; only a visible line
 * costs more than its fade. The line and its arrows are cells of one atlas, so every line of
 * the map goes into one batch of the shared vertex buffer, in drawing order: the caller binds
 * the atlas (BeginBatch) before the first line and flushes it (EndBatch) after the last.
 * Main thread, or the worker with the renderer lock held (deletion only).
 */
class GUI_NeuralEffect
{
public:
    static constexpr float kFadeIn = 0.02f;   // visibility gained per sixtieth of a second
    static constexpr float kFadeOut = 0.08f;  // lost per sixtieth
    static constexpr float kSpacingBase = 24; // arrow spacing of an effect of 1
    static constexpr float kLineWidth = 4;
    static constexpr float kArrowSize = 21;

    explicit GUI_NeuralEffect(SIM_NeuralEffect* effect);

    // Fades the line; frameFactor is the frame's length in sixtieths of a second.
    void Update(bool lit, float frameFactor);
    // Queues the line and its arrows when visible and wakes both end icons' tooltips.
    void Draw();
    void SetColors();
    void DrawSprites();
    // Lights both end icons and rings them green (an effect of 0 or more) or red.
    void Highlight();
    void DrawLine();

    // Sets up the shared sprites; the first line made does it too.
    static void Open();
    static void BeginBatch();
    static void EndBatch();

    uint32_t LineColour = 0;
    GUI_IconBase* PTargetIcon = nullptr; // not owned
    GUI_IconBase* PSourceIcon = nullptr; // not owned
    SIM_NeuralEffect* PEffect = nullptr; // not owned
    GTimer Timer;                        // the arrows' own clock
    float Length = 0;                    // pixels from the source centre to the target centre
    float Angle = 0;                     // degrees, clockwise from straight up
    float Radians = 0;
    float Phase = 0;              // pixels the first arrow lies from the source
    float Spacing = kSpacingBase; // the spacing base; the drawn spacing grows for weaker effects
    V2 SourceCentre{0, 0};
    V2 TargetCentre{0, 0};
    float Visibility = 0; // 0 to 1

    static CTexturedSprite LineSprite;
    static CTexturedSprite ArrowSprite;
    static bool BOpen;
    static int ArrowsQueued; // arrows queued since the last BeginBatch, for the benchmark and tests

private:
    static void Queue(BaseSprite& sprite);
};
