// Text drawn in every baked font at the sizes the game uses shows nothing but its own glyphs:
// no speck of a neighbouring atlas cell after a glyph, beside it or between the lines. Every
// glyph's box is its picture in the atlas, placed where the queue put its quad and scaled
// like it; any lit pixel outside all boxes is a speck. The screen is saved as "text_draw.png"
// in the build folder for a person to look at.
#include "LibTextEngine.h"

#include "QV2DFixture.h"
#include "QVFontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr unsigned long kInk = 0xFFFFFFFF; // white on the fixture's dark ground: faint specks show
constexpr int kLeft = 10, kRight = 1010;   // where the lines run
// The ground's colour may differ this much: linear filtering adds a little of a glyph's own
// edge round its box, and anything brighter outside is ink that does not belong there.
constexpr int kSlack = 6;
// A glyph's own ink may spread this far past its scaled picture by filtering and rounding.
constexpr int kSpread = 2;

// A font at a size: the four the game draws with (their draw sizes), and one smaller and one
// larger, where filtering reaches furthest past a cell's edge.
struct Sample
{
    const char* Font;
    float Size;
};
constexpr Sample kSamples[] = {
    {"Open Sans Semibold_24.dds", 22},  {"Open Sans ExtraBold_36.dds", 36}, {"Open Sans Bold_24.dds", 24},
    {"Open Sans ExtraBold_32.dds", 32}, {"Open Sans Semibold_24.dds", 15},  {"Open Sans Bold_24.dds", 28},
};

// Every cell of the atlas drawn by the byte that shows it, in cell order so that atlas
// neighbours follow each other, after a few of the game's words.
std::string AllGlyphs()
{
    std::string text = "Options Website Political Compass Mods Quit ";
    for (int g = 0; g < qvtest::kBakedRows * qvtest::kBakedColumns; ++g)
        for (int c = 33; c < 256; ++c)
            if (c != LibTextEngine::kTypographicApostrophe &&
                LibTextEngine::BitmapIDFromChar(static_cast<char>(c)) == g)
            {
                text += static_cast<char>(c);
                break;
            }
    return text;
}

struct Box
{
    int Left, Top, Right, Bottom; // pixels, right and bottom excluded
};

