// The nine-slice frame of dialogs, text buttons, check boxes and most panels, with an optional shadow.
#pragma once

// The texture is an atlas of 4 x 4 cells: the corners are cells 0, 3, 12 and 15, the edges
// 1, 4, 7 and 13 and the centre 5. Corners keep their size (the border); edges and centre
// stretch. The shadow is a second frame without centre, drawn first, 8 pixels right and
// down, in translucent black. Main thread only, while drawing.

#include "BaseSprite.h"
#include "CLoadedTexture.h"
#include "GUI_TextureCache.h"
#include "LibColor.h"

class GUI_WindowBackground
{
public:
    static constexpr float kShadowOffset = 8;
    static constexpr unsigned long kShadowColour = 0xA0000000; // black at alpha 160

    GUI_WindowBackground();
    virtual ~GUI_WindowBackground();
    GUI_WindowBackground(const GUI_WindowBackground&) = delete;
    GUI_WindowBackground& operator=(const GUI_WindowBackground&) = delete;

    void SetTexture(const char* name);
    void SetTexture(GUI_TextureCache::TEXTURECACHE_ID id);
    void SetColor(const LibColor& colour);
    void AddShadow();
    // Grid lines are truncated and moved to pixel centres (+ 0.5); nothing is clamped.
    void SetPosition(RECT rect, float border, bool fillCentre);
    void Draw();
    void DrawShadow();

    SmartTexture Texture;
    BaseSprite Sprites[9]; // left to right, top to bottom
    RECT Rect{0, 0, 0, 0};
    float Border = 0;
    bool BFillCentre = true;
    GUI_WindowBackground* PShadow = nullptr; // owned
    bool BIsShadow = false;

private:
    void QueueSprites();
};
