// A text whose glyph quads are built once and drawn again every frame until its text, place or colour
// changes.
#include "GCachedString.h"

#include "GVertexCache.h"

namespace
{
constexpr int kVerticesPerGlyph = 4;
}

GCachedString::GCachedString() = default;
GCachedString::~GCachedString() = default;

void GCachedString::AddQueueString(std::string text, float x, float y, unsigned long colour, float width,
                                   LibTextEngine::ALIGNTYPE align)
{
    if (PCache && text == Text && x == X && y == Y && colour == Colour) return;
    PCache = std::make_unique<GVertexCache>(kVerticesPerGlyph * static_cast<int>(text.size()));
    LibTextEngine* engine = GetTextEngine();
    // Whatever else is queued is drawn now, so that only this text goes into the cache.
    engine->ProcessTextQueue(-1);
    engine->AddQueueString(text, x, y, colour, width, align);
    engine->ProcessToCache(PCache.get());
    Text = std::move(text);
    X = x;
    Y = y;
    Colour = colour;
}

void GCachedString::Draw()
{
    if (!PCache) return;
    GetTextEngine()->SetFontTexture();
    PCache->Draw();
}

void GCachedString::Clear()
{
    PCache.reset();
}
