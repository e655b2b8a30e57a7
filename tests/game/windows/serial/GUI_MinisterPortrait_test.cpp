// The portrait compositor through the real device and "ministercacher.fx": a fixture face of three
// tinted layers of known alpha, drawn over black and over white against a reference computed here.
#include "GUI_MinisterPortrait.h"

#include "GEngine.h"
#include "GUI_ShaderManager.h"
#include "QVAppLoop.h"
#include "SIM_MinisterPortrait.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace
{
constexpr int kTexels = 64; // the layer pictures; drawn at 256, four pixels a texel
constexpr int kSide = GUI_MinisterPortrait::kSize;

struct Layer
{
    int Slot;
    const char* Texture;
    LibColor Tint;
    float Alpha;                  // of the texels that cover
    bool (*Covers)(int x, int y); // texel coordinates, before mirroring
};

// Red, opaque, over the left half; green at half alpha over the top half; blue, opaque, in the
// bottom-right corner. The bottom middle is left uncovered.
const Layer kLayers[] = {
    {SIM_MinisterPortrait::SLOT_JACKET,
     "fixture_left.dds",
     {200, 40, 40, 255},
     1.0f,
     [](int x, int) { return x < kTexels / 2; }},
    {SIM_MinisterPortrait::SLOT_FACE,
     "fixture_top.dds",
     {40, 200, 40, 255},
     128 / 255.0f,
     [](int, int y) { return y < kTexels / 2; }},
    {SIM_MinisterPortrait::SLOT_GLASSES,
     "fixture_corner.dds",
     {40, 40, 200, 255},
     1.0f,
     [](int x, int y) { return x >= 3 * kTexels / 4 && y >= 3 * kTexels / 4; }},
};

struct Rgba
{
    float r, g, b, a; // straight colour 0..255, alpha 0..1
};

// The layers in slot order over nothing at a composite pixel, as the player should see them.
Rgba Reference(int px, int py, bool mirror)
{
    const int x = (mirror ? kSide - 1 - px : px) * kTexels / kSide, y = py * kTexels / kSide;
    float r = 0, g = 0, b = 0, a = 0; // premultiplied
    for (const Layer& layer : kLayers)
    {
        if (!layer.Covers(x, y)) continue;
        const float s = layer.Alpha;
        r = layer.Tint.r * s + r * (1 - s);
        g = layer.Tint.g * s + g * (1 - s);
        b = layer.Tint.b * s + b * (1 - s);
        a = s + a * (1 - s);
    }
    if (a <= 0) return {0, 0, 0, 0};
    return {r / a, g / a, b / a, a};
}

class MinisterPortraitTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        for (const Layer& layer : kLayers)
        {
            const uint32_t alpha = static_cast<uint32_t>(std::lround(layer.Alpha * 255));
            MakeTexture(layer.Texture, kTexels, kTexels,
                        [&](int x, int y) { return layer.Covers(x, y) ? (alpha << 24) | 0xFFFFFFu : 0u; });
        }
        Frame();
        // The cases draw outside the loop's frames: the context is theirs only under the lock.
        GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
    }
    void TearDown() override
    {
        GEngine::GetEngine()->UnlockRenderer();
        AppLoopTest::TearDown();
    }

    static SIM_MinisterPortrait Fixture(const char* name, bool mirror)
    {
        SIM_MinisterPortrait portrait;
        for (const Layer& layer : kLayers)
        {
            portrait.Layers[layer.Slot] = layer.Texture;
            portrait.Colors[layer.Slot] = layer.Tint;
        }
        portrait.BMirror = mirror;
        portrait.CachedFilename = name;
        return portrait;
    }

    // The portrait drawn at (left, 0) over a backing of that grey, read back pixel by pixel.
    std::array<uint8_t, 4> Shown(GUI_MinisterPortrait& shown, int left, uint32_t backing, int x, int y)
    {
        GEngine* engine = GEngine::GetEngine();
        engine->BeginRender();
        RECT area{left, 0, left + kSide, kSide};
        engine->FillRect(&area, backing);
        shown.SetPosition(static_cast<float>(left), 0, static_cast<float>(left + kSide), kSide);
        shown.Draw();
        engine->EndRender();
        return Pixel(left + x, y);
    }

    void ExpectMatches(GUI_MinisterPortrait& shown, bool mirror)
    {
        // Texel centres of each region, well away from the filtered edges.
        const int samples[][2] = {{64, 64}, {160, 64}, {64, 192}, {160, 192}, {224, 224}, {96, 224}};
        for (const auto& s : samples)
        {
            const int x = mirror ? kSide - 1 - s[0] : s[0], y = s[1];
            const Rgba want = Reference(x, y, mirror);
            for (const uint32_t backing : {0xFF000000u, 0xFFFFFFFFu})
            {
                const float under = backing == 0xFF000000u ? 0.0f : 255.0f;
                const std::array<uint8_t, 4> got = Shown(shown, 0, backing, x, y);
                const float expected[3] = {want.r * want.a + under * (1 - want.a),
                                           want.g * want.a + under * (1 - want.a),
                                           want.b * want.a + under * (1 - want.a)};
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(got[c], expected[c], 6.0f)
                        << "channel " << c << " at (" << x << ", " << y << ") over " << under
                        << (mirror ? ", mirrored" : "");
            }
        }
    }
};

