// A sprite that shows a named texture, and the list that batches many of them by texture.
#pragma once

#include "BaseSprite.h"
#include "CLoadedTexture.h"

#include <string>
#include <vector>

class CTexturedSprite : public BaseSprite
{
public:
    // Nothing when the handle already holds that texture loaded; else points it at the name.
    void SetTexture(std::string name);
    void SetTexture(char const* name);
    void ForceTexture(std::string name);

    // Binds the texture and draws the quad, without the on-screen test or the frame check.
    void Draw() override;
    void DrawClipped(RECT clip) override;

    SmartTexture Texture;
};

// A fixed total order of the loaded textures (by address); sprites without one come first.
bool SortByTexture(CTexturedSprite* a, CTexturedSprite* b);

// Textured sprites drawn together; not owned. Sorting them first makes each texture one draw call.
class GUI_TexturedSpriteList
{
public:
    void Add(CTexturedSprite* sprite) { Sprites.push_back(sprite); }
    void Sort();
    void Clear() { Sprites.clear(); }
    // Draws each sprite clipped, in order, and empties the list.
    void DrawClipped(RECT clip);
    // Queues every sprite into the global batch under its texture, then draws what is pending.
    void Draw(bool clear);

    std::vector<CTexturedSprite*> Sprites;
};
