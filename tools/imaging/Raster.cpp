// A small anti-aliased rasteriser for the build's pictures: paths of lines and Bézier curves
// filled into coverage masks, strokes, blur and mask arithmetic, painted into RGBA images.
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace qvimg
{
namespace
{
// Turns vector outlines into anti-aliased pixels. Curves are flattened to line points as a Path is
// built, so Fill sees only polygons; it scans them in sub-rows and gathers coverage per pixel in a
// Mask. Image then blends a colour through that coverage, holding colour premultiplied by alpha
// until ToPixels divides it back. FillPath joins these steps over a small box around the shape,
// while Paint takes a mask the caller has already combined or blurred.
constexpr float kPi = 3.14159265358979f;
// Vertical coverage moves in steps of 1/16: a shape whose flat top lies at y = 2.3 covers 11 of
// the 16 sub-rows of pixel row 2, giving 0.6875 for a true 0.7.
constexpr int kSubRows = 16;       // sub-scanlines per pixel row
constexpr float kSegmentPx = 1.0f; // target length of a flattened curve piece

// Callers pass the length of the control polygon, which is never shorter than the curve, so pieces
// average at most one pixel until the cap of 512. The floor of 4 keeps tiny curves from collapsing
// to a single chord.
int PiecesFor(float length)
{
    return std::clamp(int(std::ceil(length / kSegmentPx)), 4, 512);
}

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Shoelace sum, taken in double because large products nearly cancel. With y down, a positive
// result means clockwise on screen: the corners (0,0), (2,0), (2,3), (0,3) give +6. Fill uses only
// the sign.
float SignedArea(const std::vector<Vec2>& c)
{
    double area = 0;
    for (size_t i = 0; i < c.size(); ++i)
    {
        const Vec2& p = c[i];
        const Vec2& q = c[(i + 1) % c.size()];
        area += double(p.X) * q.Y - double(q.X) * p.Y;
    }
    return float(area / 2);
}

Vec2 OnCircle(float cx, float cy, float r, float degrees)
{
    const float t = degrees * kPi / 180;
    return {cx + r * std::sin(t), cy - r * std::cos(t)};
}

// Averages each row or column over 2 * radius + 1 cells with a running sum, so the cost doesn't
// grow with the radius. Cells beyond the ends count as 0 yet stay in the divisor, which makes
// coverage fade at the grid's border. With radius 1, {0, 3, 0} becomes {1, 1, 1}.
void BoxPass(std::vector<float>& data, int width, int height, int radius, bool horizontal)
{
    if (radius < 1) return;
    const int length = horizontal ? width : height, lines = horizontal ? height : width;
    std::vector<float> line(length), out(length);
    const float scale = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l)
    {
        // The line is copied out first because the sliding window still needs old values of cells
        // that already have their result.
        for (int i = 0; i < length; ++i)
            line[i] = horizontal ? data[size_t(l) * width + i] : data[size_t(i) * width + l];
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i)
        {
            out[i] = sum * scale;
            const int add = i + radius + 1, drop = i - radius;
            // Moves the window one cell on: the cell entering on the right is added and the one
            // leaving on the left is dropped, each only if it exists.
            sum += (add < length ? line[add] : 0) - (drop >= 0 ? line[drop] : 0);
        }
        for (int i = 0; i < length; ++i)
            (horizontal ? data[size_t(l) * width + i] : data[size_t(i) * width + l]) = out[i];
    }
}
} // namespace

// The last two terms are chosen so that (cx, cy) maps to itself, which spares the caller a
// translation to the origin and back.
Affine Affine::Rotate(float degrees, float cx, float cy)
{
    const float t = degrees * kPi / 180, c = std::cos(t), s = std::sin(t);
    // Screen y points down, so a positive angle turns clockwise as seen.
    return {c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy};
}

// Order matters: Scale(2, 2).Then(Translate(5, 0)) takes x = 1 to 7, while the reverse order takes
// it to 12.
Affine Affine::Then(const Affine& n) const
{
    return {n.A * A + n.C * B, n.B * A + n.D * B,       n.A * C + n.C * D,
            n.B * C + n.D * D, n.A * E + n.C * F + n.E, n.B * E + n.D * F + n.F};
}

// Reads 0xRRGGBB and ignores higher bits, so alpha comes only from the second argument: 0xFF8000
// gives 1, 0.502, 0.
Colour Colour::Hex(unsigned rgb, float alpha)
{
    return {float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255, float(rgb & 255) / 255, alpha};
}

