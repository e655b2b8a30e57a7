// One bitmap font: the glyph grid of its texture, the advance of every glyph and its kerning pairs.
#pragma once

#include "CLoadedTexture.h"

#include <vector>

class LibFont
{
public:
    static constexpr int kGlyphs = 256;
    static constexpr int kNameLength = 64;

    struct KerningPair
    {
        int Second;   // glyph that follows
        float Amount; // pixels at the native size
    };

    // Adds the built-in kerning; the text engine's glyph table must already be built.
    LibFont();
    virtual ~LibFont() = default;

    // Reads the width file (and its ".txt" source when there is one), asks the device for the
    // texture's size and lays the glyph grid over it. False when no widths could be read.
    bool Initialise(char const* widthFile, char const* textureName, int nativeSize, int cellPixels, int rows,
                    int columns);
    float GetKerning(int first, int second) const;
    void AddKerning(char first, char second, float amount);

    float U[kGlyphs][4] =
        {}; // per glyph, corners in strip order (top-left, top-right, bottom-left, bottom-right)
    float V[kGlyphs][4] = {};
    int Advances[kGlyphs] = {};  // pixels at the native size
    char Name[kNameLength] = {}; // the texture's name, which is also the font's
    int LetterSpacing = 0;       // added to every advance
    int LineGap = 0;             // added to every line height
    int NativeSize = 0;          // text size drawn one texel to one pixel
    int CellPixels = 0;          // side of one glyph cell, in texels
    SmartTexture Texture;
    std::vector<KerningPair> Kerning[kGlyphs]; // per first glyph
    int Rows = 0;
    int Columns = 0;

    // Lays the rows x columns grid over a texture of that size; glyphs beyond it keep 0. A
    // texture of exactly rows x columns guttered cells (LibGlyphMap::kCellGutter) is read as
    // the baker lays it out, any other as cells packed edge to edge from the top left.
    void SetGrid(unsigned int textureWidth, unsigned int textureHeight);
};
