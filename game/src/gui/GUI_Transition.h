// Screen transitions: the old screen, captured, opens from the centre in a growing circle over the new one.
#pragma once

/*
 * A screen calls InitiateTransition just before it changes what is shown: the current mode is
 * drawn once more, copied into the render target "rt_transition" and the frame is cleared.
 * For the next 550 ms, counted from the first frame drawn after that, Draw (called by the
 * frame after the mode, so it lies on top) draws the old picture over the new screen with a
 * circular hole of the "circular_wipe.dds" mask that grows until the new screen shows whole.
 * "OPTIONS_TRANSITIONS" at 0 turns it off: the mode is still drawn once, nothing else happens.
 *
 * The screen and target sizes are taken at each start, so the object may be made before the
 * window. Without a drawing device (the headless runner, the game's tests) every call does
 * nothing. A missing mask, effect or target ends the transition at once. The shell points
 * DrawCurrentMode at the current game mode's Draw at start-up.
 *
 * Main thread only (the jobs' completion steps, which start transitions, run there too).
 */

#include "BaseSprite.h"
#include "CLoadedTexture.h"
#include "GTimer.h"

#include <cstdint>
#include <functional>

class GUI_Transition
{
public:
    static constexpr float kDurationMs = 550.0f;

    // Pre-transformed position, colour and two texture-coordinate pairs (format 0x244, 36 bytes):
    // the captured screen, then the mask.
    struct TwoLayerVertex
    {
        float X, Y, Z, Rhw;
        uint32_t Colour;
        float U0, V0, U1, V1;
    };

    GUI_Transition();
    virtual ~GUI_Transition() = default;

    void InitiateTransition();
    void CopyScreenToTransition();
    void StartTransition();
    virtual void Draw();
    void DrawCircular(float t);
    void DrawDissolve(float t);
    void DrawDiagonalWipe(float t);
    float UFromX(float x) const { return x / ScreenWidth * TexScaleX; }
    float VFromY(float y) const { return y / ScreenHeight * TexScaleY; }

    GTimer Timer;                 // from the first drawn frame
    float Duration = kDurationMs; // ms, set at each start
    bool BRunning = false;
    bool BSuppressNew = false; // while set, a running transition is not restarted
    BaseSprite WipeSprite;     // the diagonal wipe's geometry
    _D3DTLVERTEX WipeTriangle[3] = {};
    _D3DTLVERTEX WipeStrip[4] = {};
    BaseSprite Borders[4]; // top, left, right, bottom bands around the hole
    TwoLayerVertex Quad[4] = {};
    SmartTexture Mask;
    float Radius = 0; // half the screen's diagonal
    bool BFirstFrame = false;
    int Style = 1; // 1 circular; the dissolve (2) and the diagonal wipe are never selected
    float TexScaleX = 1, TexScaleY = 1; // screen size / target size
    int ScreenWidth = 0, ScreenHeight = 0;
    // Draws the current game mode into the frame (set by the shell; empty draws nothing).
    std::function<void()> DrawCurrentMode;

private:
    // Takes the screen and target sizes; false when the target is missing.
    bool MeasureScreen();
};

GUI_Transition* GUI_GetTransition();
