// The text engine: the fonts, the current font and size, the queue of glyph quads, and text layout.
#include "LibTextEngine.h"

#include "GDebugEngine.h"
#include "GVertexCache.h"
#include "LibGlyphMap.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
constexpr int kVerticesPerGlyph = 4;
constexpr int kQueueRoom = LibTextEngine::kQueueVertices - kVerticesPerGlyph; // last start of a quad
constexpr unsigned long kShadowColour = 0xFF000000;                           // opaque black
constexpr float kTexelCentre = 0.5f;       // quads sit half a pixel up and left so texels meet pixels
constexpr float kMaxJustifyStretch = 2.0f; // wider gaps than this look broken: left-align instead

// Copies a caller's text into a working buffer of the given size, cutting what does not fit.
std::string Clip(char const* text, size_t limit)
{
    // A null text becomes an empty string. The limit counts the terminating zero, so a limit of 8
    // keeps at most 7 bytes and the result can be copied back into a buffer of 8.
    std::string s = text ? text : "";
    if (s.size() > limit - 1) s.resize(limit - 1);
    return s;
}
} // namespace

int LibTextEngine::CharIdTable[256];

LibTextEngine::LibTextEngine()
{
    BuildCharIdTable();
    ResetQueue();
}

LibTextEngine::~LibTextEngine()
{
    Release();
}

// Fills the plain mapping without the accented-letter exceptions, which only BitmapIDFromChar
// applies: byte 0xE9 gets 233 - 33 = 200 here but cell 97 there.
void LibTextEngine::BuildCharIdTable()
{
    for (int c = 0; c < 256; ++c)
        CharIdTable[c] = LibGlyphMap::TableGlyph(static_cast<unsigned char>(c));
}

int LibTextEngine::BitmapIDFromChar(char c)
{
    // The cast matters where char is signed, since bytes from 0x80 up would otherwise be negative.
    // "A" gives 65 - 33 = 32. Drawing and measuring both look glyphs up here, which keeps their
    // advances in step.
    int g = LibGlyphMap::GlyphFromByte(static_cast<unsigned char>(c));
    return (g < 0 || g > 255) ? 0 : g;
}

void LibTextEngine::ResetQueue()
{
    for (_D3DTLVERTEX& v : Queue)
        v = _D3DTLVERTEX{0, 0, 0, 1, 0xFFFFFFFF, 0, 0};
    QueueStart = 0;
    QueueCount = 0;
}

void LibTextEngine::Initialise()
{
    Fonts.clear(); // the fonts of an earlier start stay with whoever holds them
    Size = kDefaultSize;
    PCurrentFont = nullptr;
    ResetQueue();
    TextVB.Initialise(kQueueVertices, true);
    BuildCharIdTable();
    BInitialised = true;
}

void LibTextEngine::Release()
{
    // The engine owns the fonts in its list, so pointers handed out by AddFont for them dangle
    // after this.
    for (LibFont* font : Fonts)
        delete font;
    Fonts.clear();
    PCurrentFont = nullptr;
    TextVB.Release();
    BInitialised = false;
}

LibFont* LibTextEngine::AddFont(char const* widthFile, char const* textureName, int nativeSize,
                                int cellPixels, int rows, int columns)
{
    // The font joins the list only once its widths are read. A missing texture does not fail it,
    // and the new font is not made current.
    LibFont* font = new LibFont();
    if (!font->Initialise(widthFile, textureName, nativeSize, cellPixels, rows, columns))
    {
        delete font;
        return nullptr;
    }
    Fonts.push_back(font);
    return font;
}

void LibTextEngine::SetCurrentFont(char const* name, float size)
{
    if (size == Size && PCurrentFont && std::strcmp(PCurrentFont->Name, name) == 0) return;
    // Size is stored even when no font has this name. The font that was current then stays and is
    // drawn at the new size.
    SetCurrentFont(name);
    Size = size;
}

