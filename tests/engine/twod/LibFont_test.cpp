// Loading a font's widths: the 1024-byte width file, its ".txt" source that replaces and
// rewrites it, and the refusals of a missing or short file; where the glyph grid samples the
// font texture, with and without gutters round its cells.
#include "LibFont.h"

#include "LibGlyphMap.h"
#include "LibTextEngine.h"
#include "QVInFolder.h"
#include "QVLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace
{
// Runs in a scratch working folder holding "data/fonts", as the resource folder would.
class FontFileTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
    }

    static std::string Widths(int count, int32_t value)
    {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            for (int b = 0; b < 4; ++b)
                bytes += static_cast<char>((value >> (8 * b)) & 0xFF);
        return bytes;
    }

    LibFont* Add(const char* name)
    {
        return Engine.AddFont((std::string("data/fonts/") + name + ".dat").c_str(), name, 24, 30, 23, 10);
    }

    qvtest::InFolder Folder{Work.Path()};
    LibTextEngine Engine;
};

TEST_F(FontFileTest, ReadsTheWidthFileAndAddsBuiltInKerning)
{
    ASSERT_TRUE(qvtest::WriteFile("data/fonts/plain.dds.dat", Widths(256, 13)));
    LibFont* font = Add("plain.dds");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Advances[0], 13);
    EXPECT_EQ(font->Advances[255], 13);
    EXPECT_STREQ(font->Name, "plain.dds");
    EXPECT_FLOAT_EQ(
        font->GetKerning(LibTextEngine::BitmapIDFromChar('f'), LibTextEngine::BitmapIDFromChar('f')), -2);
    EXPECT_FLOAT_EQ(
        font->GetKerning(LibTextEngine::BitmapIDFromChar('o'), LibTextEngine::BitmapIDFromChar('w')), -1);
    EXPECT_FLOAT_EQ(
        font->GetKerning(LibTextEngine::BitmapIDFromChar('w'), LibTextEngine::BitmapIDFromChar('o')), 0);
    EXPECT_EQ(Engine.Fonts.size(), 1u);
}

TEST_F(FontFileTest, RefusesMissingAndShortWidthFiles)
{
    EXPECT_EQ(Add("missing.dds"), nullptr);
    EXPECT_NE(DebugLog().find("Error locating font width data"), std::string::npos);

    ASSERT_TRUE(qvtest::WriteFile("data/fonts/short.dds.dat", Widths(25, 9)));
    EXPECT_EQ(Add("short.dds"), nullptr);
    EXPECT_NE(ErrorLog().find("Font file incorrect size expected 256, got: 25"), std::string::npos);
    EXPECT_TRUE(Engine.Fonts.empty());
}

TEST_F(FontFileTest, SourceFileReplacesAndRewritesTheWidths)
{
    std::string source;
    for (int g = 0; g < 256; ++g)
        source += "g " + std::to_string(g % 20) + ",ignored\n";
    ASSERT_TRUE(qvtest::WriteFile("data/fonts/edited.dds.txt", source));
    ASSERT_TRUE(qvtest::WriteFile("data/fonts/edited.dds.dat", Widths(10, 1))); // short, but the source wins
    LibFont* font = Add("edited.dds");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Advances[7], 7);
    EXPECT_EQ(font->Advances[39], 19);
    const std::string rewritten = qvtest::ReadFile("data/fonts/edited.dds.dat");
    ASSERT_EQ(rewritten.size(), 1024u);
    EXPECT_EQ(rewritten.substr(4 * 21, 4), Widths(1, 1));
}
} // namespace

namespace
{
// Where each glyph's quad samples the font texture. Linear filtering at a point p weighs the
// texels whose centres lie within one texel of it, so the texels a quad can ever read run from
// floor(low edge - 0.5) to ceil(high edge - 0.5): those must all be the cell's own or its
// gutter's, never a neighbour's ink (a weight of a thousandth of a texel is the floats' noise). At the native
// size, pixel i of the quad samples the nearest texel, which must be texel i of the cell: glyphs stay as
// crisp as they were baked.
TEST(FontGrid, EveryGlyphSamplesOnlyItsOwnCell)
{
    struct Case
    {
        const char* layout;
        unsigned int width, height; // of the texture
        int pitch;                  // texels from one cell to the next
        int inkStart;               // first texel of cell 0's picture
    };
    constexpr int kCell = 30, kRows = 23, kColumns = 10, kGutter = LibGlyphMap::kCellGutter;
    constexpr int kPitch = kCell + 2 * kGutter;
    constexpr float kNoise = 1e-3f;
    const Case cases[] = {
        {"guttered, as baked", kColumns * kPitch, kRows * kPitch, kPitch, kGutter},
        {"packed edge to edge", kColumns * kCell, kRows * kCell, kCell, 0},
        {"packed in a larger texture", 512, 1024, kCell, 0},
        {"guttered width, packed height", kColumns * kPitch, kRows * kCell, kCell, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        LibFont font;
        font.CellPixels = kCell;
        font.Rows = kRows;
        font.Columns = kColumns;
        font.SetGrid(c.width, c.height);
        for (int g = 0; g < kRows * kColumns; ++g)
        {
            const int boxes[2] = {(g % kColumns) * c.pitch, (g / kColumns) * c.pitch};
            const float lows[2] = {font.U[g][0] * c.width, font.V[g][0] * c.height};
            const float highs[2] = {font.U[g][3] * c.width, font.V[g][3] * c.height};
            for (int axis = 0; axis < 2; ++axis)
            {
                const int first = static_cast<int>(std::floor(lows[axis] - 0.5f + kNoise));
                const int last = static_cast<int>(std::ceil(highs[axis] - 0.5f - kNoise));
                ASSERT_GE(first, boxes[axis]) << "glyph " << g << " axis " << axis;
                ASSERT_LT(last, boxes[axis] + c.pitch) << "glyph " << g << " axis " << axis;
                for (int i = 0; i < kCell; ++i)
                {
                    const float at = lows[axis] + (i + 0.5f) * (highs[axis] - lows[axis]) / kCell;
                    ASSERT_EQ(static_cast<int>(std::floor(at)), boxes[axis] + c.inkStart + i)
                        << "glyph " << g << " axis " << axis << " pixel " << i;
                }
            }
        }
        // The strip order of the corners: top-left, top-right, bottom-left, bottom-right.
        EXPECT_EQ(font.U[7][0], font.U[7][2]);
        EXPECT_EQ(font.U[7][1], font.U[7][3]);
        EXPECT_EQ(font.V[7][0], font.V[7][1]);
        EXPECT_EQ(font.V[7][2], font.V[7][3]);
    }
}
} // namespace
