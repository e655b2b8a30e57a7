// The rasteriser: exact coverage at edges, areas that match the shapes, holes cut by a contour
// turning the other way, strokes that merge, and mask arithmetic.
#include "Raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace
{
using qvimg::Fill;
using qvimg::Mask;
using qvimg::Path;

float Area(const Mask& m)
{
    return std::accumulate(m.Cover.begin(), m.Cover.end(), 0.0f);
}

TEST(Raster, FilledShapesCoverTheirArea)
{
    struct Case
    {
        const char* What;
        Path Shape;
        float Area;
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"a pixel-aligned square", Path::Rect(4, 4, 10, 10), 100},
        {"a square off the grid", Path::Rect(4.25f, 4.5f, 10, 10), 100},
        {"a circle", Path::Circle(32, 32, 20), pi * 400},
        {"a triangle", Path::Polygon({{2, 2}, {42, 2}, {2, 42}}), 800},
        {"a round rectangle", Path::RoundRect(4, 4, 40, 20, 6), 800 - (4 - pi) * 36},
        {"a shape half outside", Path::Rect(-10, 10, 20, 10), 100},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Area(Fill(c.Shape, 64, 64)), c.Area, c.Area * 0.01f) << c.What;
}

TEST(Raster, AnEdgeAcrossAPixelCoversItsShare)
{
    const Mask m = Fill(Path::Rect(2.25f, 0, 10, 10), 16, 16);
    EXPECT_NEAR(m.At(2, 5), 0.75f, 0.01f);
    EXPECT_NEAR(m.At(3, 5), 1.0f, 0.001f);
    EXPECT_NEAR(m.At(12, 5), 0.25f, 0.01f);
    EXPECT_EQ(m.At(1, 5), 0.0f);
    const Mask h = Fill(Path::Rect(0, 3.5f, 10, 4), 16, 16);
    EXPECT_NEAR(h.At(5, 3), 0.5f, 0.07f); // sub-rows: within one of sixteen
}

TEST(Raster, ContoursTurningBackCutHolesUnlessMerged)
{
    // A ring as glyphs draw it: the inner contour runs the other way.
    Path ring = Path::Circle(32, 32, 20);
    Path inner = Path::Circle(32, 32, 10);
    std::reverse(inner.Contours[0].begin(), inner.Contours[0].end());
    ring.Add(inner);
    EXPECT_EQ(Fill(ring, 64, 64, false).At(32, 32), 0.0f);
    EXPECT_NEAR(Fill(ring, 64, 64, false).At(32, 17), 1.0f, 0.001f);
    // Merged (union mode), the same contours fill the middle.
    EXPECT_NEAR(Fill(ring, 64, 64, true).At(32, 32), 1.0f, 0.001f);
    // A stroke's overlapping pieces merge without gaps at the joint.
    const Mask stroke = Fill(Path::Stroke({{8, 8}, {40, 8}, {40, 40}}, 6), 64, 64);
    EXPECT_NEAR(stroke.At(40, 8), 1.0f, 0.001f);
    EXPECT_NEAR(stroke.At(24, 8), 1.0f, 0.001f);
    EXPECT_EQ(stroke.At(24, 24), 0.0f);
}

TEST(Raster, MasksCombineAndGrow)
{
    Mask a = Fill(Path::Rect(0, 0, 8, 16), 16, 16);
    const Mask b = Fill(Path::Rect(4, 0, 8, 16), 16, 16);
    EXPECT_NEAR(Area(Mask(a).Union(b)), 12 * 16, 0.1f);
    EXPECT_NEAR(Area(Mask(a).Intersect(b)), 4 * 16, 0.1f);
    EXPECT_NEAR(Area(Mask(a).Subtract(b)), 4 * 16, 0.1f);
    const Mask grown = Fill(Path::Rect(6, 6, 4, 4), 16, 16).Grown(2);
    EXPECT_NEAR(grown.At(4, 8), 1.0f, 0.001f); // two pixels out
    EXPECT_EQ(grown.At(2, 8), 0.0f);
    // A blur keeps the coverage it spreads.
    EXPECT_NEAR(Area(Fill(Path::Rect(20, 20, 8, 8), 48, 48).Blur(3)), 64, 0.5f);
}
} // namespace
