// The debugging panel of the frame's textures: a half-dark panel with the names in columns of
// 20-pixel lines, a new column 200 pixels to the right once a name would reach the bottom.
#include "TextureHistory.h"

#include "QV2DFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
class TextureHistoryTest : public qvtest::Display2DTest
{
protected:
    void TearDown() override
    {
        GetTextureHistory().Reset();
        Display2DTest::TearDown();
    }

    // Pixels inside the rectangle that are brighter than the darkened background, read from
    // one copy of the screen.
    int Lit(const std::vector<uint32_t>& screen, RECT r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                const uint32_t p = screen[static_cast<size_t>(y) * kWidth + x];
                if ((p & 0xFF) > 0x60 && ((p >> 8) & 0xFF) > 0x60 && ((p >> 16) & 0xFF) > 0x60) ++n;
            }
        return n;
    }
};

TEST_F(TextureHistoryTest, ListsTheNamesInColumnsOverAHalfDarkPanel)
{
    TextureHistory& history = GetTextureHistory();
    history.AddTexture(nullptr);
    EXPECT_EQ(history.Names, std::vector<std::string>{"null"});

    // On a 768-pixel window a column holds the names at y 42 to 742: 36 of them.
    for (int i = 1; i < 40; ++i)
        history.AddTexture(nullptr);
    GetTextEngine()->SetCurrentFont(qvtest::kBakedFonts[0].Texture, 24);
    history.Draw();
    SaveScreenshot("texture_history.png");
    const std::vector<uint32_t> screen = ReadScreen();

    EXPECT_GT(Lit(screen, RECT{52, 42, 252, 62}), 20);    // the first name
    EXPECT_GT(Lit(screen, RECT{52, 742, 252, 766}), 20);  // the 36th, the last of the first column
    EXPECT_GT(Lit(screen, RECT{252, 42, 452, 62}), 20);   // the 37th opens the second column
    EXPECT_GT(Lit(screen, RECT{252, 102, 452, 122}), 20); // the 40th
    EXPECT_EQ(Lit(screen, RECT{252, 124, 452, 700}), 0);  // nothing below it
    EXPECT_EQ(Lit(screen, RECT{453, 40, 990, 700}), 0);   // and no third column

    // Inside the panel the background shows at half brightness; outside it is untouched.
    const qvtest::Pixel inside = At(600, 400);
    EXPECT_LT(inside.b, 0x30);
    EXPECT_GT(inside.b, 0x10);
    EXPECT_TRUE(qvtest::IsColour(At(10, 10), kBackground));

    history.Reset();
    EXPECT_TRUE(history.Names.empty());
}
} // namespace