Colour Colour::Bytes(int r, int g, int b, int a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Alpha is mixed along with the colour; Lighter and Darker pass their own alpha as the target to
// keep it unchanged. t isn't clamped, so values outside 0..1 extrapolate.
Colour Colour::Mix(const Colour& o, float t) const
{
    return {R + (o.R - R) * t, G + (o.G - G) * t, B + (o.B - B) * t, A + (o.A - A) * t};
}

// Begins a new contour and leaves the previous one as it is, since Fill joins each contour's last
// point to its first anyway.
Path& Path::MoveTo(float x, float y)
{
    Contours.push_back({{x, y}});
    Pen = {x, y};
    return *this;
}

Path& Path::LineTo(float x, float y)
{
    // Without a MoveTo the contour starts at the pen, which is the origin on a new path.
    if (Contours.empty()) Contours.push_back({Pen});
    Contours.back().push_back({x, y});
    Pen = {x, y};
    return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y)
{
    // LineTo moves the pen at each piece, so the start point must be saved before the loop.
    const Vec2 p0 = Pen;
    // The loop starts at 1 because the start point is already in the contour, and ends at t = 1 so
    // that the curve reaches its end point.
    const int n = PiecesFor(Distance(p0, {cx, cy}) + Distance({cx, cy}, {x, y}));
    for (int i = 1; i <= n; ++i)
    {
        const float t = float(i) / n, u = 1 - t;
        LineTo(u * u * p0.X + 2 * u * t * cx + t * t * x, u * u * p0.Y + 2 * u * t * cy + t * t * y);
    }
    return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y)
{
    const Vec2 p0 = Pen;
    const int n =
        PiecesFor(Distance(p0, {c1x, c1y}) + Distance({c1x, c1y}, {c2x, c2y}) + Distance({c2x, c2y}, {x, y}));
    for (int i = 1; i <= n; ++i)
    {
        const float t = float(i) / n, u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        LineTo(a * p0.X + b * c1x + c * c2x + d * x, a * p0.Y + b * c1y + c * c2y + d * y);
    }
    return *this;
}

// Adds no point and opens no contour; only the pen returns to the start. A LineTo after it still
// extends the same contour, so the next outline needs a MoveTo.
Path& Path::Close()
{
    if (!Contours.empty() && !Contours.back().empty()) Pen = Contours.back().front();
    return *this;
}

// Leaves this path's pen where it was, although a following LineTo would extend the last contour
// added. The argument must be another path, as a vector can't insert a range of itself.
Path& Path::Add(const Path& other)
{
    Contours.insert(Contours.end(), other.Contours.begin(), other.Contours.end());
    return *this;
}

// Moves points that are already flattened, so enlarging also enlarges the facets: one-pixel pieces
// scaled by 8 become chords of 8 pixels. The pen isn't carried over; start further drawing on the
// result with MoveTo.
Path Path::Transformed(const Affine& t) const
{
    Path out;
    out.Contours = Contours;
    for (auto& contour : out.Contours)
        for (Vec2& p : contour)
            p = t(p);
    return out;
}

// With no points the result is an inverted box, x0 = 1e30 and x1 = -1e30, so callers test Empty
// first, as Box does.
void Path::Bounds(float& x0, float& y0, float& x1, float& y1) const
{
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (const auto& contour : Contours)
        for (const Vec2& p : contour)
        {
            x0 = std::min(x0, p.X);
            y0 = std::min(y0, p.Y);
            x1 = std::max(x1, p.X);
            y1 = std::max(y1, p.Y);
        }
}

Path Path::Rect(float x, float y, float w, float h)
{
    return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::RoundRect(float x, float y, float w, float h, float r)
{
    // Limits the radius to half the shorter side, so neighbouring corners can meet but not
    // overlap.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) return Rect(x, y, w, h);
    Path p;
    const int n = std::clamp(int(r * kPi / 2 / kSegmentPx), 4, 128);
    auto corner = [&](float cx, float cy, float from)
    {
        // Both ends of the quarter turn are included; the straight sides arise from the line
        // between one corner's last point and the next one's first.
        for (int i = 0; i <= n; ++i)
        {
            const Vec2 q = OnCircle(cx, cy, r, from + 90.0f * i / n);
            if (p.Contours.empty())
                p.MoveTo(q.X, q.Y);
            else
                p.LineTo(q.X, q.Y);
        }
    };
    // Corners run clockwise from the top right, angles measured from straight up: the first goes
    // from (x + w - r, y) to (x + w, y + r).
    corner(x + w - r, y + r, 0);
    corner(x + w - r, y + h - r, 90);
    corner(x + r, y + h - r, 180);
    corner(x + r, y + r, 270);
    return p.Close();
}

Path Path::Ellipse(float cx, float cy, float rx, float ry)
{
    Path p;
    // The count follows the circumference for the larger radius, about one piece per pixel: a
    // circle of radius 10 gets 62. At least 24 keep small dots round.
    const int n = std::clamp(int(2 * kPi * std::max(rx, ry) / kSegmentPx), 24, 1024);
    for (int i = 0; i < n; ++i)
    {
        const float t = 2 * kPi * i / n;
        if (i == 0)
            p.MoveTo(cx + rx * std::cos(t), cy + ry * std::sin(t));
        else
            p.LineTo(cx + rx * std::cos(t), cy + ry * std::sin(t));
    }
    return p.Close();
}

Path Path::Polygon(const std::vector<Vec2>& points)
{
    Path p;
    if (points.empty()) return p;
    p.Contours.push_back(points);
    p.Pen = points.front();
    return p;
}

// Outer and inner corners alternate every 180 / points degrees: 5 points give 10 corners, 36
// degrees apart.
Path Path::Star(float cx, float cy, float outer, float inner, int points)
{
    std::vector<Vec2> v;
    for (int i = 0; i < 2 * points; ++i)
        v.push_back(OnCircle(cx, cy, i % 2 ? inner : outer, 180.0f * i / points));
    return Polygon(v);
}

// A turn of 45 degrees with 4 corners gives an upright square. Fewer than 3 corners make a contour
// that Fill skips.
Path Path::Regular(float cx, float cy, float r, int corners, float turnDegrees)
{
    std::vector<Vec2> v;
    for (int i = 0; i < corners; ++i)
        v.push_back(OnCircle(cx, cy, r, turnDegrees + 360.0f * i / corners));
    return Polygon(v);
}

// Builds one quad per segment and one disc per point, all overlapping. The quads turn against the
// discs, so the result must be filled in union mode; otherwise their windings cancel to 0 and
// leave holes at the joints.
Path Path::Stroke(const std::vector<Vec2>& points, float width, bool closed)
{
    Path p;
    const float h = width / 2;
    const size_t count = points.size();
    const size_t segments = closed ? count : (count ? count - 1 : 0);
    for (size_t i = 0; i < segments; ++i)
    {
        const Vec2 a = points[i], b = points[(i + 1) % count];
        const float length = Distance(a, b);
        // A repeated point has no direction and would divide by zero; its disc below still draws
        // it, so a single point becomes a dot.
        if (length <= 1e-6f) continue;
        // The normal scaled to half the width: from (0,0) to (10,0) with width 4 it is (0, 2), so
        // the quad spans y = -2 to 2.
        const float nx = -(b.Y - a.Y) / length * h, ny = (b.X - a.X) / length * h;
        p.Add(Polygon(
            {{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}}));
    }
    for (const Vec2& q : points)
        p.Add(Circle(q.X, q.Y, h));
    return p;
}

// One contour runs along the outer edge and back along the inner one, so the ends are flat. Over a
// full 360 degrees the two edges turn opposite ways and the middle stays open; union mode keeps
// this, as it only reverses a contour as a whole.
Path Path::Arc(float cx, float cy, float r, float fromDegrees, float toDegrees, float width)
{
    std::vector<Vec2> v;
    const int n =
        std::clamp(int(std::abs(toDegrees - fromDegrees) / 360 * 2 * kPi * r / kSegmentPx), 8, 1024);
    for (int i = 0; i <= n; ++i)
        v.push_back(OnCircle(cx, cy, r + width / 2, fromDegrees + (toDegrees - fromDegrees) * i / n));
    for (int i = n; i >= 0; --i)
        v.push_back(OnCircle(cx, cy, r - width / 2, fromDegrees + (toDegrees - fromDegrees) * i / n));
    return Polygon(v);
}

float Mask::Sample(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
    return At(x, y);
}

// Computes 1 - (1 - a)(1 - b), which never exceeds 1 for inputs in 0..1: 0.5 with 0.5 gives 0.75.
// This and the two methods below pair cells by index, so both masks must have the same size.
Mask& Mask::Union(const Mask& o)
{
    for (size_t i = 0; i < Cover.size(); ++i)
        Cover[i] = Cover[i] + o.Cover[i] - Cover[i] * o.Cover[i];
    return *this;
}

// Keeps the share the other mask leaves free: 0.8 less a cover of 0.5 leaves 0.4.
Mask& Mask::Subtract(const Mask& o)
{
    for (size_t i = 0; i < Cover.size(); ++i)
        Cover[i] *= 1 - o.Cover[i];
    return *this;
}

Mask& Mask::Intersect(const Mask& o)
{
    for (size_t i = 0; i < Cover.size(); ++i)
        Cover[i] *= o.Cover[i];
    return *this;
}

Mask& Mask::Scale(float factor)
{
    for (float& c : Cover)
        c = std::clamp(c * factor, 0.0f, 1.0f);
    return *this;
}

Mask& Mask::Invert()
{
    for (float& c : Cover)
        c = 1 - c;
    return *this;
}

Mask& Mask::Blur(float radius)
{
    // Three passes together spread wider than one box, hence the smaller radius: 10 gives boxes of
    // radius 6, reaching 18 pixels in all. The minimum of 1 means that even radius 0 blurs, so
    // callers must skip the call if they want none.
    const int r = std::max(1, int(std::lround(radius / 1.7f)));
    for (int pass = 0; pass < 3; ++pass)
        BoxPass(Cover, Width, Height, r, true);
    for (int pass = 0; pass < 3; ++pass)
        BoxPass(Cover, Width, Height, r, false);
    return *this;
}

Mask Mask::Shifted(int dx, int dy) const
{
    Mask out(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            out.At(x, y) = Sample(x - dx, y - dy);
    return out;
}

// Takes the strongest weighted neighbour instead of a sum, so solid areas stay at 1 and the new
// rim follows the shape. The cost is pixels times taps, which grows with the square of the radius.
Mask Mask::Grown(float radius) const
{
    Mask out = *this;
    const int r = int(std::ceil(radius)) + 1;
    struct Tap
    {
        int Dx, Dy;
        float Weight;
    };
    std::vector<Tap> taps;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
        {
            // Full weight up to the radius, then a linear fall to 0 over one pixel for a smooth
            // rim: with radius 1.5, a neighbour 1 away weighs 1, 2 away 0.5 and 3 away 0.
            const float w = std::clamp(radius + 1 - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (w > 0 && (dx || dy)) taps.push_back({dx, dy, w});
        }
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            float best = At(x, y);
            for (const Tap& t : taps)
                best = std::max(best, Sample(x + t.Dx, y + t.Dy) * t.Weight);
            out.At(x, y) = best;
        }
    return out;
}

// Scans the polygon edges from top to bottom. Each sub-row is cut into spans by the non-zero rule,
// and each span adds 1/16 of its exact width to the pixels it touches. Contours may lie partly or
// wholly outside the mask.
Mask Fill(const Path& path, int width, int height, bool unionMode)
{
    Mask mask(width, height);
    struct Edge
    {
        float X0, Y0, X1, Y1;
        int Dir;
    };
    std::vector<Edge> edges;
    for (const auto& source : path.Contours)
    {
        if (source.size() < 3) continue;
        std::vector<Vec2> c = source;
        // Turning every contour the same way makes windings add up where pieces overlap; it also
        // fills holes that are cut by an opposite turning.
        if (unionMode && SignedArea(c) < 0) std::reverse(c.begin(), c.end());
        for (size_t i = 0; i < c.size(); ++i)
        {
            Vec2 a = c[i], b = c[(i + 1) % c.size()];
            // A level edge can't be crossed by a level sample line, and its zero height would
            // divide by zero in the crossing formula.
            if (a.Y == b.Y) continue;
            int dir = 1;
            // Edges are stored top to bottom, with the original direction kept in dir for the
            // winding count.
            if (a.Y > b.Y)
            {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.X, a.Y, b.X, b.Y, dir});
        }
    }
    if (edges.empty()) return mask;
    // Sorting by upper end lets the row loop take in edges with one index that only moves forward.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.Y0 < b.Y0; });
    float top = edges.front().Y0, bottom = top;
    for (const Edge& e : edges)
        bottom = std::max(bottom, e.Y1);
    const int rowFrom = std::max(0, int(std::floor(top))),
              rowTo = std::min(height - 1, int(std::ceil(bottom)));

    std::vector<float> row(size_t(width) + 1), runs(size_t(width) + 2);
    std::vector<const Edge*> active;
    std::vector<std::pair<float, int>> crossings;
    size_t next = 0;
    const float weight = 1.0f / kSubRows;
    for (int y = rowFrom; y <= rowTo; ++y)
    {
        // Tests only the upper end, so edges that begin above the mask enter at the first visited
        // row.
        while (next < edges.size() && edges[next].Y0 < float(y + 1))
            active.push_back(&edges[next++]);
        active.erase(
            std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->Y1 <= float(y); }),
            active.end());
        if (active.empty()) continue;
        std::fill(row.begin(), row.end(), 0.0f);
        std::fill(runs.begin(), runs.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < kSubRows; ++s)
        {
            const float ys = float(y) + (float(s) + 0.5f) / kSubRows;
            crossings.clear();
            // The range is half-open, so a vertex shared by two edges counts once when a sample
            // line passes exactly through it.
            for (const Edge* e : active)
                if (e->Y0 <= ys && ys < e->Y1)
                    crossings.push_back({e->X0 + (ys - e->Y0) * (e->X1 - e->X0) / (e->Y1 - e->Y0), e->Dir});
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            float start = 0;
            for (const auto& [x, dir] : crossings)
            {
                // A span opens when the winding leaves 0 and closes when it returns. Squares over
                // 0..4 and 2..6 turning alike count 1, 2, 1, 0 and give the single span 0..6; an
                // opposite contour over 2..4 inside 0..6 counts 1, 0, 1, 0 and leaves a hole.
                const int before = winding;
                winding += dir;
                if (before == 0 && winding != 0) start = x;
                if (before != 0 && winding == 0)
                {
                    // The span [start, x) of this sub-row, exact across pixel columns.
                    const float a = std::clamp(start, 0.0f, float(width)),
                                b = std::clamp(x, 0.0f, float(width));
                    // Spans wholly left or right of the mask clamp to nothing. The winding is
                    // already updated, so skipping here doesn't upset later crossings.
                    if (b <= a) continue;
                    any = true;
                    const int ia = int(a), ib = int(b);
                    if (ia == ib)
                        row[ia] += (b - a) * weight;
                    else
                    {
                        // Only the end pixels are written directly; the full ones between are
                        // marked by a step up and a step down in runs. The span 2.25..5.5 adds
                        // 0.75 to row[2], 0.5 to row[5] and a run over pixels 3 and 4, in units of
                        // weight.
                        row[ia] += (float(ia + 1) - a) * weight;
                        runs[ia + 1] += weight;
                        runs[ib] -= weight;
                        // A span clamped to the right border has ib equal to width, where no pixel
                        // exists.
                        if (ib < width) row[ib] += (b - float(ib)) * weight;
                    }
                }
            }
        }
        if (!any) continue;
        float run = 0;
        for (int x = 0; x < width; ++x)
        {
            // The running total turns the steps into coverage for every pixel inside a span; the
            // minimum below absorbs rounding above 1.
            run += runs[x];
            mask.At(x, y) = std::min(1.0f, row[x] + run);
        }
    }
    return mask;
}

