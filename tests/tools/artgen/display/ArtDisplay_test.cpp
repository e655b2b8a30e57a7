// The generated art on the drawing device: every texture loads without an error line at the
// size and level count the game's pictures are made for; the two effects do their pixel work;
// and a scene drawn from the pieces (dialog frame and shadow, top strip, map icons of the three
// kinds, a close icon, value bars) is saved as "art_scene.png" in the build folder.
#include "ArtNameCheck.h"
#include "CTexturedSprite.h"
#include "GUI_ShaderManager.h"
#include "OGLTexture.h"
#include "QV2DFixture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

namespace
{
struct Size
{
    int W, H;
    bool Mips; // a full chain down to 1 x 1, else level 0 alone
};

// The sizes of every fixed texture.
const std::map<std::string, Size> kFixed = {
    {"window_background.dds", {128, 128, true}},
    {"ui_general_textbutton.dds", {32, 32, true}},
    {"19px_highlight.dds", {32, 32, true}},
    {"19px_grey.dds", {32, 32, true}},
    {"ui_atlas1.dds", {512, 256, true}},
    {"mainmenu_atlas.dds", {1024, 1024, true}},
    {"smallbuttons.dds", {128, 128, true}},
    {"gui_square.dds", {64, 64, true}},
    {"gui_checkbox_fill.dds", {64, 64, true}},
    {"ui_scrollbar.dds", {64, 16, true}},
    {"ui_scrollbar_slider.dds", {64, 16, true}},
    {"ui_scroll_left.dds", {32, 32, true}},
    {"ui_scroll_left_h.dds", {32, 32, true}},
    {"ui_policy_slider.dds", {128, 64, true}},
    {"ui_large_progbar_bg.dds", {64, 32, true}},
    {"ui_large_progbar.dds", {64, 32, true}},
    {"money_pie.dds", {512, 512, true}},
    {"chartkey.dds", {64, 64, true}},
    {"ui_icon_base.dds", {256, 256, true}},
    {"mainmenu_spacer.dds", {4, 256, true}},
    {"loading_gear.dds", {256, 256, true}},
    {"circular_wipe.dds", {256, 256, true}},
    {"circ_highlight.dds", {256, 256, true}},
    {"gui_arrow.dds", {32, 32, true}},
    {"slider_bar.dds", {16, 16, true}},
    {"ui_effect_bar_bg.dds", {128, 32, true}},
    {"ui_effect_bar.dds", {32, 32, true}},
    {"effect_icon_income.dds", {32, 32, true}},
    {"effect_icon_membership.dds", {32, 32, true}},
    {"effect_icon_minister.dds", {32, 32, true}},
    {"effect_icon_dilemma.dds", {32, 32, true}},
    {"effect_icon_event.dds", {32, 32, true}},
    {"graph.dds", {32, 8, true}},
    {"polls_key.dds", {64, 32, true}},
    {"blue_circicon.dds", {256, 256, true}},
    {"arrow_up.dds", {32, 32, true}},
    {"arrow_down.dds", {32, 32, true}},
    {"arrow_both.dds", {32, 32, true}},
    {"arrow_white.dds", {32, 32, true}},
    {"extremist.dds", {64, 64, true}},
    {"ui_popup_event.dds", {64, 64, true}},
    {"ui_policy_apply_button.dds", {64, 64, true}},
    {"ui_policy_apply_button_h.dds", {64, 64, true}},
    {"ui_policy_cancel_button.dds", {64, 64, true}},
    {"ui_policy_cancel_button_h.dds", {64, 64, true}},
    {"ui_policy_revert_button.dds", {64, 64, true}},
    {"ui_policy_revert_button_h.dds", {64, 64, true}},
    {"advisor.dds", {128, 128, true}},
    {"ui_topstrip_bg.dds", {128, 128, true}},
    {"ui_topstrip_rightmost.dds", {128, 128, true}},
    {"particle_spark.dds", {64, 64, true}},
    {"particle_redspark.dds", {64, 64, true}},
    {"particle_slowspark.dds", {64, 64, true}},
    {"ui_topstrip_spacer.bmp", {8, 64, false}},
    {"divider.bmp", {64, 4, false}},
    {"threat.bmp", {256, 32, false}},
    {"lowthreat.bmp", {256, 32, false}},
    {"election_results_bar.bmp", {64, 256, false}},
    {"ui_mainmenu_backdrop.jpg", {2048, 2048, false}},
    {"cityscape.jpg", {2048, 2048, false}},
    {"intel.jpg", {2048, 2048, false}},
    {"Veltrisk-Logo2013_1024.jpg", {600, 300, false}},
    {"minister_unknown.jpg", {256, 256, false}},
    {"quorvane3_icon.png", {256, 256, false}},
};

// Per-entity families by the start of their names.
const std::pair<const char*, Size> kFamilies[] = {
    {"icons_", {128, 128, true}},        {"stat_", {128, 128, true}},    {"sit_", {128, 128, true}},
    {"achievement_", {128, 128, false}}, {"vg_", {256, 512, true}},      {"attacker_", {256, 512, true}},
    {"event_", {200, 200, false}},       {"newturn_", {80, 80, false}},  {"sector_", {256, 256, false}},
    {"flag_", {1024, 1024, true}},       {"mission_", {256, 256, true}}, {"compass_", {128, 128, true}},
    {"m_", {256, 256, false}},           {"f_", {256, 256, false}},
};

bool Expected(const std::string& name, Size& size)
{
    if (auto it = kFixed.find(name); it != kFixed.end())
    {
        size = it->second;
        return true;
    }
    for (const auto& [prefix, s] : kFamilies)
        if (name.rfind(prefix, 0) == 0)
        {
            size = s;
            return true;
        }
    return false;
}

int Levels(GEngine::ITexture* texture)
{
    glBindTexture(GL_TEXTURE_2D, static_cast<OGLTexture*>(texture)->TextureName);
    GLint max = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &max);
    glBindTexture(GL_TEXTURE_2D, 0);
    return max + 1;
}

