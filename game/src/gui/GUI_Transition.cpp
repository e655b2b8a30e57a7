// Screen transitions: the old screen, captured, opens from the centre in a growing circle over the new one.
#include "GUI_Transition.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_ShaderManager.h"
#include "GUI_Sounds.h"
#include "app_options.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace
{
// The capture and the drawing functions look the target up by this one name, so they meet in the
// same texture without keeping a pointer to it between frames.
const char* const kTarget = "rt_transition";
const char* const kMaskName = "circular_wipe.dds";
const char* const kEffect = "circleblend.fx";
constexpr int kTwoLayerFormat = GEngine::FVF_XYZRHW | GEngine::FVF_DIFFUSE | GEngine::FVF_TEX2; // 0x244
// DrawPrimitiveUP gets sizeof(TwoLayerVertex) as its stride, so padding or an extra field would
// shift what the format reads: four floats, a 4-byte colour and four more floats make 36.
static_assert(sizeof(GUI_Transition::TwoLayerVertex) == 36);
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Read afresh at each call, so a changed option counts from the next capture or start; a
// transition already running plays on.
bool TransitionsOn()
{
    return APP_GetOptions()->Get("OPTIONS_TRANSITIONS") > 0.0f;
}

// A band of the captured picture drawn where it was: screen rectangle to texture coordinates.
void PlaceBand(BaseSprite& band, const GUI_Transition& t, float left, float top, float right, float bottom)
{
    band.PlaceVerts(left, top, right, bottom);
    // The coordinates follow from the screen position alone, so the picture stays still while the
    // bands shrink around it.
    band.SetUV(t.UFromX(left), t.VFromY(top), t.UFromX(right), t.VFromY(bottom));
    band.SetVertexColor(kWhite);
}
} // namespace

GUI_Transition::GUI_Transition() = default;

bool GUI_Transition::MeasureScreen()
{
    GEngine* engine = GEngine::GetEngine();
    ScreenWidth = engine->CurrentMode.Width;
    ScreenHeight = engine->CurrentMode.Height;
    const int halfW = ScreenWidth / 2, halfH = ScreenHeight / 2;
    // The distance from the centre to a corner: at 1920 by 1080 it is sqrt(960² + 540²), about
    // 1101 pixels.
    Radius = std::sqrt(float(halfW * halfW + halfH * halfH));
    GEngine::ITexture* target = engine->GetTexture(kTarget);
    // A zero size is refused because the scales below divide by it. The reference from GetTexture
    // is given back on both paths.
    if (!target || !target->Width || !target->Height)
    {
        if (target) target->Release();
        return false;
    }
    // The capture fills only the screen-sized top left part of the target. With a 1920 pixel
    // screen and a 2048 pixel target the scale is 0.9375, so UFromX(960) gives 0.46875.
    TexScaleX = float(ScreenWidth) / float(target->Width);
    TexScaleY = float(ScreenHeight) / float(target->Height);
    target->Release();
    return true;
}

void GUI_Transition::InitiateTransition()
{
    // With BSuppressNew clear, a second call captures again and restarts the running transition
    // from its first frame.
    if (BRunning && BSuppressNew) return;
    GEngine* engine = GEngine::GetEngine();
    if (!engine->PState) return; // no window: nothing to capture or draw
    // A frame the caller has already begun is used as it is; EndRender below runs in either case.
    if (!engine->BInFrame) engine->BeginRender();
    if (DrawCurrentMode) DrawCurrentMode(); // the back buffer now holds the screen as it is
    CopyScreenToTransition();
    engine->EndRender();
    StartTransition();
}

void GUI_Transition::CopyScreenToTransition()
{
    if (!TransitionsOn()) return;
    GEngine* engine = GEngine::GetEngine();
    engine->SetNormalBlendMode();
    GEngine::IRenderTarget* backBuffer = engine->GetCurrentRenderTarget(0);
    G_ASSERT_ONCE(backBuffer != nullptr, "pbackbuffer");
    GEngine::ITexture* texture = engine->GetTexture(kTarget);
    G_ASSERT_ONCE(texture != nullptr, "ptex");
    GEngine::IRenderTarget* surface = texture ? texture->GetRenderTarget() : nullptr;
    if (backBuffer && surface)
    {
        // Source and destination use the same rectangle, so pixels are copied without scaling,
        // whatever the size of the target.
        const RECT screen = {0, 0, engine->CurrentMode.Width, engine->CurrentMode.Height};
        if (engine->StretchRect(backBuffer, &screen, surface, &screen, GEngine::TEXF_LINEAR) < 0)
            engine->Error(0, "Failed copying transition buffer");
    }
    // Each reference taken above is released here, including when another of them was null and the
    // copy was skipped.
    if (surface) surface->Release();
    if (texture) texture->Release();
    if (backBuffer) backBuffer->Release();
    // This has to follow the copy, or the captured picture would be black.
    engine->ClearScreen(0xFF000000);
}

