// A screen quad of four pre-transformed vertices with colour, texture coordinates, mirroring and rotation.
#include "BaseSprite.h"

#include "GMath.h"
#include "GVertexBuffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Builds and draws a four-vertex screen quad. The Place methods write only the vertex positions,
// from Width, Height and Rotation or from edges given directly, while the colour and texture
// coordinate setters change the same vertices independently, so the setters can run in any order
// relative to placing. Drawing and hit tests read the vertices as they stand, which means a change
// of size or rotation shows only after the next placing call. Quads go straight to the engine, or
// into the global vertex buffer for a later batch.
constexpr float kPi = 3.1415927f;
constexpr float kFullTurn = 360.0f;
constexpr unsigned long kOpaqueWhite = 0xFFFFFFFF;
constexpr unsigned int kStride = sizeof(_D3DTLVERTEX);

// Whole degrees in 0..359 for the lookup tables, whatever the rotation holds.
int TableDegree(float rotation)
{
    // The cast drops the fraction before the remainder is taken, and a negative remainder is
    // lifted by one turn: -30.7 gives -30, then 330; 725.9 gives 725, then 5.
    int d = static_cast<int>(rotation) % GMath::kDegrees;
    return d < 0 ? d + GMath::kDegrees : d;
}

// Rotates each corner offset about the centre and then adds the centre; s and c are the sine and
// cosine of the angle. With y pointing down, a positive angle turns clockwise: a 4 x 2 quad at
// (10, 10) turned by 90 degrees (s = 1, c = 0) moves its top-left corner from (8, 9) to (11, 8).
void PlaceRotated(_D3DTLVERTEX* v, float w, float h, float x, float y, float s, float c)
{
    const float hw = w / 2, hh = h / 2;
    const float dx[4] = {-hw, hw, -hw, hw};
    const float dy[4] = {-hh, -hh, hh, hh};
    for (int i = 0; i < 4; ++i)
    {
        v[i].sx = x + dx[i] * c - dy[i] * s;
        v[i].sy = y + dx[i] * s + dy[i] * c;
    }
}

void PlaceAligned(_D3DTLVERTEX* v, float w, float h, float x, float y)
{
    const float l = x - w / 2, r = x + w / 2, t = y - h / 2, b = y + h / 2;
    v[0].sx = l, v[0].sy = t;
    v[1].sx = r, v[1].sy = t;
    v[2].sx = l, v[2].sy = b;
    v[3].sx = r, v[3].sy = b;
}
} // namespace

// Red goes in the lowest byte and alpha in the highest, so (255, 128, 0, 255) packs to 0xFF0080FF.
// The masks keep the low eight bits rather than clamping: 256 becomes 0.
unsigned long BaseSprite::PackColor(int r, int g, int b, int a)
{
    return (static_cast<unsigned long>(r & 0xFF)) | (static_cast<unsigned long>(g & 0xFF) << 8) |
           (static_cast<unsigned long>(b & 0xFF) << 16) | (static_cast<unsigned long>(a & 0xFF) << 24);
}

BaseSprite::BaseSprite()
{
    // The coordinates follow the strip order of the vertices, so a new sprite shows the whole
    // texture unmirrored.
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        Verts[i] = _D3DTLVERTEX{0, 0, 0, 1, static_cast<uint32_t>(kOpaqueWhite), us[i], vs[i]};
}

BaseSprite::BaseSprite(RECT r) : BaseSprite()
{
    Width = static_cast<float>(r.right - r.left);
    Height = static_cast<float>(r.bottom - r.top);
    // The halves are integer divisions, so an odd extent shifts the quad by half a pixel: edges 0
    // and 5 give centre 2 and vertices at -0.5 and 4.5.
    PlaceLocal(static_cast<float>((r.left + r.right) / 2), static_cast<float>((r.top + r.bottom) / 2));
}

void BaseSprite::PlaceLocal(float x, float y)
{
    if (!BNoRotation && Rotation != 0)
    {
        // std::sin and std::cos take radians; this path keeps fractions of a degree, which the
        // table lookup in PlaceLocalFast drops.
        const float radians = Rotation * kPi / 180.0f;
        PlaceRotated(Verts, Width, Height, x, y, std::sin(radians), std::cos(radians));
    }
    else
        PlaceAligned(Verts, Width, Height, x, y);
}

