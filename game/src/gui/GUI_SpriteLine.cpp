// A thick poly-line drawn with sprites: a dot on every point, then a bar between each pair of neighbours.
#include "GUI_SpriteLine.h"

#include "CTexturedSprite.h"

namespace
{
constexpr int kAtlasRows = 4, kAtlasColumns = 8;
constexpr int kDotCell = 29;
constexpr float kDotScale = 4; // a dot is four bar widths across
// The bar's strip of the atlas.
constexpr float kBarULeft = 0, kBarURight = 0.03125f, kBarVTop = 0.9375f, kBarVBottom = 1;
} // namespace

void GUI_SpriteLine::Draw(V2* points, int count, unsigned long colour, float width)
{
    if (!points || count <= 0) return;
    CTexturedSprite sprite;
    sprite.SetTexture("ui_atlas1.dds");
    sprite.SetVertexColor(colour);
    sprite.SetUV(kAtlasRows, kAtlasColumns, kDotCell);
    sprite.Width = sprite.Height = kDotScale * width;
    for (int i = 0; i < count; ++i)
    {
        sprite.PlaceLocal(points[i].x, points[i].y);
        sprite.Draw();
    }
    // A bar at rotation 0 stands upright; AngleToObject measures from up, clockwise, as the
    // sprite's rotation does.
    sprite.SetUV(kBarULeft, kBarVTop, kBarURight, kBarVBottom);
    sprite.Width = width;
    for (int i = 0; i + 1 < count; ++i)
    {
        const V2 a = points[i], b = points[i + 1];
        sprite.Height = GetDist(a.x, a.y, b.x, b.y);
        sprite.Rotation = AngleToObject(a.x, a.y, b.x, b.y);
        sprite.PlaceLocal((a.x + b.x) / 2, (a.y + b.y) / 2);
        sprite.Draw();
    }
}