TEST_F(MinisterPortraitTest, ThreeLayersComposeInSlotOrderTintedAndWithTheirCoverage)
{
    SIM_MinisterPortrait plain = Fixture("900001.dds", false);
    SIM_MinisterPortrait mirrored = Fixture("900002.dds", true);
    GUI_MinisterPortrait first, second;
    first.SetMinister(&plain);
    second.SetMinister(&mirrored);
    ASSERT_TRUE(plain.BCached);
    ASSERT_TRUE(mirrored.BCached);
    EXPECT_TRUE(GEngine::GetEngine()->HasTexture("900001.dds"));

    // A sanity check on the reference itself: the corners the layers leave alone.
    EXPECT_EQ(Reference(160, 192, false).a, 0.0f);
    EXPECT_EQ(Reference(64, 192, false).a, 1.0f);

    ExpectMatches(first, false);
    ExpectMatches(second, true);

    // A second picture of the same face binds the composite and draws the same.
    const int composed = GUI_MinisterPortrait::Compositions;
    GUI_MinisterPortrait again;
    again.SetMinister(&plain);
    EXPECT_EQ(GUI_MinisterPortrait::Compositions, composed);
    ExpectMatches(again, false);
}

TEST_F(MinisterPortraitTest, ANameComposedFromAnotherFaceIsComposedAgain)
{
    SIM_MinisterPortrait earlier = Fixture("900003.dds", true);
    GUI_MinisterPortrait shown;
    shown.SetMinister(&earlier);
    ASSERT_TRUE(earlier.BCached);

    // Another game's minister under the same name, found cached by the device.
    SIM_MinisterPortrait later = Fixture("900003.dds", false);
    later.CheckCached();
    ASSERT_TRUE(later.BCached);
    const int composed = GUI_MinisterPortrait::Compositions;
    shown.SetMinister(&later);
    EXPECT_EQ(GUI_MinisterPortrait::Compositions, composed + 1);
    ExpectMatches(shown, false);
}

TEST_F(MinisterPortraitTest, WithoutTheShaderNothingIsCachedAndTheTargetIsRestored)
{
    GUI_ShaderManager* shaders = GUI_GetShaderManager();
    auto found = shaders->Shaders.find(GUI_MinisterPortrait::kShader);
    ASSERT_NE(found, shaders->Shaders.end());
    GShaderEffect* shader = found->second;
    shaders->Shaders.erase(found);

    GEngine* engine = GEngine::GetEngine();
    GEngine::IRenderTarget* before = engine->GetCurrentRenderTarget(0);
    SIM_MinisterPortrait portrait = Fixture("900004.dds", false);
    GUI_MinisterPortrait shown;
    shown.SetMinister(&portrait);
    EXPECT_FALSE(portrait.BCached);
    EXPECT_FALSE(engine->HasTexture("900004.dds"));
    GEngine::IRenderTarget* after = engine->GetCurrentRenderTarget(0);
    EXPECT_EQ(after, before);
    if (after) after->Release();
    if (before) before->Release();
    EXPECT_FALSE(Boxes.Boxes.empty()) << "the missing shader is reported";

    // Once the shader is back, the next picture composes.
    shaders->Shaders[GUI_MinisterPortrait::kShader] = shader;
    shown.SetMinister(&portrait);
    EXPECT_TRUE(portrait.BCached);
    ExpectMatches(shown, false);
}
} // namespace