void GUI_Transition::StartTransition()
{
    if (!TransitionsOn()) return;
    // On this return BRunning, Duration and BFirstFrame keep their earlier values.
    if (!MeasureScreen()) return; // nothing was captured
    BRunning = true;
    Duration = kDurationMs;
    BFirstFrame = true;
}

void GUI_Transition::Draw()
{
    if (!BRunning) return;
    GEngine* engine = GEngine::GetEngine();
    // Without the device the transition is dropped, not paused: it does not resume when a device
    // is back.
    if (!engine->PState)
    {
        BRunning = false;
        return;
    }
    if (BFirstFrame)
    {
        // The 550 ms count from here, however long the capture took.
        GUI_GetSounds()->Play2DSound("qv_transition.ogg", 0.25f, false, false);
        Timer.StartTimer();
        BFirstFrame = false;
    }
    Timer.Update();
    // At 275 ms of 550 t is 0.5. The clamp holds a late frame at exactly 1, which the test below
    // takes as the end.
    const float t = std::clamp(float(Timer.Total) / Duration, 0.0f, 1.0f);
    if (t >= 1.0f)
    {
        BRunning = false;
        // A style other than 1 therefore lasts for one completed transition.
        Style = 1;
        return;
    }
    // The bands map screen pixels onto target texels one to one, which the engine's
    // half-pixel offset would blur; it is put back afterwards.
    glLoadIdentity();
    if (Style == 1)
        DrawCircular(t);
    else if (Style == 2)
        DrawDissolve(t);
    else
        DrawDiagonalWipe(t);
    // Reached also when a drawing function gave up early, so the offset is restored on that path
    // too.
    glLoadIdentity();
    glTranslatef(0.5f, 0.5f, 0.0f);
}

// The old picture is drawn as four plain bands around a square, then the square itself with the
// mask, so the effect runs only where the circle's edge can be.
void GUI_Transition::DrawCircular(float t)
{
    GEngine* engine = GEngine::GetEngine();
    GEngine::ITexture* target = engine->GetTexture(kTarget);
    // Asked again when the device was released since (its record then holds no texture).
    if (!Mask.GetTexture()) Mask.SetTexture(kMaskName);
    GShaderEffect* effect = GUI_GetShaderManager()->GetShader(kEffect);
    G_ASSERT_ONCE(effect != nullptr, "peffect");
    if (!target || !Mask.GetTexture() || !effect || !effect->IsLoaded())
    {
        // Drawn without one of them the old picture would cover the new screen, or nothing.
        if (target) target->Release();
        BRunning = false;
        Style = 1;
        return;
    }

    const float w = float(ScreenWidth), h = float(ScreenHeight);
    // Half the side of the square. It ends at half the diagonal, so a circle inscribed in the
    // square then reaches the screen's corners.
    const float r = t * Radius;
    const float halfW = float(ScreenWidth / 2), halfH = float(ScreenHeight / 2);
    // Once r passes half a side, those bands turn inside out and lie off the screen.
    const float bandH = halfH - r, bandW = halfW - r;
    // At 1920 by 1080 and t = 0.5, r is about 551: the hole runs from 409 to 1511 across and from
    // -11 to 1091 down, so the top and bottom bands have already left the screen.
    const float holeTop = bandH, holeBottom = h - bandH, holeLeft = bandW, holeRight = w - bandW;
    engine->SetTexture(0, target);
    // The top and bottom bands take the full width and the side bands only the height between
    // them, so no part is drawn twice.
    PlaceBand(Borders[0], *this, 0, 0, w, holeTop);
    PlaceBand(Borders[1], *this, 0, holeTop, holeLeft, holeBottom);
    PlaceBand(Borders[2], *this, holeRight, holeTop, w, holeBottom);
    PlaceBand(Borders[3], *this, 0, holeBottom, w, h);
    for (BaseSprite& band : Borders)
        band.DrawNoChecks();

    // In strip order, top pair before bottom pair: the two triangles are 0-1-2 and 1-2-3.
    const float corners[4][2] = {
        {holeLeft, holeTop}, {holeRight, holeTop}, {holeLeft, holeBottom}, {holeRight, holeBottom}};
    static const float kMaskU[4] = {0, 1, 0, 1}, kMaskV[4] = {0, 0, 1, 1};
    // The first coordinate pair follows the screen position, which keeps the picture still; the
    // second runs from 0 to 1 across the square, which makes the mask grow with it.
    for (int i = 0; i < 4; ++i)
        Quad[i] = {corners[i][0],         corners[i][1],         0,         1,        kWhite,
                   UFromX(corners[i][0]), VFromY(corners[i][1]), kMaskU[i], kMaskV[i]};
    engine->SetNormalBlendMode();
    Mask.Set(1);
    effect->Begin();
    engine->SetVertexFormat(kTwoLayerFormat);
    engine->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, Quad, sizeof(TwoLayerVertex));
    // The format and the second texture stage are put back for later drawing; DrawDiagonalWipe,
    // for one, sends its vertices without setting a format.
    engine->SetVertexFormat(GEngine::FVF_TLVERTEX);
    engine->SetTexture(1, nullptr);
    effect->End();
    target->Release();
}