void LibTextEngine::SetCurrentFont(char const* name)
{
    for (LibFont* font : Fonts)
        if (std::strcmp(font->Name, name) == 0)
        {
            // Queued vertices carry texture coordinates but no texture; the texture comes from
            // PCurrentFont at drawing time. The queue must therefore be drawn before the pointer
            // changes, or the old glyphs would be cut from the new font's texture.
            if (font != PCurrentFont && QueueCount > 0) ProcessTextQueue(-1);
            PCurrentFont = font;
            return;
        }
    GetDebug()->Debug("missing font: %s", name);
}

float LibTextEngine::Scale() const
{
    // Size 24 with a native size of 16 gives 1.5. Without a font or a native size the scale is 1,
    // which also avoids a division by zero.
    return (PCurrentFont && PCurrentFont->NativeSize > 0) ? Size / PCurrentFont->NativeSize : 1.0f;
}

float LibTextEngine::LineHeight() const
{
    // The gap is given at the native size and scales with the text: size 24, native size 16 and a
    // gap of 2 give 24 + 1.5 * 2 = 27.
    return Size + (PCurrentFont ? Scale() * PCurrentFont->LineGap : 0.0f);
}

void LibTextEngine::AddQueueString(std::string const& text, float x, float y, unsigned long colour,
                                   float width, ALIGNTYPE align)
{
    AddQueueString(text.c_str(), x, y, colour, width, align);
}

void LibTextEngine::AddQueueString(char const* text, float x, float y, unsigned long colour, float width,
                                   ALIGNTYPE align)
{
    if (!BInitialised)
    {
        GetDebug()->DebugOut("TextNotInitialised");
        return;
    }
    if (!PCurrentFont || !text) return;
    const int length = static_cast<int>(std::strlen(text));
    // Spaces and tabs are counted although they queue no quad, so this is an upper bound. Drawing
    // the older text first lets the string start in an empty queue; one that is still too long is
    // cut by the loop below.
    if (QueueStart + QueueCount + kVerticesPerGlyph * length > kQueueVertices) ProcessTextQueue(-1);

    float pen;
    switch (align)
    {
    case LEFT:
        pen = x;
        break;
    case RIGHT:
        // With x 100, width 200 and a text 50 pixels long, the pen starts at 250 here and at 175
        // when centred.
        pen = x + width - GetStringLength(text);
        break;
    case CENTRE:
        pen = x + width / 2 - GetStringLength(text) / 2.0f;
        break;
    default:
        pen = 0;
        break;
    }
    // A whole-pixel start, together with the half-pixel shift of each quad, lines texels up with
    // pixels at the native size.
    pen = static_cast<float>(static_cast<int>(pen));
    LastGlyph = -1;
    if (length == 0) return;

    const LibFont& font = *PCurrentFont;
    const float s = Scale();
    const float quad = s * font.CellPixels;
    const float top = static_cast<int>(y) - kTexelCentre;
    int i = 0;
    for (; i < length && QueueStart + QueueCount <= kQueueRoom; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ')
        {
            // A space only moves the pen. Forgetting the last glyph here and after a tab stops
            // kerning from reaching across the gap.
            pen += static_cast<int>(Size * kSpaceWidth);
            LastGlyph = -1;
        }
        else if (c == '\t')
        {
            // Tab stops are counted from screen column 0, not from x. With stops every 50 pixels,
            // a pen at 120 goes to 150, and a pen already on 100 also goes to 150.
            pen = static_cast<float>(static_cast<int>(pen / kTabStop) * kTabStop + kTabStop);
            LastGlyph = -1;
        }
        else
        {
            const int glyph = BitmapIDFromChar(c == kTypographicApostrophe ? '\'' : static_cast<char>(c));
            // Kerning shifts the pen before the glyph is placed. The built-in pair "fo" has -1 at
            // the native size, so at scale 1.5 the "o" moves 1.5 pixels left.
            if (LastGlyph != -1) pen += s * font.GetKerning(LastGlyph, glyph);
            _D3DTLVERTEX* v = Queue + QueueStart + QueueCount;
            // The quad covers the whole square cell, whatever the advance, so neighbouring quads
            // may overlap in their empty margins.
            const float left = pen - kTexelCentre, right = pen + quad - kTexelCentre, bottom = top + quad;
            const float xs[4] = {left, right, left, right};
            const float ys[4] = {top, top, bottom, bottom};
            // The corners run top-left, top-right, bottom-left, bottom-right, the order in which
            // the font stores U and V. Changing one order without the other would distort the
            // glyphs.
            for (int k = 0; k < 4; ++k)
                v[k] = _D3DTLVERTEX{
                    xs[k], ys[k], 0, 1, static_cast<uint32_t>(colour), font.U[glyph][k], font.V[glyph][k]};
            pen += s * font.Advances[glyph] + s * font.LetterSpacing;
            LastGlyph = glyph;
            QueueCount += kVerticesPerGlyph;
        }
        // The pen is published after each byte, so it ends just past the last one handled. An
        // empty string returns earlier and leaves the former position.
        PenX = pen;
        PenY = y;
    }
    if (i < length) GetDebug()->DebugOut("ERROR - Text exceeds max characters");
}