class ArtDisplayTest : public qvtest::Display2DTest
{
protected:
    // A sprite of a texture, placed by its centre.
    static void Sprite(const std::string& texture, float cx, float cy, float w, float h,
                       uint32_t colour = 0xFFFFFFFF, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
    {
        CTexturedSprite s;
        s.SetTexture(texture);
        s.Width = w;
        s.Height = h;
        s.SetUV(u0, v0, u1, v1);
        s.PlaceLocal(cx, cy);
        s.SetVertexColor(colour);
        s.Draw();
    }

    // A nine-slice frame from a 4 x 4 atlas: cells 0, 1, 3, 4, 5, 7, 12, 13 and 15.
    static void Frame(const std::string& texture, float x, float y, float w, float h, float border,
                      uint32_t colour)
    {
        const float xs[3] = {x, x + border, x + w - border}, ws[3] = {border, w - 2 * border, border};
        const float ys[3] = {y, y + border, y + h - border}, hs[3] = {border, h - 2 * border, border};
        const int cells[3] = {0, 1, 3};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
            {
                const int cell = cells[r] * 4 + cells[c];
                const float u = (cell % 4) / 4.0f, v = (cell / 4) / 4.0f;
                Sprite(texture, xs[c] + ws[c] / 2, ys[r] + hs[r] / 2, ws[c], hs[r], colour, u, v, u + 0.25f,
                       v + 0.25f);
            }
    }

    static uint32_t Packed(int r, int g, int b, int a = 255)
    {
        return uint32_t(r) | g << 8 | b << 16 | uint32_t(a) << 24;
    }
};

TEST_F(ArtDisplayTest, EveryGeneratedTextureLoadsAtItsSizeAndLevels)
{
    std::ifstream manifest(QV_ART_MANIFEST);
    int loaded = 0;
    for (std::string line; std::getline(manifest, line);)
    {
        if (line.empty()) continue;
        const std::string name = line.substr(line.rfind('/') + 1);
        Size size{};
        if (!Expected(name, size))
        {
            ADD_FAILURE() << "no size is known for " << name;
            continue;
        }
        GEngine::ITexture* texture = Engine->GetTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(int(texture->Width), size.W) << name;
        EXPECT_EQ(int(texture->Height), size.H) << name;
        const int chain = int(std::log2(std::max(size.W, size.H))) + 1;
        EXPECT_EQ(Levels(texture), size.Mips ? chain : 1) << name;
        texture->Release();
        ++loaded;
    }
    EXPECT_GT(loaded, 0) << "the manifest " << QV_ART_MANIFEST << " lists no texture";
    EXPECT_EQ(ErrorLog(), "");
}

// Runs an effect of data/shaders around `draw` into a new target of its own (with alpha) and
// returns the target's texels.
class EffectTest : public ArtDisplayTest
{
protected:
    std::vector<qvtest::Rgba> Through(const std::string& effect, const std::string& target, int w, int h,
                                      const std::function<void()>& draw)
    {
        GUI_ShaderManager shaders;
        shaders.LoadShaders("data/shaders/*.fx");
        GShaderEffect* shader = shaders.GetShader(effect);
        EXPECT_TRUE(shader && shader->IsLoaded()) << effect;
        Engine->CreateRenderTarget(w, h, target, true);
        GEngine::ITexture* texture = Engine->GetTexture(target);
        GEngine::IRenderTarget* rt = texture->GetRenderTarget();
        GEngine::IRenderTarget* old = Engine->GetCurrentRenderTarget(0);
        Engine->SetCurrentRenderTarget(0, rt);
        Engine->ClearScreen(0);
        if (shader) shader->Begin();
        draw();
        if (shader) shader->End();
        Engine->SetCurrentRenderTarget(0, old);
        std::vector<qvtest::Rgba> texels = Texels(texture);
        if (old) old->Release();
        rt->Release();
        texture->Release();
        shaders.Release();
        return texels;
    }
};

TEST_F(EffectTest, ALockedAchievementIsGreyWithItsAlphaKept)
{
    struct Case
    {
        uint32_t Texel; // packed, red in the low byte
        int Grey;       // expected level of all three channels
    };
    const Case cases[] = {
        {Packed(255, 255, 255, 255), 173}, // white dims to a light grey
        {Packed(255, 0, 0, 128), 84},      // pure red: its luminance, alpha half
        {Packed(0, 0, 0, 40), 46},         // black lifts towards grey
        {Packed(227, 168, 27, 200), 131},  // the medals' gold
    };
    for (const Case& c : cases)
    {
        const std::string name = "locked_" + std::to_string(c.Texel);
        MakeTexture(name + ".png", 8, 8, [&](int, int) { return c.Texel; });
        const auto texels = Through("locked_achievement.fx", "rt_" + name, 8, 8,
                                    [&]
                                    {
                                        Engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 0);
                                        Sprite(name + ".png", 4, 4, 8, 8);
                                        Engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 1);
                                    });
        ASSERT_FALSE(texels.empty());
        const qvtest::Rgba p = texels[4 * 8 + 4];
        EXPECT_NEAR(p[0], c.Grey, 3) << std::hex << c.Texel;
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_NEAR(p[3], c.Texel >> 24, 1) << "alpha of " << std::hex << c.Texel;
    }
}