// Leaves Width, Height and Rotation untouched, so a later placement by the centre uses the old
// size, not these edges.
void BaseSprite::PlaceVerts(float left, float top, float right, float bottom)
{
    Verts[0].sx = left, Verts[0].sy = top;
    Verts[1].sx = right, Verts[1].sy = top;
    Verts[2].sx = left, Verts[2].sy = bottom;
    Verts[3].sx = right, Verts[3].sy = bottom;
}

// For callers that already hold the sine and cosine of the angle. Rotation is only tested against
// zero here; the angle drawn comes entirely from the two arguments.
void BaseSprite::PlacePrecalc(float x, float y, float sine, float cosine)
{
    if (!BNoRotation && Rotation != 0)
        PlaceRotated(Verts, Width, Height, x, y, sine, cosine);
    else
        PlaceAligned(Verts, Width, Height, x, y);
}

void BaseSprite::PlaceLocalFast(float x, float y)
{
    if (!BNoRotation && Rotation != 0)
    {
        const int d = TableDegree(Rotation);
        PlaceRotated(Verts, Width, Height, x, y, GMath::SinLookup[d], GMath::CosLookup[d]);
    }
    else
        PlaceAligned(Verts, Width, Height, x, y);
}

void BaseSprite::PlaceLocalFastAxisAligned(float x, float y)
{
    PlaceAligned(Verts, Width, Height, x, y);
}

void BaseSprite::PlaceLocalFast(float w, float h, float x, float y, float rotation, _D3DTLVERTEX* v)
{
    if (rotation == 0)
        PlaceAligned(v, w, h, x, y);
    else
    {
        const int d = TableDegree(rotation);
        PlaceRotated(v, w, h, x, y, GMath::SinLookup[d], GMath::CosLookup[d]);
    }
}

// Moves each vertex to the middle of its pixel, so 10.2 and 10.7 both become 10.5. It has to
// follow placing, which would overwrite the result.
void BaseSprite::ClampTexelsToPixels()
{
    for (_D3DTLVERTEX& v : Verts)
    {
        v.sx = static_cast<int>(v.sx) + 0.5f;
        v.sy = static_cast<int>(v.sy) + 0.5f;
    }
}

void BaseSprite::Move(float dx, float dy)
{
    for (_D3DTLVERTEX& v : Verts)
    {
        v.sx += dx;
        v.sy += dy;
    }
}

// Takes over the positions only; colour, depth, texture coordinates, size and rotation stay this
// sprite's own.
void BaseSprite::Copy(BaseSprite* other)
{
    for (int i = 0; i < 4; ++i)
    {
        Verts[i].sx = other->Verts[i].sx;
        Verts[i].sy = other->Verts[i].sy;
    }
}

// Corrects by at most one turn, so steps within a full turn keep a normalised Rotation in range:
// 350 + 20 gives 10, and 10 - 20 gives 350. The vertices don't move until the sprite is placed
// again.
void BaseSprite::Rotate(float degrees)
{
    Rotation += degrees;
    if (Rotation >= kFullTurn)
        Rotation -= kFullTurn;
    else if (Rotation < 0)
        Rotation += kFullTurn;
}

void BaseSprite::SetZPos(float z)
{
    for (_D3DTLVERTEX& v : Verts)
        v.sz = z;
}

void BaseSprite::SetVertexColor(int r, int g, int b, int a)
{
    SetVertexColor(PackColor(r, g, b, a));
}

void BaseSprite::SetVertexColor(unsigned long packed)
{
    for (_D3DTLVERTEX& v : Verts)
        v.color = static_cast<uint32_t>(packed);
}

void BaseSprite::SetVertexColor(LibColor colour)
{
    SetVertexColor(PackColor(colour.r, colour.g, colour.b, colour.a));
}

void BaseSprite::SetColorGradient(LibColor top, LibColor bottom)
{
    const uint32_t t = static_cast<uint32_t>(PackColor(top.r, top.g, top.b, top.a));
    const uint32_t b = static_cast<uint32_t>(PackColor(bottom.r, bottom.g, bottom.b, bottom.a));
    // The top pair and the bottom pair each share a colour, so the blend runs vertically between
    // them.
    Verts[0].color = Verts[1].color = t;
    Verts[2].color = Verts[3].color = b;
}

void BaseSprite::SetUV(float uLeft, float vTop, float uRight, float vBottom)
{
    Verts[0].tu = uLeft, Verts[0].tv = vTop;
    Verts[1].tu = uRight, Verts[1].tv = vTop;
    Verts[2].tu = uLeft, Verts[2].tv = vBottom;
    Verts[3].tu = uRight, Verts[3].tv = vBottom;
}

