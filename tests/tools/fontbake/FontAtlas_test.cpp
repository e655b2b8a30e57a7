// The baked font atlases: every glyph cell sits in a transparent gutter, so filtering at a cell's
// edge never reads a neighbour's ink, and the glyphs' pictures and widths are all there. Checked
// on the four atlases the build bakes and on one whose cells are no larger than its glyphs.
#include "LibGlyphMap.h"
#include "QV2DFixture.h"
#include "QVFontAtlas.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Checks the layout of an atlas of rows x columns cells: its size, a gutter with no coverage
// at all round every cell, and a picture in the cells of a few letters of every kind. Counts
// the texels with coverage on the outer ring of their cell into `rim`.
void CheckAtlas(const std::string& dds, const std::string& widths, int cell, int rows, int columns, int& rim)
{
    rim = 0;
    qvtest::FontAtlas atlas;
    ASSERT_TRUE(qvtest::ReadFontAtlas(dds, atlas)) << dds;
    const int gutter = LibGlyphMap::kCellGutter, pitch = cell + 2 * gutter;
    ASSERT_EQ(atlas.Width, static_cast<unsigned int>(columns * pitch));
    ASSERT_EQ(atlas.Height, static_cast<unsigned int>(rows * pitch));

    int inked = 0;
    for (int y = 0; y < static_cast<int>(atlas.Height); ++y)
        for (int x = 0; x < static_cast<int>(atlas.Width); ++x)
        {
            const int cx = x % pitch, cy = y % pitch;
            const bool inCell = cx >= gutter && cx < gutter + cell && cy >= gutter && cy < gutter + cell;
            if (!inCell)
            {
                ASSERT_EQ(atlas.At(x, y), 0) << "gutter texel (" << x << ", " << y << ")";
            }
            const bool onRim =
                cx == gutter || cx == gutter + cell - 1 || cy == gutter || cy == gutter + cell - 1;
            inked += atlas.At(x, y) > 0;
            rim += inCell && onRim && atlas.At(x, y) > 0;
        }
    EXPECT_GT(inked, 0);

    // Letters with descenders, wide ones, accents above capitals and the moved cells.
    for (unsigned char c : std::string("AgjW%\xC9\xE9\x80\xA3\x8C"))
    {
        const int g = LibGlyphMap::GlyphFromByte(c);
        if (g >= rows * columns) continue;
        const int x0 = (g % columns) * pitch + gutter, y0 = (g / columns) * pitch + gutter;
        int coverage = 0;
        for (int y = y0; y < y0 + cell; ++y)
            for (int x = x0; x < x0 + cell; ++x)
                coverage += atlas.At(x, y);
        EXPECT_GT(coverage, 0) << "no picture for byte " << int(c) << " in cell " << g;
    }
    EXPECT_EQ(qvtest::ReadFile(widths).size(), 1024u) << widths;
}

TEST(FontAtlas, TheBakedFontsKeepTheirGuttersClear)
{
    for (const qvtest::BakedFont& font : qvtest::kBakedFonts)
    {
        SCOPED_TRACE(font.Texture);
        const std::string data = std::string(QV_BINARY_DIR) + "/res/data/";
        int rim = 0;
        CheckAtlas(data + "bitmaps/" + font.Texture, data + "fonts/" + font.Texture + ".dat", font.Cell,
                   qvtest::kBakedRows, qvtest::kBakedColumns, rim);
    }
}

// Cells as small as the text size: tall and wide glyphs reach past them and are cut at the
// cell, not spilled into the gutter.
TEST(FontAtlas, GlyphsWiderThanTheirCellAreCutAtItsEdge)
{
    qvtest::TempDir out;
    const std::string dds = out / "tight.dds", widths = out / "tight.dat";
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + QV_FONTBAKE + "\" \"" +
                                QV_FONT_DIR + "/OpenSans-ExtraBold.ttf\" 20 20 14 10 \"" + dds + "\" \"" +
                                widths + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int rim = 0;
    CheckAtlas(dds, widths, 20, 14, 10, rim);
    EXPECT_GT(rim, 0) << "no glyph reached the edge of its cell: the case shows nothing";
}
} // namespace