// Replaces the content instead of blending, and stores the colour premultiplied as the blending
// methods expect.
void Image::Clear(const Colour& c)
{
    for (size_t i = 0; i < Data.size(); i += 4)
    {
        Data[i] = c.R * c.A;
        Data[i + 1] = c.G * c.A;
        Data[i + 2] = c.B * c.A;
        Data[i + 3] = c.A;
    }
}

// Source over: white with alpha 0.5 through a cover of 0.5 has a = 0.25, so opaque black becomes
// 0.25 grey and stays opaque. Cells are paired by index, so the mask must have the image's size.
void Image::Paint(const Mask& mask, const Colour& c)
{
    for (size_t i = 0, n = size_t(Width) * Height; i < n; ++i)
    {
        const float m = mask.Cover[i];
        if (m <= 0) continue;
        const float a = c.A * m;
        float* d = &Data[i * 4];
        d[0] = c.R * a + d[0] * (1 - a);
        d[1] = c.G * a + d[1] * (1 - a);
        d[2] = c.B * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }
}

void Image::Paint(const Mask& mask, const std::function<Colour(float x, float y)>& colour)
{
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const float m = mask.At(x, y);
            if (m <= 0) continue;
            // The function is asked at the pixel's centre, and only for covered pixels.
            const Colour c = colour(float(x) + 0.5f, float(y) + 0.5f);
            const float a = c.A * m;
            float* d = At(x, y);
            d[0] = c.R * a + d[0] * (1 - a);
            d[1] = c.G * a + d[1] * (1 - a);
            d[2] = c.B * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

namespace
{
// The pixel box a path (blurred by `blur`) can touch, clipped to the image: x0, y0, w, h.
bool Box(const Path& path, int width, int height, float blur, int box[4])
{
    if (path.Empty()) return false;
    float x0, y0, x1, y1;
    path.Bounds(x0, y0, x1, y1);
    // Two pixels leave room for soft edges, and three times the blur covers its reach: a blur of
    // 8.5 spreads 15 pixels within a margin of 27.5.
    const float margin = 2 + blur * 3;
    const int bx0 = std::max(0, int(std::floor(x0 - margin))),
              by0 = std::max(0, int(std::floor(y0 - margin)));
    const int bx1 = std::min(width, int(std::ceil(x1 + margin))),
              by1 = std::min(height, int(std::ceil(y1 + margin)));
    // The shape lies outside the image; box stays unset, so callers return before reading it.
    if (bx1 <= bx0 || by1 <= by0) return false;
    box[0] = bx0, box[1] = by0, box[2] = bx1 - bx0, box[3] = by1 - by0;
    return true;
}
} // namespace

void Image::FillPath(const Path& path, const Colour& colour, bool unionMode, float blur)
{
    int box[4];
    if (!Box(path, Width, Height, blur, box)) return;
    // The path is shifted so that the box's corner becomes the mask's origin; the loop below adds
    // the corner back.
    Mask local =
        Fill(path.Transformed(Affine::Translate(-float(box[0]), -float(box[1]))), box[2], box[3], unionMode);
    // The box is already clipped to the image, so a shape crossing the border is blurred as if
    // nothing lay beyond it.
    if (blur > 0) local.Blur(blur);
    for (int y = 0; y < box[3]; ++y)
        for (int x = 0; x < box[2]; ++x)
        {
            const float a = colour.A * local.At(x, y);
            if (a <= 0) continue;
            float* d = At(box[0] + x, box[1] + y);
            d[0] = colour.R * a + d[0] * (1 - a);
            d[1] = colour.G * a + d[1] * (1 - a);
            d[2] = colour.B * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

void Image::FillPath(const Path& path, const std::function<Colour(float x, float y)>& colour, bool unionMode)
{
    int box[4];
    if (!Box(path, Width, Height, 0, box)) return;
    Mask local =
        Fill(path.Transformed(Affine::Translate(-float(box[0]), -float(box[1]))), box[2], box[3], unionMode);
    for (int y = 0; y < box[3]; ++y)
        for (int x = 0; x < box[2]; ++x)
        {
            const float m = local.At(x, y);
            if (m <= 0) continue;
            // Passes image coordinates, not box coordinates, so a gradient keeps its place however
            // the box is clipped.
            const Colour c = colour(float(box[0] + x) + 0.5f, float(box[1] + y) + 0.5f);
            const float a = c.A * m;
            float* d = At(box[0] + x, box[1] + y);
            d[0] = c.R * a + d[0] * (1 - a);
            d[1] = c.G * a + d[1] * (1 - a);
            d[2] = c.B * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

void Image::Draw(const Image& other, int ox, int oy, float opacity)
{
    for (int y = 0; y < other.Height; ++y)
        for (int x = 0; x < other.Width; ++x)
        {
            const int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= Width || ty >= Height) continue;
            const float* s = other.At(x, y);
            float* d = At(tx, ty);
            const float a = s[3] * opacity;
            // The source colour already contains its alpha, so it is scaled by opacity alone;
            // using a would apply the alpha twice.
            for (int c = 0; c < 3; ++c)
                d[c] = s[c] * opacity + d[c] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

// Walks the target pixels and looks up the source for each. The rectangle's sides must be above 0,
// as they are divisors, and the source needs at least one texel.
void Image::DrawScaled(const Image& o, float rx, float ry, float rw, float rh, bool mirror)
{
    const int x0 = std::max(0, int(std::floor(rx))), y0 = std::max(0, int(std::floor(ry)));
    const int x1 = std::min(Width, int(std::ceil(rx + rw))), y1 = std::min(Height, int(std::ceil(ry + rh)));
    // Shrinking takes several samples per pixel so that source texels aren't skipped: 64 texels
    // into 16 pixels take 4 per axis. The cap of 8 bounds the work at 64 samples per pixel.
    const int nx = std::clamp(int(std::ceil(o.Width / rw)), 1, 8),
              ny = std::clamp(int(std::ceil(o.Height / rh)), 1, 8);
    auto texel = [&](float u, float v, float* out)
    {
        // Bilinear on premultiplied colour, clamped at the edges.
        const float fx = std::clamp(u * o.Width - 0.5f, 0.0f, float(o.Width - 1));
        // The half-texel shift puts texel centres on whole numbers: with 4 rows, v = 0.5 gives
        // 1.5, midway between rows 1 and 2.
        const float fy = std::clamp(v * o.Height - 0.5f, 0.0f, float(o.Height - 1));
        const int ix = int(fx), iy = int(fy);
        const int jx = std::min(ix + 1, o.Width - 1), jy = std::min(iy + 1, o.Height - 1);
        const float tx = fx - ix, ty = fy - iy;
        for (int c = 0; c < 4; ++c)
            out[c] = (o.At(ix, iy)[c] * (1 - tx) + o.At(jx, iy)[c] * tx) * (1 - ty) +
                     (o.At(ix, jy)[c] * (1 - tx) + o.At(jx, jy)[c] * tx) * ty;
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                {
                    float u = (float(x) + (i + 0.5f) / nx - rx) / rw,
                          v = (float(y) + (j + 0.5f) / ny - ry) / rh;
                    if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
                    // Flipped after the range test; u = 0 becomes 1, which texel clamps to the
                    // last column.
                    if (mirror) u = 1 - u;
                    float t[4];
                    texel(u, v, t);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += t[c];
                }
            float* d = At(x, y);
            // Divides by all samples, including those skipped outside the rectangle, so edge
            // pixels get partial cover: 2 of 4 opaque samples give an alpha of 0.5.
            const float n = float(nx * ny), a = sum[3] / n;
            for (int c = 0; c < 3; ++c)
                d[c] = sum[c] / n + d[c] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

// On premultiplied data the colour needs both factors: the straight colour is then multiplied by
// c's channels and the alpha by c.A. With c.A = 1 the alpha is unchanged.
void Image::Tint(const Colour& c)
{
    for (size_t i = 0; i < Data.size(); i += 4)
    {
        Data[i] *= c.R * c.A;
        Data[i + 1] *= c.G * c.A;
        Data[i + 2] *= c.B * c.A;
        Data[i + 3] *= c.A;
    }
}

Mask Image::Alpha() const
{
    Mask m(Width, Height);
    for (size_t i = 0; i < m.Cover.size(); ++i)
        m.Cover[i] = Data[i * 4 + 3];
    return m;
}

// Divides the alpha back out of the colour. Texels with alpha 0 have no colour to recover and come
// out black.
Pixels Image::ToPixels() const
{
    Pixels p(Width, Height);
    for (size_t i = 0, n = size_t(Width) * Height; i < n; ++i)
    {
        const float a = std::clamp(Data[i * 4 + 3], 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c)
        {
            const float straight = a > 0 ? Data[i * 4 + c] / a : 0;
            // Clamped first because converting an out-of-range float to a byte is undefined;
            // adding 0.5 rounds to nearest, so 0.5 becomes 128.
            p.Rgba[i * 4 + c] = uint8_t(std::clamp(straight, 0.0f, 1.0f) * 255 + 0.5f);
        }
        p.Rgba[i * 4 + 3] = uint8_t(a * 255 + 0.5f);
    }
    return p;
}

// Premultiplies on the way in, so the colour of texels with alpha 0 is lost and a round trip
// through ToPixels returns them black.
Image Image::FromPixels(const Pixels& p)
{
    Image img(p.Width, p.Height);
    for (size_t i = 0, n = size_t(p.Width) * p.Height; i < n; ++i)
    {
        const float a = p.Rgba[i * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            img.Data[i * 4 + c] = p.Rgba[i * 4 + c] / 255.0f * a;
        img.Data[i * 4 + 3] = a;
    }
    return img;
}
} // namespace qvimg
