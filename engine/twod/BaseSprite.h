// A screen quad of four pre-transformed vertices with colour, texture coordinates, mirroring and rotation.
#pragma once

#include "GEngine.h"
#include "LibColor.h"

#include <vector>

class BaseSprite
{
public:
    BaseSprite();
    // Sized to the rectangle and centred on it (integer halves).
    explicit BaseSprite(RECT r);
    virtual ~BaseSprite() = default;

    virtual bool IsPointInside(float x, float y);
    virtual void PlaceLocal(float x, float y);
    virtual void PlaceLocalFast(float x, float y);
    virtual void Draw();
    virtual void DrawClipped(RECT clip);

    void PlaceVerts(float left, float top, float right, float bottom);
    void PlacePrecalc(float x, float y, float sine, float cosine);
    void PlaceLocalFastAxisAligned(float x, float y);
    // Four vertices of a w x h quad centred on (x, y); rotation 0 is axis-aligned, any other
    // whole-degree rotation uses the lookup tables.
    static void PlaceLocalFast(float w, float h, float x, float y, float rotation, _D3DTLVERTEX* v);
    void ClampTexelsToPixels();
    void Move(float dx, float dy);
    void Copy(BaseSprite* other);
    void Rotate(float degrees);
    void SetZPos(float z);

    void SetVertexColor(int r, int g, int b, int a);
    void SetVertexColor(unsigned long packed);
    void SetVertexColor(LibColor colour);
    void SetColorGradient(LibColor top, LibColor bottom);

    void SetUV(float uLeft, float vTop, float uRight, float vBottom);
    void SetUV(int rows, int columns, int index);
    void SetUV(int count, int index);
    void SetUVPx(float size, float uLeft, float vTop, float uRight, float vBottom);
    void AdjustUVToAtlas(float uLeft, float vTop, float uRight, float vBottom);
    void ClampInUVs(float d);
    void MirrorLeftRight();
    void ResetMirrorLeftRight();
    void MirrorUpDown();

    float GetCenterX() const;
    float GetCenterY() const;
    bool IsOnscreen() const;
    void DrawNoChecks();
    void DrawToVB();
    // Outlines the quad's bounding box.
    void Frame(unsigned int colour);

    static unsigned long PackColor(int r, int g, int b, int a);

    float Rotation = 0; // degrees, clockwise on the screen
    float Width = 0;    // set by the owner before placing by the centre
    float Height = 0;
    _D3DTLVERTEX Verts[4];    // strip order: top-left, top-right, bottom-left, bottom-right
    bool BNoRotation = false; // placing by the centre ignores the rotation

protected:
    // Draws the four vertices as a two-triangle strip, beginning the frame when needed.
    static void DrawQuad(const _D3DTLVERTEX* v);
};

// Sprites drawn in one go; not owned.
class GUI_SpriteList
{
public:
    void Add(BaseSprite* sprite) { Sprites.push_back(sprite); }
    // Draws each sprite in order and empties the list.
    void Draw();

    std::vector<BaseSprite*> Sprites;
};