// Two tinted layers composited as the portrait widget does: the colour pass and the coverage
// pass into "rt_minister_compositor", then the cacher into the portrait's own target.
TEST_F(EffectTest, AComposedPortraitIsClearOutsideTintedInsideWithoutAFringe)
{
    // Layer one: a disc of radius 60; layer two: a bar across its middle. Both white with
    // anti-aliased edges, symmetric top to bottom.
    MakeTexture("layer_disc.png", 256, 256,
                [](int x, int y)
                {
                    const float d = std::hypot(x + 0.5f - 128, y + 0.5f - 128);
                    const int a = int(std::clamp(60.5f - d, 0.0f, 1.0f) * 255 + 0.5f);
                    return Packed(255, 255, 255, a);
                });
    // Its right end fades out over eight texels, 220 to 228.
    auto barAlpha = [](int x) { return x < 150 ? 0.0f : std::clamp((228 - x) / 8.0f, 0.0f, 1.0f); };
    MakeTexture("layer_bar.png", 256, 256,
                [&](int x, int y)
                {
                    const bool inside = y >= 112 && y < 144;
                    return Packed(255, 255, 255, inside ? int(barAlpha(x) * 255 + 0.5f) : 0);
                });
    const uint32_t red = Packed(200, 40, 40), blue = Packed(40, 60, 200);
    Engine->CreateRenderTarget(512, 256, "rt_minister_compositor", true);
    GEngine::ITexture* compositor = Engine->GetTexture("rt_minister_compositor");
    GEngine::IRenderTarget* compositorTarget = compositor->GetRenderTarget();
    GEngine::IRenderTarget* old = Engine->GetCurrentRenderTarget(0);
    Engine->SetCurrentRenderTarget(0, compositorTarget);
    Engine->ClearScreen(0);
    Sprite("layer_disc.png", 128, 128, 256, 256, red);
    Sprite("layer_bar.png", 128, 128, 256, 256, blue);
    Engine->SetRenderState(GEngine::RS_DESTBLEND, GEngine::BLEND_ONE);
    Sprite("layer_disc.png", 384, 128, 256, 256, red);
    Sprite("layer_bar.png", 384, 128, 256, 256, blue);
    Engine->SetRenderState(GEngine::RS_DESTBLEND, GEngine::BLEND_INVSRCALPHA);
    Engine->SetCurrentRenderTarget(0, old);
    if (old) old->Release();

    const auto texels = Through("ministercacher.fx", "777777.dds", 256, 256,
                                [&]
                                {
                                    // The colour half; the effect reads the coverage half itself.
                                    // The portrait widget draws this pass unblended.
                                    Engine->SetTextureByName("rt_minister_compositor");
                                    BaseSprite quad;
                                    quad.Width = quad.Height = 256;
                                    quad.SetUV(0, 0, 0.5f, 1);
                                    quad.PlaceLocal(128, 128);
                                    Engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 0);
                                    quad.DrawNoChecks();
                                    Engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 1);
                                });
    compositorTarget->Release();
    compositor->Release();
    ASSERT_EQ(texels.size(), 256u * 256u);
    auto at = [&](int x, int y) { return texels[size_t(y) * 256 + x]; };
    auto near = [](const qvtest::Rgba& p, uint32_t c, int slack)
    {
        return std::abs(p[0] - int(c & 255)) <= slack && std::abs(p[1] - int(c >> 8 & 255)) <= slack &&
               std::abs(p[2] - int(c >> 16 & 255)) <= slack;
    };
    // Outside every layer: transparent.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {30, 128}, {240, 60}, {128, 250}})
        EXPECT_EQ(at(x, y)[3], 0) << x << "," << y;
    // Inside: each layer's tint, opaque; the bar over the disc shows the bar.
    EXPECT_TRUE(near(at(100, 128), red, 3)) << int(at(100, 128)[0]) << "," << int(at(100, 128)[1]);
    EXPECT_EQ(at(100, 128)[3], 255);
    EXPECT_TRUE(near(at(170, 128), blue, 3));
    EXPECT_TRUE(near(at(210, 128), blue, 3)) << "the bar beyond the disc";
    // Along the middle row leftwards out of the disc: every covered texel keeps the tint but
    // for at most one texel of the soft edge.
    int dark = 0;
    for (int x = 128; x >= 60; --x)
    {
        const qvtest::Rgba p = at(x, 128);
        if (p[3] == 0) continue;
        if (p[0] < 200 * 0.85) ++dark;
    }
    EXPECT_LE(dark, 1) << "a dark fringe at the portrait's edge";
    // Where one layer fades out alone, the portrait keeps that layer's own alpha, and its tint
    // wherever the alpha allows it. The device's passes place the layers up to a texel and a
    // fraction apart from the file, so the fade is matched at the best of a few offsets with
    // room for a quarter-texel blend (a composite that took the coverage as its alpha would be
    // off by a hundred at the middle of the fade).
    int bestOffset = 0, bestError = 1 << 30;
    for (int offset = -2; offset <= 2; ++offset)
    {
        int error = 0;
        for (int x = 210; x < 236; ++x)
            error = std::max(error, int(std::abs(at(x, 128)[3] - barAlpha(x - offset) * 255)));
        if (error < bestError) bestError = error, bestOffset = offset;
    }
    std::string seen;
    for (int x = 210; x < 236; ++x)
        seen += " " + std::to_string(at(x, 128)[3]);
    EXPECT_LE(bestError, 20) << "the fading end keeps its own alpha:" << seen;
    for (int x = 210; x < 236; ++x)
        if (barAlpha(x - bestOffset) >= 0.7f && barAlpha(x - bestOffset + 1) >= 0.7f)
        {
            const qvtest::Rgba p = at(x, 128);
            EXPECT_TRUE(near(p, blue, 6)) << "colour at " << x << ": " << int(p[0]) << "," << int(p[2]);
        }
}

