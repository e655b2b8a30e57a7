// A drawn scene read back pixel by pixel: atlas cells, a rotated and a clipped sprite, a line
// in each baked font with Windows-1252 letters, and a wrapped paragraph. The scene is saved
// as "twod_scene.png" in the build folder for a person to look at, and as the game's own JPEG
// screenshot "twod_scene.jpg".
#include "CTexturedSprite.h"

#include "QV2DFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0xFF00FF00, kBlue = 0xFFFF0000;
constexpr uint32_t kCells[8] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF,
                                0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF, 0xFF808080};
constexpr uint32_t kInk = 0xFFFFFFFF; // text colour

class SceneTest : public qvtest::Display2DTest
{
protected:
    void SetUp() override
    {
        Display2DTest::SetUp();
        // A 4 x 2 atlas of 16-texel cells, and a texture red on its left half, green on its right.
        MakeTexture("twod_atlas.png", 64, 32, [](int x, int y) { return kCells[(y / 16) * 4 + x / 16]; });
        MakeTexture("twod_halves.png", 16, 8, [](int x, int) { return x < 8 ? kRed : kGreen; });
    }

    // The number of pixels inside the rectangle that are not the background.
    int Lit(RECT r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (!qvtest::IsColour(At(x, y), kBackground, 24)) ++n;
        return n;
    }
};

TEST_F(SceneTest, DrawsSpritesTextAndAParagraph)
{
    // Atlas cells: SetUV(2, 4, i) shows cell i of the 2-row, 4-column atlas.
    CTexturedSprite cells[8];
    for (int i = 0; i < 8; ++i)
    {
        cells[i].SetTexture("twod_atlas.png");
        cells[i].Width = cells[i].Height = 40;
        cells[i].SetUV(2, 4, i);
        cells[i].PlaceLocal(40.0f + 50 * i, 40);
        cells[i].Draw();
    }

    // Rotated by 90 degrees clockwise: the texture's left (red) edge runs along the top.
    CTexturedSprite turned;
    turned.SetTexture("twod_halves.png");
    turned.Width = 100;
    turned.Height = 40;
    turned.Rotation = 90;
    turned.PlaceLocal(600, 120);
    turned.Draw();

    // Clipped: 25 pixels off the left of a 100-pixel sprite leave u 0.25 to 1 (red to x 750).
    CTexturedSprite clipped;
    clipped.SetTexture("twod_halves.png");
    clipped.Width = 100;
    clipped.Height = 40;
    clipped.PlaceLocal(750, 120);
    clipped.DrawClipped(RECT{725, 110, 1024, 768});

    // One line in each baked font, the accented letter, euro and pound signs as Windows-1252 bytes.
    LibTextEngine* text = GetTextEngine();
    const char* line = "Quorvane \xE9 \x80 \xA3 %";
    std::vector<RECT> glyphs[4];
    for (int f = 0; f < 4; ++f)
    {
        text->SetCurrentFont(qvtest::kBakedFonts[f].Texture, static_cast<float>(qvtest::kBakedFonts[f].Size));
        text->AddQueueString(line, 20, 200.0f + 60 * f, kInk, 0, LibTextEngine::LEFT);
        for (int g = 0; g < text->QueueCount / 4; ++g)
            glyphs[f].push_back(text->GetCharacterBounds(g));
        text->ProcessTextQueue(-1);
    }

    // A paragraph wrapped at 380 pixels.
    text->SetCurrentFont(qvtest::kBakedFonts[0].Texture, 24);
    const char* paragraph = "The cabinet meets at dawn. Ministers argue over the budget, the polls slide, "
                            "and the opposition smells blood. Every choice costs someone something.";
    const float bottom = text->AddWrappedString(paragraph, 560, 200, 380, kInk, -1);
    text->ProcessTextQueue(-1);

    const std::string shot = SaveScreenshot("twod_scene.png");
    std::printf("scene saved to %s\n", shot.c_str());

    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(qvtest::IsColour(At(40 + 50 * i, 40), kCells[i])) << "cell " << i;
    EXPECT_TRUE(qvtest::IsColour(At(600, 90), kRed));
    EXPECT_TRUE(qvtest::IsColour(At(600, 150), kGreen));
    EXPECT_TRUE(qvtest::IsColour(At(565, 120), kBackground)); // inside the unrotated box only
    EXPECT_TRUE(qvtest::IsColour(At(715, 120), kBackground)); // cut off by the clip
    EXPECT_TRUE(qvtest::IsColour(At(737, 120), kRed));
    EXPECT_TRUE(qvtest::IsColour(At(780, 120), kGreen));
    EXPECT_TRUE(qvtest::IsColour(At(780, 105), kBackground)); // above the clip's top

    // Every glyph of every line shows ink inside its quad: é, €, £ and % included.
    for (int f = 0; f < 4; ++f)
    {
        ASSERT_EQ(glyphs[f].size(), 12u) << qvtest::kBakedFonts[f].Texture; // spaces queue nothing
        for (size_t g = 0; g < glyphs[f].size(); ++g)
            EXPECT_GT(Lit(glyphs[f][g]), 4) << qvtest::kBakedFonts[f].Texture << " glyph " << g;
    }

    // The paragraph took several 24-pixel lines, each with ink, and nothing right of its width.
    const int lines = static_cast<int>((bottom - 200) / 24);
    EXPECT_GE(lines, 4);
    for (int l = 0; l < lines; ++l)
        EXPECT_GT(Lit(RECT{560, 200 + 24 * l, 940, 224 + 24 * l}), 50) << "line " << l;
    EXPECT_EQ(Lit(RECT{945, 200, 1024, static_cast<int>(bottom)}), 0);

    // The game's own screenshot of the same frame, a JPEG written by the next Flip.
    const std::string jpeg = std::string(QV_BINARY_DIR) + "/twod_scene.jpg";
    std::remove(jpeg.c_str());
    GEngine* engine = GEngine::GetEngine();
    engine->EndRender();
    engine->SaveScreenshot(jpeg.c_str(), GEngine::IMAGE_JPEG);
    engine->Flip();
    const std::string written = qvtest::ReadFile(jpeg);
    ASSERT_GT(written.size(), 2u);
    EXPECT_EQ(written.substr(0, 2), "\xFF\xD8"); // a JPEG's start-of-image marker
}
} // namespace