class TextDrawTest : public qvtest::Display2DTest
{
protected:
    // The box on screen of each glyph of a queued line, from the glyph's picture in the atlas.
    // The cell pitch comes from the atlas's width, so an atlas packed without gutters reads too.
    void AddBoxes(const std::string& line, const qvtest::FontAtlas& atlas, int cell, float size,
                  const LibFont& font, int firstQuad)
    {
        const int pitch = static_cast<int>(atlas.Width) / qvtest::kBakedColumns;
        const int gutter = (pitch - cell) / 2;
        const float s = size / font.NativeSize;
        const LibTextEngine& text = *GetTextEngine();
        int quad = firstQuad;
        for (char ch : line)
        {
            if (ch == ' ') continue;
            const int g = LibTextEngine::BitmapIDFromChar(ch);
            const _D3DTLVERTEX& v = text.Queue[text.QueueStart + 4 * quad++];
            if (g >= qvtest::kBakedRows * qvtest::kBakedColumns) continue; // no picture
            const int x0 = (g % qvtest::kBakedColumns) * pitch + gutter;
            const int y0 = (g / qvtest::kBakedColumns) * pitch + gutter;
            int left = cell, top = cell, right = -1, bottom = -1;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    if (atlas.At(x0 + x, y0 + y) > 0)
                    {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            if (right < 0) continue; // an empty cell draws nothing
            // The quad's corner sits half a pixel up and left of the pixel grid.
            const float qx = v.sx + 0.5f, qy = v.sy + 0.5f;
            Boxes.push_back({static_cast<int>(std::floor(qx + left * s)) - kSpread,
                             static_cast<int>(std::floor(qy + top * s)) - kSpread,
                             static_cast<int>(std::ceil(qx + (right + 1) * s)) + kSpread,
                             static_cast<int>(std::ceil(qy + (bottom + 1) * s)) + kSpread});
        }
    }

    std::vector<Box> Boxes;
};

TEST_F(TextDrawTest, GlyphsShowNoSpecksOfTheirAtlasNeighbours)
{
    LibTextEngine* text = GetTextEngine();
    const std::string glyphs = AllGlyphs();
    float y = 4;
    for (const Sample& sample : kSamples)
    {
        const qvtest::BakedFont* baked = nullptr;
        for (const qvtest::BakedFont& f : qvtest::kBakedFonts)
            if (std::string(f.Texture) == sample.Font) baked = &f;
        ASSERT_NE(baked, nullptr) << sample.Font;
        qvtest::FontAtlas atlas;
        ASSERT_TRUE(qvtest::ReadFontAtlas(std::string("data/bitmaps/") + sample.Font, atlas)) << sample.Font;

        text->SetCurrentFont(sample.Font, sample.Size);
        ASSERT_STREQ(text->PCurrentFont->Name, sample.Font);
        // Lines as long as fit, each queued and boxed, drawn at the size of this sample.
        size_t from = 0;
        while (from < glyphs.size())
        {
            size_t to = from + 1;
            while (to < glyphs.size() &&
                   text->GetStringLength(glyphs.substr(from, to + 1 - from).c_str()) < kRight - kLeft)
                ++to;
            const std::string line = glyphs.substr(from, to - from);
            const int first = text->QueueCount / 4;
            text->AddQueueString(line, kLeft, y, kInk, 0, LibTextEngine::LEFT);
            AddBoxes(line, atlas, baked->Cell, sample.Size, *text->PCurrentFont, first);
            y += text->LineHeight();
            from = to;
        }
        text->ProcessTextQueue(-1);
        y += 2;
    }
    ASSERT_LT(y, kHeight) << "the samples no longer fit the screen";
    SaveScreenshot("text_draw.png");

    // Every lit pixel lies inside some glyph's box.
    std::vector<bool> inside(static_cast<size_t>(kWidth) * kHeight, false);
    for (const Box& b : Boxes)
        for (int py = std::max(b.Top, 0); py < std::min(b.Bottom, kHeight); ++py)
            for (int px = std::max(b.Left, 0); px < std::min(b.Right, kWidth); ++px)
                inside[static_cast<size_t>(py) * kWidth + px] = true;
    const std::vector<uint32_t> screen = ReadScreen();
    int specks = 0;
    std::string where;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px)
        {
            const uint32_t p = screen[static_cast<size_t>(py) * kWidth + px];
            const qvtest::Pixel pixel{static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                                      static_cast<uint8_t>(p >> 16), 255};
            if (inside[static_cast<size_t>(py) * kWidth + px] || qvtest::IsColour(pixel, kBackground, kSlack))
                continue;
            if (++specks <= 8) where += " (" + std::to_string(px) + ", " + std::to_string(py) + ")";
        }
    EXPECT_EQ(specks, 0) << "lit pixels outside every glyph's box, the first at" << where;
    EXPECT_GT(Boxes.size(), 600u); // every sample drew its glyphs
}

TEST_F(TextDrawTest, AParagraphPastTwoThousandAndFortySevenCharactersFillsTheBoxItsMeasureGaveCut)
{
    // A mod's event description of about 2600 characters, drawn where a window sized by the
    // wrapped height would draw it: the box is full to its last line, and nothing falls below.
    std::string paragraph;
    for (int n = 1; paragraph.size() < 2600; ++n)
        paragraph += "Sentence " + std::to_string(n) + " of a description far longer than any of ours. ";
    LibTextEngine* text = GetTextEngine();
    text->SetCurrentFont("Open Sans Semibold_24.dds", 15);
    const float top = 10, width = kRight - kLeft;
    const float height = text->GetWrappedHeight(paragraph.c_str(), width);
    const float line = text->LineHeight();
    EXPECT_GT(height, 10 * line);
    ASSERT_LT(top + height, kHeight) << "the block fits the screen";
    EXPECT_FLOAT_EQ(text->AddWrappedString(paragraph, kLeft, top, width, kInk, -1), top + height);
    text->ProcessTextQueue(-1);
    SaveScreenshot("text_long_paragraph.png");

    const std::vector<uint32_t> screen = ReadScreen();
    // Whether a row from `from` to `to` (excluded) holds ink: the ground's red is 0x10, the ink's 0xFF.
    auto ink = [&](int from, int to)
    {
        for (int py = std::max(from, 0); py < std::min(to, static_cast<int>(kHeight)); ++py)
            for (int px = kLeft; px < kRight; ++px)
                if ((screen[static_cast<size_t>(py) * kWidth + px] & 0xFF) > 0x80) return true;
        return false;
    };
    const int last = static_cast<int>(top + height - line);
    EXPECT_TRUE(ink(last, last + static_cast<int>(line))) << "the last line is drawn";
    EXPECT_FALSE(ink(static_cast<int>(top + height) + 4, kHeight)) << "and nothing under it";
}
} // namespace
