// A text whose glyph quads are built once and drawn again every frame until its text, place or colour
// changes.
#pragma once

#include "LibTextEngine.h"

#include <memory>
#include <string>

class GVertexCache;

class GCachedString
{
public:
    GCachedString();
    virtual ~GCachedString();

    // Rebuilds the quads only when the text, x, y or colour differ from the last call
    // (width and alignment are not compared).
    void AddQueueString(std::string text, float x, float y, unsigned long colour, float width,
                        LibTextEngine::ALIGNTYPE align);
    // Binds the current font's texture and draws the cached quads.
    void Draw();
    // Forgets the quads, so the next AddQueueString builds them again.
    void Clear();

    std::unique_ptr<GVertexCache> PCache; // null until the first AddQueueString
    std::string Text;
    float X = 0, Y = 0;
    unsigned long Colour = 0;
};