void LibTextEngine::AddShadowedString(std::string const& text, float x, float y, unsigned long colour,
                                      float width, ALIGNTYPE align)
{
    // The shadow is queued first so that the text is drawn over it. It stays opaque whatever the
    // alpha of the given colour.
    AddQueueString(text, x + 1, y + 1, kShadowColour, width, align);
    AddQueueString(text, x, y, colour, width, align);
}

bool LibTextEngine::BindFontForDrawing()
{
    GEngine* engine = GEngine::GetEngine();
    // At the native size one texel covers one pixel, so point sampling keeps the glyphs sharp;
    // other sizes need filtering. The result tells the caller to put linear filtering back after
    // drawing.
    const bool point = PCurrentFont && Size == PCurrentFont->NativeSize;
    if (point)
    {
        engine->SetSamplerState(0, GEngine::SAMP_MINFILTER, GEngine::TEXF_POINT);
        engine->SetSamplerState(0, GEngine::SAMP_MAGFILTER, GEngine::TEXF_POINT);
    }
    SetFontTexture();
    return point;
}

// Draws at most n queued glyphs, or all of them for -1, and returns 0 when some were held back.
// With 10 glyphs (40 vertices) and n = 3, 12 vertices are drawn. The rest are dropped, not kept
// for a later call.
int LibTextEngine::ProcessTextQueue(int n)
{
    if (!BInitialised)
    {
        GetDebug()->DebugOut("TextNotInitialised");
        return 1;
    }
    int result = 1;
    if (QueueCount > 0)
    {
        const bool point = BindFontForDrawing();
        int count = QueueCount;
        if (n != -1 && count / kVerticesPerGlyph > n)
        {
            count = std::max(n, 0) * kVerticesPerGlyph;
            result = 0;
        }
        TextVB.CopyIn(Queue + QueueStart, count);
        TextVB.DrawCopiedIn();
        QueueStart = QueueCount = 0;
        if (point)
        {
            GEngine::GetEngine()->SetSamplerState(0, GEngine::SAMP_MINFILTER, GEngine::TEXF_LINEAR);
            GEngine::GetEngine()->SetSamplerState(0, GEngine::SAMP_MAGFILTER, GEngine::TEXF_LINEAR);
        }
    }
    return result;
}

void LibTextEngine::ProcessToCache(GVertexCache* cache)
{
    if (QueueCount > 0 && cache)
    {
        const bool point = BindFontForDrawing();
        cache->Add(Queue + QueueStart, QueueCount);
        if (point)
        {
            GEngine::GetEngine()->SetSamplerState(0, GEngine::SAMP_MINFILTER, GEngine::TEXF_LINEAR);
            GEngine::GetEngine()->SetSamplerState(0, GEngine::SAMP_MAGFILTER, GEngine::TEXF_LINEAR);
        }
    }
    // The queue is emptied even without a cache, so its text is then discarded undrawn.
    QueueStart = QueueCount = 0;
}

