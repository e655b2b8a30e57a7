// The nine-slice frame of dialogs, text buttons, check boxes and most panels, with an optional shadow.
#include "GUI_WindowBackground.h"

#include "GEngine.h"
#include "GVertexBuffer.h"

namespace
{
// Lays nine sprites out as a 3 by 3 grid and draws them from one texture in a single batch of the
// global vertex buffer. SetPosition computes four grid lines each way, and neighbouring cells
// share them, so rounding cannot open a gap between them. The shadow is another instance of the
// same class: it moves with its owner and is drawn before it with the owner's texture.
constexpr int kCells[9] = {0, 1, 3, 4, 5, 7, 12, 13, 15};
constexpr int kCentre = 4;          // index of the centre in Sprites
constexpr float kShadowBias = 1.8f; // mip-map bias that softens the shadow where mips exist

// The cast cuts toward zero: 10.7 becomes 10.5, and -3.2 becomes -2.5.
float GridLine(float v)
{
    return static_cast<float>(static_cast<int>(v)) + 0.5f;
}
} // namespace

GUI_WindowBackground::GUI_WindowBackground()
{
    for (int i = 0; i < 9; ++i)
        Sprites[i].SetUV(16, kCells[i]);
}

GUI_WindowBackground::~GUI_WindowBackground()
{
    delete PShadow;
}

void GUI_WindowBackground::SetTexture(const char* name)
{
    Texture.SetTexture(name ? name : "");
}

void GUI_WindowBackground::SetTexture(GUI_TextureCache::TEXTURECACHE_ID id)
{
    SetTexture(GUI_GetTextureCache()->Get(id).GetTextureName().c_str());
}

void GUI_WindowBackground::SetColor(const LibColor& colour)
{
    for (BaseSprite& s : Sprites)
        s.SetVertexColor(colour);
}

void GUI_WindowBackground::AddShadow()
{
    // A second call replaces the old shadow. The new one gets its place only from the next
    // SetPosition.
    delete PShadow;
    PShadow = new GUI_WindowBackground;
    PShadow->BIsShadow = true;
    for (BaseSprite& s : PShadow->Sprites)
        s.SetVertexColor(kShadowColour);
}

void GUI_WindowBackground::SetPosition(RECT rect, float border, bool fillCentre)
{
    Rect = rect;
    Border = border;
    BFillCentre = fillCentre;
    if (PShadow)
    {
        const int d = static_cast<int>(kShadowOffset);
        PShadow->SetPosition(RECT{rect.left + d, rect.top + d, rect.right + d, rect.bottom + d}, border,
                             false);
    }
    // With left 100, right 300 and border 16 the lines are 100.5, 116.5, 284.5 and 300.5.
    const float xs[4] = {GridLine(rect.left), GridLine(rect.left + border), GridLine(rect.right - border),
                         GridLine(rect.right)};
    const float ys[4] = {GridLine(rect.top), GridLine(rect.top + border), GridLine(rect.bottom - border),
                         GridLine(rect.bottom)};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            Sprites[row * 3 + column].PlaceVerts(xs[column], ys[row], xs[column + 1], ys[row + 1]);
}

void GUI_WindowBackground::QueueSprites()
{
    for (int i = 0; i < 9; ++i)
        if (i != kCentre || BFillCentre) Sprites[i].DrawToVB();
}

void GUI_WindowBackground::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    engine->SetNormalBlendMode();
    GVertexBuffer::GlobalVB.SetLazyTexture(&Texture); // draws what other textures left pending
    Texture.Set();
    // Must come after Texture.Set, since the shadow's own Texture is never set here, and before
    // the frame, which has to cover it.
    if (PShadow) DrawShadow();
    engine->SetPointFilter(); // the cells are drawn texel for pixel
    QueueSprites();
    GVertexBuffer::GlobalVB.DrawCopiedInLazy();
    engine->SetLinearFilter();
}

void GUI_WindowBackground::DrawShadow()
{
    if (!PShadow) return;
    GEngine* engine = GEngine::GetEngine();
    engine->SetMipMapBias(kShadowBias);
    PShadow->QueueSprites();
    // Flushed before the bias goes back to 0, as the queued sprites would otherwise be drawn
    // without it.
    GVertexBuffer::GlobalVB.DrawCopiedInLazy();
    engine->SetMipMapBias(0);
}