// Selects one cell of a grid, counted from zero along each row. With 2 rows, 4 columns and index
// 5, the cell is column 1, row 1: u 0.25 to 0.5, v 0.5 to 1.
void BaseSprite::SetUV(int rows, int columns, int index)
{
    // Guards the divisions below; the coordinates then stay as they were.
    if (rows <= 0 || columns <= 0) return;
    const int column = index % columns, row = index / columns;
    SetUV(static_cast<float>(column) / columns, static_cast<float>(row) / rows,
          static_cast<float>(column + 1) / columns, static_cast<float>(row + 1) / rows);
}

void BaseSprite::SetUV(int count, int index)
{
    // Treats the sheet as a square grid: count 16 gives side 4, so index 6 is column 2, row 1. A
    // negative count is raised to 0 before the root, and side 0 is then turned away by the grid
    // overload.
    const int side = static_cast<int>(std::sqrt(static_cast<float>(std::max(count, 0))));
    SetUV(side, side, index);
}

// Converts pixel coordinates on a square texture with edge `size`, which must not be zero.
void BaseSprite::SetUVPx(float size, float uLeft, float vTop, float uRight, float vBottom)
{
    SetUV(uLeft / size, vTop / size, uRight / size, vBottom / size);
}

void BaseSprite::AdjustUVToAtlas(float uLeft, float vTop, float uRight, float vBottom)
{
    // The old coordinates are read before SetUV overwrites them. They act as fractions of the
    // atlas region, so mirroring survives: in a region from 0.5 to 0.75, left 1 and right 0 become
    // 0.75 and 0.5. A second call would nest the result again.
    const float l = Verts[0].tu, r = Verts[1].tu, t = Verts[0].tv, b = Verts[2].tv;
    const float du = uRight - uLeft, dv = vBottom - vTop;
    SetUV(uLeft + l * du, vTop + t * dv, uLeft + r * du, vTop + b * dv);
}

// Pulls the four edges inwards by d, assuming the left and top vertices hold the smaller
// coordinates; mirror afterwards.
void BaseSprite::ClampInUVs(float d)
{
    Verts[0].tu += d, Verts[2].tu += d;
    Verts[1].tu -= d, Verts[3].tu -= d;
    Verts[0].tv += d, Verts[1].tv += d;
    Verts[2].tv -= d, Verts[3].tv -= d;
}

void BaseSprite::MirrorLeftRight()
{
    std::swap(Verts[0].tu, Verts[1].tu);
    std::swap(Verts[2].tu, Verts[3].tu);
}

// Restores the full 0 to 1 range across, not the earlier values, so a grid or atlas cell must be
// set again. The vertical coordinates are kept.
void BaseSprite::ResetMirrorLeftRight()
{
    Verts[0].tu = Verts[2].tu = 0;
    Verts[1].tu = Verts[3].tu = 1;
}

void BaseSprite::MirrorUpDown()
{
    std::swap(Verts[0].tv, Verts[2].tv);
    std::swap(Verts[1].tv, Verts[3].tv);
}

// Compares with the edges of an unrotated quad; points exactly on an edge count as outside.
bool BaseSprite::IsPointInside(float x, float y)
{
    return Verts[0].sx < x && x < Verts[1].sx && Verts[0].sy < y && y < Verts[2].sy;
}

float BaseSprite::GetCenterX() const
{
    return (Verts[0].sx + Verts[1].sx + Verts[2].sx + Verts[3].sx) / 4;
}

float BaseSprite::GetCenterY() const
{
    return (Verts[0].sy + Verts[1].sy + Verts[2].sy + Verts[3].sy) / 4;
}