void LibTextEngine::ClearTextQueue()
{
    QueueStart = QueueCount = 0;
    TextVB.ClearCopiedIn();
}

void LibTextEngine::EndFrame()
{
    // Text still queued at this point is dropped, not drawn.
    QueueStart = QueueCount = 0;
}

void LibTextEngine::SetFontTexture()
{
    if (PCurrentFont) PCurrentFont->Texture.Set();
}

RECT LibTextEngine::GetCharacterBounds(int n) const
{
    RECT r{0, 0, 0, 0};
    // n counts queued quads, not bytes: spaces and tabs have none, so in "a b" the "b" is 1. The
    // bounds exist only until the queue is drawn or cleared; after that, as for an index out of
    // range, the rectangle is all zero.
    if (n < 0 || kVerticesPerGlyph * n + 3 >= QueueStart + QueueCount) return r;
    const _D3DTLVERTEX* v = Queue + QueueStart + kVerticesPerGlyph * n;
    r.left = static_cast<int>(v[0].sx);
    r.top = static_cast<int>(v[0].sy);
    r.right = static_cast<int>(v[3].sx);
    r.bottom = static_cast<int>(v[3].sy);
    return r;
}

// ---- Measuring, wrapping and cropping ----

float LibTextEngine::GetCharacterWidth(char c)
{
    // A space depends on the text size alone, so it has a width even without a font.
    if (c == ' ') return Size * kSpaceWidth;
    if (!PCurrentFont) return 0;
    const float s = Scale();
    // Kerning is not included, since it depends on the neighbouring glyph.
    return s * PCurrentFont->Advances[BitmapIDFromChar(c)] + s * PCurrentFont->LetterSpacing;
}

int LibTextEngine::GetStringLength(char const* text)
{
    if (!BInitialised)
    {
        GetDebug()->DebugOut("Text Not Initialised");
        return 0;
    }
    float total = 0;
    // Fractions are summed and cut once at the end, so small glyph widths do not each lose their
    // part of a pixel.
    for (char const* p = text; p && *p; ++p)
        total += GetCharacterWidth(*p);
    return static_cast<int>(total);
}

void LibTextEngine::TruncateText(int width, char* text, char* rest)
{
    if (!BInitialised)
    {
        GetDebug()->DebugOut("Text Not Initialised");
        return;
    }
    // Works on a copy because text is overwritten with the first line. The caller's rest buffer,
    // when given, must have room for as much as the text.
    std::string s = Clip(text, kMaxChunk);
    // Prefix widths grow one byte at a time, summed in the same order GetStringLength sums them.
    float total = 0;
    size_t overflow = std::string::npos;
    for (size_t i = 0; i < s.size(); ++i)
    {
        total += GetCharacterWidth(s[i]);
        // A text exactly as wide as the limit already overflows. With 10-pixel bytes and width 50,
        // "abc defg" overflows at "d" and splits into "abc" and "defg".
        if (static_cast<int>(total) >= width)
        {
            overflow = i;
            break;
        }
    }
    std::string line = s, remainder;
    if (overflow != std::string::npos)
    {
        // The search includes the overflowing byte, so a space that itself overflows is the break.
        // The space goes to neither part.
        size_t space = s.rfind(' ', overflow);
        if (space != std::string::npos)
        {
            line = s.substr(0, space);
            remainder = s.substr(space + 1);
        }
        else
        {
            // One word wider than the width: break it at the overflowing byte, keeping at
            // least one byte on the line so that wrapping always moves on.
            size_t cut = std::max<size_t>(overflow, 1);
            line = s.substr(0, cut);
            remainder = s.substr(cut);
        }
    }
    std::memcpy(text, line.c_str(), line.size() + 1);
    if (rest) std::memcpy(rest, remainder.c_str(), remainder.size() + 1);
}

