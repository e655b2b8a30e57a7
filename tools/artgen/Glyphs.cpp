// Glyph outlines for the art generator: Font Awesome pictograms chosen by name and Open Sans
// text, both as paths for the rasteriser.
#include "Glyphs.h"

#include "ArtContext.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

// Turns characters of a TrueType font into qvimg paths by way of stb_truetype. Load has to succeed
// before the drawing methods are called: Info keeps a pointer into Bytes, so Bytes must not change
// or move while Info is in use. Outline makes the path of one character, Text strings such paths
// along a baseline, and CentredText measures with TextWidth before it calls Text. GlyphSet puts a
// name table in front of a TextFont and sizes a pictogram by its real bounds instead of by font
// metrics.
void TextFont::Load(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The empty test comes first, so stb_truetype is not handed an empty buffer; a file that
    // failed to open ends here too.
    if (Bytes.empty() || !stbtt_InitFont(&Info, Bytes.data(), stbtt_GetFontOffsetForIndex(Bytes.data(), 0)))
        throw ArtError("cannot read the font " + file);
}

qvimg::Path TextFont::Outline(int codepoint, float scale) const
{
    stbtt_vertex* v = nullptr;
    const int count = stbtt_GetCodepointShape(&Info, codepoint, &v);
    qvimg::Path path;
    for (int i = 0; i < count; ++i)
    {
        // Fonts count y upwards and images downwards, hence the minus: y 700 at scale 0.02 becomes
        // -14, above the baseline.
        const float x = v[i].x * scale, y = -v[i].y * scale;
        switch (v[i].type)
        {
        case STBTT_vmove:
            path.MoveTo(x, y);
            break;
        case STBTT_vline:
            path.LineTo(x, y);
            break;
        case STBTT_vcurve:
            path.QuadTo(v[i].cx * scale, -v[i].cy * scale, x, y);
            break;
        case STBTT_vcubic:
            path.CubicTo(v[i].cx * scale, -v[i].cy * scale, v[i].cx1 * scale, -v[i].cy1 * scale, x, y);
            break;
        }
    }
    stbtt_FreeShape(&Info, v);
    return path;
}

qvimg::Path TextFont::Text(const std::string& text, float x, float y, float pixelHeight) const
{
    const float scale = stbtt_ScaleForPixelHeight(&Info, pixelHeight);
    qvimg::Path path;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Where char is signed, a byte such as 0xE9 would be negative without the cast; here it is
        // code point 233.
        const int cp = static_cast<unsigned char>(text[i]);
        path.Add(Outline(cp, scale).Transformed(qvimg::Affine::Translate(x, y)));
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&Info, cp, &advance, &lsb);
        x += advance * scale;
        if (i + 1 < text.size())
            x += scale * stbtt_GetCodepointKernAdvance(&Info, cp, static_cast<unsigned char>(text[i + 1]));
    }
    return path;
}

float TextFont::TextWidth(const std::string& text, float pixelHeight) const
{
    // The advances must add up as in Text, or CentredText would centre on a wrong width.
    const float scale = stbtt_ScaleForPixelHeight(&Info, pixelHeight);
    float x = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const int cp = static_cast<unsigned char>(text[i]);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&Info, cp, &advance, &lsb);
        x += advance * scale;
        if (i + 1 < text.size())
            x += scale * stbtt_GetCodepointKernAdvance(&Info, cp, static_cast<unsigned char>(text[i + 1]));
    }
    return x;
}

qvimg::Path TextFont::CentredText(const std::string& text, float cx, float y, float pixelHeight,
                                  float maxWidth) const
{
    float width = TextWidth(text, pixelHeight);
    // Width grows in proportion to height, so one correction is enough: 400 wide at height 40 with
    // a limit of 200 gives height 20.
    if (width > maxWidth && width > 0)
    {
        pixelHeight *= maxWidth / width;
        width = maxWidth;
    }
    return Text(text, cx - width / 2, y, pixelHeight);
}

void GlyphSet::Load(const std::string& ttf, const std::string& nameList)
{
    Font.Load(ttf);
    std::ifstream in(nameList);
    if (!in) throw ArtError("cannot read the glyph name list " + nameList);
    // Lines such as: @fa-var-university: "\f19c";
    const std::regex entry(R"(@fa-var-([a-z0-9-]+):\s*"\\([0-9a-fA-F]+)\")");
    for (std::string line; std::getline(in, line);)
    {
        std::smatch m;
        if (std::regex_search(line, m, entry)) Codes[m[1].str()] = std::stoi(m[2].str(), nullptr, 16);
    }
    if (Codes.empty()) throw ArtError("no glyph names in " + nameList);
}

qvimg::Path GlyphSet::Glyph(const std::string& name, float cx, float cy, float size,
                            const std::string& whoAsked) const
{
    auto it = Codes.find(name);
    if (it == Codes.end()) throw ArtError(whoAsked + ": unknown glyph name \"" + name + "\"");
    qvimg::Path path = Font.Outline(it->second, 1.0f);
    float x0, y0, x1, y1;
    path.Bounds(x0, y0, x1, y1);
    const float side = std::max(x1 - x0, y1 - y0);
    // Without an extent there is nothing to divide by, so the path goes back unscaled.
    if (side <= 0) return path;
    const float s = size / side;
    // Centre to the origin, then scale, then move: bounds 0..1000 by -800..0 with size 84 give s =
    // 0.084 and a box of 84 x 67.2 around (cx, cy).
    return path.Transformed(qvimg::Affine::Translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
                                .Then(qvimg::Affine::Scale(s, s))
                                .Then(qvimg::Affine::Translate(cx, cy)));
}
