// Glyph outlines for the art generator: Font Awesome pictograms chosen by name and Open Sans
// text, both as paths for the rasteriser.
#pragma once

#include "Raster.h"

#include <stb_truetype.h>

#include <map>
#include <string>
#include <vector>

// A TrueType font held in memory.
class TextFont
{
public:
    void Load(const std::string& file);
    bool Loaded() const { return !Bytes.empty(); }
    // The outline of one code point in font units scaled by `scale`, y down, origin at the pen.
    qvimg::Path Outline(int codepoint, float scale) const;
    // A line of text with its baseline at `y`, starting at `x`, `pixelHeight` from ascent to
    // descent. Code points are Latin-1 bytes.
    qvimg::Path Text(const std::string& text, float x, float y, float pixelHeight) const;
    float TextWidth(const std::string& text, float pixelHeight) const;
    // Text centred on `cx`, shrunk until it fits `maxWidth`.
    qvimg::Path CentredText(const std::string& text, float cx, float y, float pixelHeight,
                            float maxWidth) const;

    std::vector<unsigned char> Bytes;
    stbtt_fontinfo Info{};
};

// Font Awesome glyphs by their names in the package's own list.
class GlyphSet
{
public:
    void Load(const std::string& ttf, const std::string& nameList);
    bool Has(const std::string& name) const { return Codes.count(name) != 0; }
    // The glyph fitted into a box of `size` (its longer side) centred on (cx, cy). An unknown
    // name throws ArtError naming `whoAsked`.
    qvimg::Path Glyph(const std::string& name, float cx, float cy, float size,
                      const std::string& whoAsked) const;

    TextFont Font;
    std::map<std::string, int> Codes; // "university" -> 0xf19c
};
