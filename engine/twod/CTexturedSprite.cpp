// A sprite that shows a named texture, and the list that batches many of them by texture.
#include "CTexturedSprite.h"

#include "GVertexBuffer.h"

#include <algorithm>
#include <functional>

// Points sprites at named textures and draws them one by one or as a batch. A single sprite binds
// its texture before drawing, while the list copies vertices into the global vertex buffer under
// each sprite's texture and then draws them together.
void CTexturedSprite::SetTexture(std::string name)
{
    if (Texture.GetTexture() && Texture.GetTextureName() == name) return;
    Texture.SetTexture(name);
}

// A null name becomes the empty name; unlike the string overload, this one always sets the handle.
void CTexturedSprite::SetTexture(char const* name)
{
    Texture.SetTexture(std::string(name ? name : ""));
}

void CTexturedSprite::ForceTexture(std::string name)
{
    Texture.SetTexture(name);
}

void CTexturedSprite::Draw()
{
    Texture.Set();
    DrawNoChecks();
}

void CTexturedSprite::DrawClipped(RECT clip)
{
    Texture.Set();
    BaseSprite::DrawClipped(clip);
}

bool SortByTexture(CTexturedSprite* a, CTexturedSprite* b)
{
    // std::less orders unrelated pointers consistently, which a plain < does not guarantee.
    return std::less<const GEngine::ITexture*>()(a->Texture.GetTexture(), b->Texture.GetTexture());
}

void GUI_TexturedSpriteList::Sort()
{
    // Stability keeps the added order among sprites sharing a texture.
    std::stable_sort(Sprites.begin(), Sprites.end(), SortByTexture);
}

void GUI_TexturedSpriteList::DrawClipped(RECT clip)
{
    for (CTexturedSprite* sprite : Sprites)
        sprite->DrawClipped(clip);
    Sprites.clear();
}

void GUI_TexturedSpriteList::Draw(bool clear)
{
    GVertexBuffer& vb = GVertexBuffer::GlobalVB;
    for (CTexturedSprite* sprite : Sprites)
    {
        vb.SetLazyTexture(&sprite->Texture);
        vb.CopyIn(sprite->Verts, 4);
    }
    if (clear) Sprites.clear();
    vb.DrawCopiedInLazy();
    // The texture itself stays bound on the device.
    vb.SetLazyTexture(nullptr);
}
