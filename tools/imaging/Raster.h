// A small anti-aliased rasteriser for the build's pictures: paths of lines and Bézier curves
// filled into coverage masks, strokes, blur and mask arithmetic, painted into RGBA images.
#pragma once

/*
 * Drawing goes in two steps: a shape (Path) is filled into a Mask, a grid of coverage values
 * 0..1 with exact horizontal coverage and 16 sub-rows per pixel; a mask is then painted into an
 * Image (premultiplied float RGBA) with a colour or a colour function, source over. Masks
 * combine (union, subtraction, intersection), blur and shift, which is how rings, knock-outs,
 * soft shadows and outlines are made. Coordinates are pixels, origin top-left, y down; a pixel
 * covers [x, x+1).
 *
 * Contours are filled with the non-zero rule. Path::Fill in union mode first turns every
 * contour the same way, so overlapping pieces (a stroke's segments and joints) merge; glyph
 * outlines keep their own turning, which is how their holes are cut.
 */

#include "ImageWriter.h"

#include <functional>
#include <vector>

namespace qvimg
{
struct Vec2
{
    float X = 0, Y = 0;
};

// x' = A x + C y + E, y' = B x + D y + F.
struct Affine
{
    float A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;
    Vec2 operator()(Vec2 p) const { return {A * p.X + C * p.Y + E, B * p.X + D * p.Y + F}; }
    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Turns by `degrees` clockwise on screen about (cx, cy).
    static Affine Rotate(float degrees, float cx, float cy);
    Affine Then(const Affine& next) const; // this first, then next
};

struct Colour
{
    float R = 0, G = 0, B = 0, A = 1; // straight, 0..1
    static Colour Hex(unsigned rgb, float alpha = 1);
    static Colour Bytes(int r, int g, int b, int a = 255);
    Colour WithAlpha(float a) const { return {R, G, B, a}; }
    Colour Mix(const Colour& other, float t) const; // t = 0 this, 1 other
    Colour Lighter(float t) const { return Mix({1, 1, 1, A}, t); }
    Colour Darker(float t) const { return Mix({0, 0, 0, A}, t); }
};

class Path
{
public:
    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& Close();
    Path& Add(const Path& other);
    Path Transformed(const Affine& t) const;
    bool Empty() const { return Contours.empty(); }
    // The bounding box of every point: x0, y0, x1, y1.
    void Bounds(float& x0, float& y0, float& x1, float& y1) const;

    static Path Rect(float x, float y, float w, float h);
    static Path RoundRect(float x, float y, float w, float h, float r);
    static Path Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
    static Path Ellipse(float cx, float cy, float rx, float ry);
    static Path Polygon(const std::vector<Vec2>& points);
    // A star of `points` tips between the outer and inner radius, first tip straight up.
    static Path Star(float cx, float cy, float outer, float inner, int points);
    // A regular polygon with a corner straight up (a 3-gon is a triangle pointing up).
    static Path Regular(float cx, float cy, float r, int corners, float turnDegrees = 0);
    // A polyline of `width` with round joins and caps (closed: joined back to its start).
    static Path Stroke(const std::vector<Vec2>& points, float width, bool closed = false);
    // The outline of a circular arc, angles in degrees clockwise from straight up.
    static Path Arc(float cx, float cy, float r, float fromDegrees, float toDegrees, float width);

    std::vector<std::vector<Vec2>> Contours; // flattened; each closed implicitly

private:
    Vec2 Pen;
};

class Mask
{
public:
    Mask() = default;
    Mask(int width, int height) : Width(width), Height(height), Cover(size_t(width) * height, 0.0f) {}
    float& At(int x, int y) { return Cover[size_t(y) * Width + x]; }
    float At(int x, int y) const { return Cover[size_t(y) * Width + x]; }
    // 0 outside the grid.
    float Sample(int x, int y) const;

    Mask& Union(const Mask& other);
    Mask& Subtract(const Mask& other);
    Mask& Intersect(const Mask& other);
    Mask& Scale(float factor);
    Mask& Invert();
    // A gaussian-like blur of three box passes of the radius.
    Mask& Blur(float radius);
    // Moved by whole pixels (uncovered edges become 0).
    Mask Shifted(int dx, int dy) const;
    // Grown outwards by about `radius` pixels (used for knock-out gaps and outlines).
    Mask Grown(float radius) const;

    int Width = 0;
    int Height = 0;
    std::vector<float> Cover;
};

// Fills the path into a new mask of the size. Union mode merges every contour (see above).
Mask Fill(const Path& path, int width, int height, bool unionMode = true);

class Image
{
public:
    Image() = default;
    Image(int width, int height) : Width(width), Height(height), Data(size_t(width) * height * 4, 0.0f) {}
    float* At(int x, int y) { return &Data[(size_t(y) * Width + x) * 4]; }
    const float* At(int x, int y) const { return &Data[(size_t(y) * Width + x) * 4]; }

    void Clear(const Colour& colour);
    void Paint(const Mask& mask, const Colour& colour);
    void Paint(const Mask& mask, const std::function<Colour(float x, float y)>& colour);
    // Fills a path straight into the image, working only over its bounding box (grown by three
    // times the blur radius when the coverage is blurred first).
    void FillPath(const Path& path, const Colour& colour, bool unionMode = true, float blur = 0);
    void FillPath(const Path& path, const std::function<Colour(float x, float y)>& colour,
                  bool unionMode = true);
    // Another image drawn over this one at (x, y), source over, scaled by `opacity`.
    void Draw(const Image& other, int x, int y, float opacity = 1);
    // Another image resampled (bilinear, premultiplied) into the rectangle.
    void DrawScaled(const Image& other, float x, float y, float w, float h, bool mirror = false);
    // Multiplies every texel's colour (not alpha) by the colour: how the game tints.
    void Tint(const Colour& colour);
    // The coverage of this image (alpha) as a mask.
    Mask Alpha() const;
    Pixels ToPixels() const;
    static Image FromPixels(const Pixels& pixels);

    int Width = 0;
    int Height = 0;
    std::vector<float> Data; // premultiplied RGBA
};
} // namespace qvimg