// Splits the text into the lines AddWrappedString queues; stops after maxLines (-1: all).
static std::vector<std::string> WrapLines(LibTextEngine& engine, const std::string& text, float width,
                                          int maxLines)
{
    std::vector<std::string> lines;
    if (!engine.BInitialised) return lines; // nothing could be measured, so nothing is split
    // One size suits every pass: each split drops a space or moves at least one byte to the line,
    // so the remainder keeps shrinking and the loop ends.
    std::vector<char> line(text.size() + 1), rest(text.size() + 1);
    std::string remaining = text;
    while (!remaining.empty())
    {
        std::memcpy(line.data(), remaining.c_str(), remaining.size() + 1);
        engine.TruncateText(static_cast<int>(width), line.data(), rest.data());
        lines.emplace_back(line.data());
        if (maxLines != -1 && static_cast<int>(lines.size()) >= maxLines) break;
        remaining = rest.data();
    }
    return lines;
}

float LibTextEngine::AddWrappedString(std::string const& text, float x, float y, float width,
                                      unsigned long colour, int maxLines)
{
    return AddWrappedString(text.c_str(), x, y, width, colour, maxLines);
}

float LibTextEngine::AddWrappedString(char const* text, float x, float y, float width, unsigned long colour,
                                      int maxLines)
{
    if (!BInitialised)
    {
        GetDebug()->DebugOut("Text Not Initialised");
        return y;
    }
    // A maxLines of 0 or below still queues the first line.
    const int limit = (maxLines == -1) ? -1 : std::max(maxLines, 1);
    // Cut as GetWrappedHeight cuts it, so a box sized by the measure shows the text that fits it.
    for (const std::string& line : WrapLines(*this, Clip(text, kMaxChunk), width, limit))
    {
        AddQueueString(line.c_str(), x, y, colour, width, LEFT);
        // The returned y is the top of the line after the last: three lines of 27 pixels from 100
        // give 181. An empty text returns y unchanged.
        y += LineHeight();
    }
    return y;
}

float LibTextEngine::GetWrappedHeight(char const* text, float width)
{
    if (!BInitialised)
    {
        GetDebug()->DebugOut("Text Not Initialised");
        return 0;
    }
    return WrapLines(*this, Clip(text, kMaxChunk), width, -1).size() * LineHeight();
}

float LibTextEngine::GetMaxWrapWidth(char const* text, float width)
{
    std::string s = Clip(text, kMaxWrapWidthText);
    // Null or empty text yields -1, which callers can tell from a measured width of 0.
    if (s.empty()) return -1;
    int widest = 0;
    for (const std::string& line : WrapLines(*this, s, width, -1))
        widest = std::max(widest, GetStringLength(line.c_str()));
    return static_cast<float>(widest);
}

void LibTextEngine::CropText(int width, char* text)
{
    if (!text) return;
    std::string s = Clip(text, kMaxChunk);
    int total = 0;
    size_t kept = 0;
    for (; kept < s.size(); ++kept)
    {
        // Widths are cut to whole pixels byte by byte here, unlike in GetStringLength, which cuts
        // only the sum.
        int w = static_cast<int>(GetCharacterWidth(s[kept]));
        if (total + w >= width) break;
        total += w;
    }
    if (kept < s.size())
    {
        // The text is cropped in place, so with its dots it may never outgrow the caller's text.
        const size_t original = s.size();
        s.resize(kept);
        const int dot = static_cast<int>(GetCharacterWidth('.'));
        if (dot > 0)
        {
            int removed = 0;
            // Bytes are removed until they free the room of three dots. With 10-pixel bytes,
            // 4-pixel dots and width 50, "abcdefgh" first keeps "abcd", then loses "d" and "c" to
            // free 12 pixels, and becomes "ab...".
            while (!s.empty() && removed < 3 * dot)
            {
                removed += static_cast<int>(GetCharacterWidth(s.back()));
                s.pop_back();
            }
        }
        // A text of one or two bytes gets only as many dots as it had bytes.
        const size_t dots = std::min<size_t>(3, original);
        if (s.size() > original - dots) s.resize(original - dots);
        s.append(dots, '.');
    }
    std::memcpy(text, s.c_str(), s.size() + 1);
}

