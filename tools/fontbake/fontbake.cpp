// Bakes one bitmap font for the text engine from a TrueType file: a DDS texture of glyph cells and its width
// file.
//
// Usage: fontbake <font.ttf> <size> <cell> <rows> <columns> <texture.dds> <widths.dat>
//
// The texture is uncompressed BGRA: white glyphs whose alpha is the coverage, one glyph per
// cell of cell x cell texels, cells numbered along each row from the top left. Every cell is
// ringed by a transparent gutter of LibGlyphMap::kCellGutter texels, so the texture is
// columns x (cell + 2 gutters) wide and rows x (cell + 2 gutters) tall, and filtering at a
// cell's edge never picks up a neighbour's ink. Cell g shows the byte the text engine sends
// to g (LibGlyphMap.h). The width file holds 256 little-endian 32-bit advances in pixels at
// the native size, one per cell.
#include "ImageWriter.h"
#include "LibGlyphMap.h"

#include <stb_truetype.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int kGlyphCount = 256; // entries of the width file

// Unicode of the Windows-1252 bytes 0x80-0x9F; 0 where the code page has no character.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int UnicodeOf(int code)
{
    if (code >= 0x80 && code < 0xA0) return kCp1252High[code - 0x80];
    return code;
}

// The byte whose picture cell g holds, or -1 for an empty cell.
int ByteOfCell(int g)
{
    for (const LibGlyphMap::Exception& e : LibGlyphMap::kExceptions)
        if (e.Glyph == g) return e.Code;
    if (g == LibGlyphMap::kPercentGlyph) return '%';
    int code = g + LibGlyphMap::kFirstPrintable;
    return code <= 255 ? code : -1;
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 8)
    {
        std::fprintf(stderr, "usage: %s font.ttf size cell rows columns texture.dds widths.dat\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const int cell = std::atoi(argv[3]);
    const int rows = std::atoi(argv[4]);
    const int columns = std::atoi(argv[5]);
    if (size <= 0 || cell < size || rows <= 0 || columns <= 0)
    {
        std::fprintf(stderr, "fontbake: bad size, cell or grid\n");
        return 2;
    }

    std::ifstream in(argv[1], std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    {
        std::fprintf(stderr, "fontbake: cannot read font %s\n", argv[1]);
        return 1;
    }

    // A line of text is `size` pixels tall: ascent to descent fills it, and the baseline
    // sits at the ascent below the top of the cell.
    const float scale = stbtt_ScaleForPixelHeight(&font, static_cast<float>(size));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    const int baseline = static_cast<int>(std::lround(ascent * scale));

    const int pitch = cell + 2 * LibGlyphMap::kCellGutter; // texels from one cell's start to the next
    const int width = columns * pitch;
    const int height = rows * pitch;
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * height, 0);
    int32_t advances[kGlyphCount] = {};

    for (int g = 0; g < kGlyphCount; ++g)
    {
        int code = ByteOfCell(g);
        int cp = code < 0 ? 0 : UnicodeOf(code);
        if (cp == 0 || !stbtt_FindGlyphIndex(&font, cp)) continue;
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&font, cp, &advance, &lsb);
        advances[g] = static_cast<int32_t>(std::lround(advance * scale));
        if (g >= rows * columns) continue; // beyond the grid: a width but no picture

        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&font, cp, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) continue;
        std::vector<uint8_t> glyph(static_cast<size_t>(w) * h);
        stbtt_MakeCodepointBitmap(&font, glyph.data(), w, h, w, scale, scale, cp);

        // Glyphs that reach left of the pen are shifted right so they stay inside their cell;
        // ink beyond the cell is cut, so the gutter stays clear.
        int left = x0 < 0 ? 0 : x0;
        int top = baseline + y0;
        int cellX = (g % columns) * pitch + LibGlyphMap::kCellGutter;
        int cellY = (g / columns) * pitch + LibGlyphMap::kCellGutter;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                int cx = left + x, cy = top + y;
                if (cx < 0 || cy < 0 || cx >= cell || cy >= cell) continue;
                alpha[static_cast<size_t>(cellY + cy) * width + cellX + cx] =
                    glyph[static_cast<size_t>(y) * w + x];
            }
    }

    qvimg::Pixels texture(width, height);
    for (size_t i = 0; i < alpha.size(); ++i)
    {
        texture.Rgba[4 * i] = texture.Rgba[4 * i + 1] = texture.Rgba[4 * i + 2] = 255;
        texture.Rgba[4 * i + 3] = alpha[i];
    }
    std::vector<uint8_t> widths;
    for (int32_t a : advances)
        Put32(widths, static_cast<uint32_t>(a));

    if (!qvimg::WriteDds(argv[6], texture, qvimg::DdsFormat::BGRA, false) ||
        !qvimg::WriteFile(argv[7], widths))
    {
        std::fprintf(stderr, "fontbake: cannot write %s or %s\n", argv[6], argv[7]);
        return 1;
    }
    return 0;
}