bool BaseSprite::IsOnscreen() const
{
    const GEngine* engine = GEngine::GetEngine();
    const float W = static_cast<float>(engine->CurrentMode.Width);
    const float H = static_cast<float>(engine->CurrentMode.Height);
    if (Rotation != 0)
    {
        // A turned quad is judged by its bounding box, which may touch the screen where the quad
        // itself does not.
        float minX = Verts[0].sx, maxX = minX, minY = Verts[0].sy, maxY = minY;
        for (const _D3DTLVERTEX& v : Verts)
        {
            minX = std::min(minX, v.sx), maxX = std::max(maxX, v.sx);
            minY = std::min(minY, v.sy), maxY = std::max(maxY, v.sy);
        }
        RECT box{static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX),
                 static_cast<int>(maxY)};
        RECT screen{0, 0, static_cast<int>(W), static_cast<int>(H)};
        RECT out;
        return IntersectRect(&out, &box, &screen);
    }
    for (const _D3DTLVERTEX& v : Verts)
        if (0 < v.sx && v.sx < W && 0 < v.sy && v.sy < H) return true;
    const float L = Verts[0].sx, R = Verts[1].sx, T = Verts[0].sy, B = Verts[2].sy;
    // With no corner inside, the quad can still cross the screen. On an 800 x 600 screen, one
    // spanning x -10 to 810 and y 100 to 200 passes through the last test.
    if (T < 0 && B > H) return (0 < L && L < W) || (0 < R && R < W) || (L < 0 && R > W);
    if (!(L < 0 && R > W)) return false;
    return (0 < T && T < H) || (0 < B && B < H) || (T < 0 && B > H);
}

void BaseSprite::DrawQuad(const _D3DTLVERTEX* v)
{
    GEngine* engine = GEngine::GetEngine();
    if (!engine->BInFrame) engine->BeginRender();
    engine->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, v, kStride);
}

void BaseSprite::Draw()
{
    if (IsOnscreen()) DrawQuad(Verts);
}

// Skips the frame start that DrawQuad performs, so the caller must already be inside a frame.
void BaseSprite::DrawNoChecks()
{
    GEngine::GetEngine()->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, Verts, kStride);
}

void BaseSprite::DrawClipped(RECT clip)
{
    // Clipping works on a copy, so the sprite keeps its full vertices for the next draw.
    BaseSprite copy(*this);
    copy.Rotation = 0; // clipped by its vertex positions as they stand
    _D3DTLVERTEX* v = copy.Verts;
    const float L = v[0].sx, R = v[1].sx, T = v[0].sy, B = v[2].sy;
    // A sprite placed by its edges may carry no size of its own; its extent stands in.
    const float width = Width != 0 ? Width : R - L;
    const float height = Height != 0 ? Height : B - T;
    // The texture spans are taken before any cut, so every cut is a fraction of the whole quad.
    // With L = 100, width 200 and clip.left 150, t is 0.25 and a left u of 0 becomes 0.25. A
    // mirrored quad has a negative span and still cuts correctly.
    const float du = v[1].tu - v[0].tu, dv = v[2].tv - v[0].tv;
    if (width != 0 && clip.left > L)
    {
        const float t = (clip.left - L) / width;
        v[0].sx = v[2].sx = static_cast<float>(clip.left);
        v[0].tu += du * t, v[2].tu += du * t;
    }
    if (width != 0 && R > clip.right)
    {
        const float t = (R - clip.right) / width;
        v[1].sx = v[3].sx = static_cast<float>(clip.right);
        v[1].tu -= du * t, v[3].tu -= du * t;
    }
    if (height != 0 && clip.top > T)
    {
        const float t = (clip.top - T) / height;
        v[0].sy = v[1].sy = static_cast<float>(clip.top);
        v[0].tv += dv * t, v[1].tv += dv * t;
    }
    if (height != 0 && B > clip.bottom)
    {
        const float t = (B - clip.bottom) / height;
        v[2].sy = v[3].sy = static_cast<float>(clip.bottom);
        v[2].tv -= dv * t, v[3].tv -= dv * t;
    }
    if (copy.IsOnscreen()) DrawQuad(v);
}

void BaseSprite::DrawToVB()
{
    GVertexBuffer::GlobalVB.CopyIn(Verts, 4);
}

void BaseSprite::Frame(unsigned int colour)
{
    // The box covers all four vertices because a rotated quad's extremes can lie at any corner.
    float minX = Verts[0].sx, maxX = minX, minY = Verts[0].sy, maxY = minY;
    for (const _D3DTLVERTEX& v : Verts)
    {
        minX = std::min(minX, v.sx), maxX = std::max(maxX, v.sx);
        minY = std::min(minY, v.sy), maxY = std::max(maxY, v.sy);
    }
    RECT r{static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX), static_cast<int>(maxY)};
    GEngine::GetEngine()->FrameRect(&r, colour);
}

// The sprites must stay alive until this runs, and their Draw must not add to this list, since
// that could invalidate the loop.
void GUI_SpriteList::Draw()
{
    for (BaseSprite* sprite : Sprites)
        sprite->Draw();
    Sprites.clear();
}