TEST_F(ArtDisplayTest, ASceneFromThePieces)
{
    // The light map, the top strip across the top, a dialog with its shadow.
    Engine->ClearScreen(Packed(224, 224, 224));
    Engine->SetPointFilter();
    Engine->SetMipMapBias(1.8f);
    Frame("window_background.dds", 308, 208, 420, 300, 32, Packed(0, 0, 0, 160));
    Engine->SetMipMapBias(0);
    Frame("window_background.dds", 300, 200, 420, 300, 32, 0xFFFFFFFF);
    Engine->SetLinearFilter();
    const float strip = 128;
    Sprite("ui_topstrip_bg.dds", 16, strip / 2 - 20, 32, strip, 0xFFFFFFFF, 0, 0, 0.25f, 1);
    Sprite("ui_topstrip_bg.dds", 32 + 440, strip / 2 - 20, 880, strip, 0xFFFFFFFF, 0.25f, 0, 0.5f, 1);
    Sprite("ui_topstrip_rightmost.dds", 912 + 35, strip / 2 - 20, 70, strip, 0xFFFFFFFF, 0.453125f, 0, 1, 1);
    // Two control-panel buttons (achievements, cabinet) on the strip.
    for (int i = 0; i < 2; ++i)
        Sprite("ui_atlas1.dds", 60.0f + 60 * i, 22, 50, 50, 0xFFFFFFFF, (i * 2) / 8.0f, 0, (i * 2 + 1) / 8.0f,
               0.25f);
    // Map icons of the three kinds: a policy on white-to-grey, a statistic on blue, a bad
    // situation on red; pictures tinted (24, 24, 24).
    struct Icon
    {
        const char* Texture;
        uint32_t Top, Bottom;
    };
    const Icon icons[] = {{"icons_incometax.dds", Packed(255, 255, 255), Packed(190, 190, 190)},
                          {"stat_gdp.dds", Packed(44, 158, 255), Packed(4, 110, 160)},
                          {"sit_recession.dds", Packed(240, 80, 70), Packed(150, 20, 20)}};
    for (int i = 0; i < 3; ++i)
    {
        const float cx = 120, cy = 200 + 130.0f * i;
        CTexturedSprite disc;
        disc.SetTexture("ui_icon_base.dds");
        disc.Width = disc.Height = 96;
        disc.PlaceLocal(cx, cy);
        disc.SetColorGradient(
            LibColor{uint8_t(icons[i].Top), uint8_t(icons[i].Top >> 8), uint8_t(icons[i].Top >> 16), 255},
            LibColor{uint8_t(icons[i].Bottom), uint8_t(icons[i].Bottom >> 8), uint8_t(icons[i].Bottom >> 16),
                     255});
        disc.Draw();
        Sprite(icons[i].Texture, cx, cy, 60, 60, Packed(24, 24, 24));
    }
    // The close icon at the dialog's corner and value bars inside it (track and fill, 8-px caps).
    Sprite("ui_atlas1.dds", 700, 222, 32, 32, 0xFFFFFFFF, 27 % 8 / 8.0f, 0.75f, (27 % 8 + 1) / 8.0f, 1);
    Engine->SetPointFilter();
    for (int i = 0; i < 3; ++i)
    {
        const float y = 300 + 40.0f * i, x = 340, w = 300, fill = 80.0f + 90 * i;
        const uint32_t tints[] = {Packed(217, 72, 59), Packed(227, 168, 27), Packed(59, 170, 92)};
        auto bar = [&](float v0, float width, uint32_t colour)
        {
            Sprite("ui_atlas1.dds", x + 4, y, 8, 16, colour, 0, v0, 8 / 512.0f, v0 + 16 / 256.0f);
            Sprite("ui_atlas1.dds", x + width / 2, y, width - 16, 16, colour, 8 / 512.0f, v0, 24 / 512.0f,
                   v0 + 16 / 256.0f);
            Sprite("ui_atlas1.dds", x + width - 4, y, 8, 16, colour, 24 / 512.0f, v0, 32 / 512.0f,
                   v0 + 16 / 256.0f);
        };
        bar(192 / 256.0f, w, Packed(205, 210, 216));
        bar(208 / 256.0f, fill, tints[i]);
    }
    Engine->SetLinearFilter();
    SaveScreenshot("art_scene.png");

    EXPECT_TRUE(qvtest::IsColour(At(510, 260), 0xFFFCFBFA, 6)) << "the panel's fill";
    EXPECT_TRUE(qvtest::IsColour(At(900, 400), Packed(224, 224, 224), 2)) << "the map away from everything";
    const qvtest::Pixel shadow = At(724, 480);
    EXPECT_LT(shadow.r, 200) << "the frame's shadow right of the panel";
    EXPECT_TRUE(qvtest::IsColour(At(500, 10), 0xFFF8F5F3, 6)) << "the light strip";
    const qvtest::Pixel statDisc = At(120, 355);
    EXPECT_GT(statDisc.b, statDisc.r + 60) << "the statistic's blue disc";
    const qvtest::Pixel situationDisc = At(120, 465);
    EXPECT_GT(situationDisc.r, situationDisc.b + 60) << "the situation's red disc";
    EXPECT_TRUE(qvtest::IsColour(At(340 + 160, 380), Packed(59, 170, 92), 10)) << "the third bar's fill";
    EXPECT_EQ(ErrorLog(), "");
}
} // namespace