// Covers the whole screen with the old picture and leaves it to the effect to let the new one
// through, driven by "progress".
void GUI_Transition::DrawDissolve(float t)
{
    GEngine* engine = GEngine::GetEngine();
    GShaderEffect* effect = GUI_GetShaderManager()->GetShader("dissolve.fx");
    G_ASSERT_ONCE(effect != nullptr, "peffect");
    GEngine::ITexture* target = engine->GetTexture(kTarget);
    if (!effect || !target)
    {
        if (target) target->Release();
        BRunning = false;
        return;
    }
    engine->SetTexture(0, target);
    PlaceBand(WipeSprite, *this, 0, 0, float(ScreenWidth), float(ScreenHeight));
    effect->Begin();
    effect->SetVariable("progress", std::clamp(t, 0.0f, 1.0f));
    // The variable is set after Begin, so it is committed before the sprite is drawn.
    effect->CommitChanges();
    WipeSprite.DrawNoChecks();
    effect->End();
    target->Release();
}

// The old picture is a rectangle up to e, a triangle from there to the slanted edge and a strip
// that fades out beyond it. All three move left as t grows.
void GUI_Transition::DrawDiagonalWipe(float t)
{
    GEngine* engine = GEngine::GetEngine();
    GEngine::ITexture* target = engine->GetTexture(kTarget);
    if (!target)
    {
        BRunning = false;
        return;
    }
    const float w = float(ScreenWidth), h = float(ScreenHeight);
    constexpr float kBand = 64.0f; // the soft edge's width
    constexpr uint32_t kClear = 0x00FFFFFFu;
    // With w = 1920, e is 1920 at t = 0 (the rectangle fills the screen), 0 at t = 0.5 (only the
    // triangle is left) and nears -1920 at the end, when the edge has passed the top left corner.
    const float e = (1.0f - 2.0f * t) * w; // the edge runs from (e + w, 0) down to (e, h)
    engine->SetTexture(0, target);
    if (e > 0)
    {
        PlaceBand(WipeSprite, *this, 0, 0, e, h);
        WipeSprite.DrawNoChecks();
    }
    // The half pixel is added to the position only; the texture coordinates come from the
    // unshifted point.
    auto vertex = [&](float x, float y, uint32_t colour)
    { return _D3DTLVERTEX{x + 0.5f, y + 0.5f, 0, 1, colour, UFromX(x), VFromY(y)}; };
    // Once e is negative this corner stays at the screen's left edge; the side from it down to (e,
    // h) lies off the screen.
    WipeTriangle[0] = vertex(std::max(e, 0.0f), 0, kWhite);
    WipeTriangle[1] = vertex(e + w, 0, kWhite);
    WipeTriangle[2] = vertex(e, h, kWhite);
    engine->DrawPrimitiveUP(GEngine::PT_TRIANGLELIST, 1, WipeTriangle, sizeof(_D3DTLVERTEX));
    // The strip shares its left side with the triangle's slanted edge. Both colours are white and
    // only alpha falls to 0, so the picture fades without changing tint.
    WipeStrip[0] = vertex(e + w, 0, kWhite);
    WipeStrip[1] = vertex(e + w + kBand, 0, kClear);
    WipeStrip[2] = vertex(e, h, kWhite);
    WipeStrip[3] = vertex(e + kBand, h, kClear);
    engine->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, WipeStrip, sizeof(_D3DTLVERTEX));
    target->Release();
}

GUI_Transition* GUI_GetTransition()
{
    static GUI_Transition instance;
    return &instance;
}
