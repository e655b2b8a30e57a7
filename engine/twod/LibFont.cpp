// One bitmap font: the glyph grid of its texture, the advance of every glyph and its kerning pairs.
#include "LibFont.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "LibGlyphMap.h"
#include "PlatformUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kSourceLineLength = 32; // characters read of each line of a width source file
constexpr int kSourceSkip = 2;        // each line starts with the glyph's two-character label
// An advance beyond this (pixels at the native size) is broken data; clamping it keeps every
// measurement of a text far inside the range of an int.
constexpr int kMaxAdvance = 1024;

// Pairs that look too loose in the game's fonts, tightened by default.
struct BuiltInKerning
{
    char First, Second;
    float Amount;
};
constexpr BuiltInKerning kBuiltInKerning[] = {
    {'f', 'o', -1}, {'f', 'e', -1}, {'f', 'a', -1}, {'f', 'f', -2}, {'f', 'u', -1}, {'o', 'w', -1},
};
} // namespace

LibFont::LibFont()
{
    for (const BuiltInKerning& k : kBuiltInKerning)
        AddKerning(k.First, k.Second, k.Amount);
}

bool LibFont::Initialise(char const* widthFile, char const* textureName, int nativeSize, int cellPixels,
                         int rows, int columns)
{
    NativeSize = nativeSize;
    CellPixels = cellPixels;
    std::snprintf(Name, sizeof Name, "%s", textureName ? textureName : "");
    Rows = rows;
    Columns = columns;

    bool ok = false;
    if (FILE* f = PlatformUtils::OpenFile(widthFile ? widthFile : "", "rb"))
    {
        int32_t values[kGlyphs] = {};
        size_t count = std::fread(values, sizeof(int32_t), kGlyphs, f);
        std::fclose(f);
        if (count < static_cast<size_t>(kGlyphs))
            GetDebug()->Error("Font file incorrect size expected 256, got: %d", static_cast<int>(count));
        else
        {
            for (int g = 0; g < kGlyphs; ++g)
                Advances[g] = values[g];
            ok = true;
        }
    }
    else
        GetDebug()->DebugOut("Error locating font width data");

    // A hand-edited source of the widths wins, and the width file is rewritten from it.
    std::string source = std::string("data/fonts/") + Name + ".txt";
    if (GFile::FileExists(source))
    {
        GBufferedFile lines;
        lines.Load(source.c_str());
        for (int g = 0; g < kGlyphs && !lines.BEOF; ++g)
        {
            char line[kSourceLineLength] = {};
            lines.FGets(line, sizeof line);
            CSV row;
            row.Initialise(std::strlen(line) > kSourceSkip ? line + kSourceSkip : "", ',');
            Advances[g] = row.GetNextInt();
        }
        if (FILE* f = PlatformUtils::OpenFile(widthFile ? widthFile : "", "wb"))
        {
            int32_t values[kGlyphs];
            for (int g = 0; g < kGlyphs; ++g)
                values[g] = Advances[g];
            std::fwrite(values, sizeof(int32_t), kGlyphs, f);
            std::fclose(f);
        }
        ok = true;
    }

    bool clamped = false;
    for (int& advance : Advances)
        if (advance < 0 || advance > kMaxAdvance)
        {
            advance = std::clamp(advance, 0, kMaxAdvance);
            clamped = true;
        }
    if (clamped) GetDebug()->DebugOut("Font widths out of range were clamped");

    // Without a texture the font still measures text; its glyphs draw from texel (0, 0).
    if (GEngine::ITexture* texture = GEngine::GetEngine()->GetTexture(Name))
    {
        SetGrid(texture->Width, texture->Height);
        texture->Release();
    }
    Texture.SetTexture(std::string(Name));
    return ok;
}

void LibFont::SetGrid(unsigned int textureWidth, unsigned int textureHeight)
{
    if (textureWidth == 0 || textureHeight == 0) return;
    // The baker rings every cell with a transparent gutter: a texture of exactly rows x columns
    // cells of that pitch is one of its. Any other size holds cells packed edge to edge (fonts
    // baked without a gutter, as mods may ship them).
    const int gutter = LibGlyphMap::kCellGutter;
    const long pitch = CellPixels + 2L * gutter;
    const bool guttered = static_cast<long>(textureWidth) == Columns * pitch &&
                          static_cast<long>(textureHeight) == Rows * pitch;
    // With a gutter the coordinates frame the cell exactly, so the native size maps texel to
    // pixel and filtering past the edge reads only the gutter. Packed cells have no such
    // margin: their coordinates stay half a texel inside, so filtering reads only the cell's
    // own texels (point sampling at the native size still picks every texel once).
    const float step = guttered ? static_cast<float>(pitch) : static_cast<float>(CellPixels);
    const float start = guttered ? static_cast<float>(gutter) : 0.5f;
    const float span = guttered ? static_cast<float>(CellPixels) : CellPixels - 1.0f;
    const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
        {
            int g = r * Columns + c;
            if (g >= kGlyphs) return;
            const float u0 = (c * step + start) / w, u1 = (c * step + start + span) / w;
            const float v0 = (r * step + start) / h, v1 = (r * step + start + span) / h;
            U[g][0] = u0, U[g][1] = u1, U[g][2] = u0, U[g][3] = u1;
            V[g][0] = v0, V[g][1] = v0, V[g][2] = v1, V[g][3] = v1;
        }
}

float LibFont::GetKerning(int first, int second) const
{
    if (first < 0 || first >= kGlyphs) return 0;
    for (const KerningPair& pair : Kerning[first])
        if (pair.Second == second) return pair.Amount;
    return 0;
}

void LibFont::AddKerning(char first, char second, float amount)
{
    int a = LibGlyphMap::TableGlyph(static_cast<unsigned char>(first));
    int b = LibGlyphMap::TableGlyph(static_cast<unsigned char>(second));
    Kerning[a].push_back({b, amount});
}