std::string LibTextEngine::GetRawCroppedString(int width, std::string text)
{
    float total = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        total += GetCharacterWidth(text[i]);
        // Cuts between bytes without regard to words. A width of 0 or below gives an empty string.
        if (total >= width) return text.substr(0, i);
    }
    return text;
}

std::string LibTextEngine::GetCroppedToDots(int width, std::string text)
{
    // Text that fits exactly is returned whole. When the width has no room beyond the dots, only
    // "..." is left.
    if (width >= GetStringLength(text.c_str())) return text;
    return GetRawCroppedString(width - GetStringLength("..."), text) + "...";
}

std::string LibTextEngine::GetCroppedString(int width, std::string text)
{
    std::string s = Clip(text.c_str(), kMaxChunk);
    std::vector<char> line(s.begin(), s.end()), rest(s.size() + 1);
    line.push_back('\0');
    // Keeps what would be the first wrapped line, so it breaks at a space where it can and adds no
    // dots.
    TruncateText(width, line.data(), rest.data());
    return line.data();
}

void LibTextEngine::TidyEnds(char const* text, char* out)
{
    std::string_view s = text ? text : "";
    size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
    {
        out[0] = '\0';
        return;
    }
    size_t last = s.find_last_not_of(' ');
    std::string_view trimmed = s.substr(first, last - first + 1);
    // The regions are copied with memcpy, so out must not overlap text; it needs room for the
    // trimmed text and its zero.
    std::memcpy(out, trimmed.data(), trimmed.size());
    out[trimmed.size()] = '\0';
}

int LibTextEngine::CountSpaces(char const* text)
{
    return text ? static_cast<int>(std::count(text, text + std::strlen(text), ' ')) : 0;
}

void LibTextEngine::AddJustifiedString(char const* text, float x, float y, float width, unsigned long colour)
{
    std::string s = Clip(text, kMaxChunk);
    std::vector<char> trimmed(s.size() + 1);
    TidyEnds(s.c_str(), trimmed.data());
    const int spaces = CountSpaces(s.c_str());
    const float space = Size * kSpaceWidth;
    // The measured length includes the spaces, so their width is added back before the free room
    // is shared out. Two 5-pixel spaces in a 192-pixel text and width 200 give (10 + 200 - 192) /
    // 2 = 9, a stretch of 1.8. At 180 pixels the gap is 15, a stretch of 3, and the line is
    // left-aligned.
    const float gap = spaces > 0 ? (spaces * space + width - GetStringLength(trimmed.data())) / spaces : 0;
    if (spaces == 0 || gap / space > kMaxJustifyStretch)
    {
        AddQueueString(trimmed.data(), x, y, colour, width, LEFT);
        return;
    }
    std::string_view rest(trimmed.data());
    float pen = x;
    while (!rest.empty())
    {
        size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        size_t end = std::min(rest.find(' '), rest.size());
        std::string word(rest.substr(0, end));
        AddQueueString(word.c_str(), pen, y, colour, width, LEFT);
        // The pen keeps the fraction of the gap and only AddQueueString rounds each word's start,
        // so these roundings do not add up along the line.
        pen += GetStringLength(word.c_str()) + gap;
        rest.remove_prefix(end);
    }
}

LibTextEngine* GetTextEngine()
{
    // Built on the first call and released at exit. It neither queues nor measures strings until
    // Initialise has run.
    static LibTextEngine engine;
    return &engine;
}

std::string AddDotsByLength(std::string text, float width)
{
    LibTextEngine* engine = GetTextEngine();
    // Room for the dots is set aside from the start, so a text that fits the width but not this
    // budget is shortened too. With 10-pixel bytes, 4-pixel dots and width 50 the budget is 38,
    // and "abcd" becomes "abc...".
    const float budget = width - 3 * engine->GetCharacterWidth('.');
    float total = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const float w = engine->GetCharacterWidth(text[i]);
        if (!(total + w < budget)) return text.substr(0, i) + "...";
        total += w;
    }
    return text;
}
