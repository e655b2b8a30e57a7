// Sprite geometry without drawing: placing by the centre (rotated or not), atlas cells,
// texture-coordinate edits, rotation wrap-round and the on-screen test.
#include "BaseSprite.h"

#include "GEngine.h"

#include <gtest/gtest.h>

namespace
{
// Places sprites and edits their texture coordinates, then reads the results straight from the
// vertices, so nothing is drawn. Vertices 0 to 3 are top-left, top-right, bottom-left and
// bottom-right, which is why checking 0 and 3 pins down an upright rectangle. The screen size
// lives in the shared engine object and is set before each test. Steps within a test build on one
// sprite's state, so their order matters.
class SpriteGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected answers of the on-screen test assume this 1024 x 768 mode.
        GEngine::GetEngine()->CurrentMode.Width = 1024;
        GEngine::GetEngine()->CurrentMode.Height = 768;
    }

    // Sets the size only; the corners get their positions from a later PlaceLocal call.
    static BaseSprite Sized(float w, float h)
    {
        BaseSprite s;
        s.Width = w;
        s.Height = h;
        return s;
    }
};

TEST_F(SpriteGeometryTest, PlacesByTheCentreWithAndWithoutRotation)
{
    BaseSprite s = Sized(10, 6);
    s.PlaceLocal(100, 50);
    EXPECT_FLOAT_EQ(s.Verts[0].sx, 95);
    EXPECT_FLOAT_EQ(s.Verts[0].sy, 47);
    EXPECT_FLOAT_EQ(s.Verts[3].sx, 105);
    EXPECT_FLOAT_EQ(s.Verts[3].sy, 53);

    s.Rotation = 90;
    s.PlaceLocal(100, 50);
    // The corner offset (-5, -3) turned by 90 degrees becomes (3, -5), giving (103, 45).
    EXPECT_NEAR(s.Verts[0].sx, 103, 1e-4);
    EXPECT_NEAR(s.Verts[0].sy, 45, 1e-4);
    s.PlaceLocalFast(100, 50); // table sine and cosine of whole degrees
    EXPECT_NEAR(s.Verts[0].sx, 103, 1e-4);
    EXPECT_NEAR(s.Verts[0].sy, 45, 1e-4);
    // Rotation is still 90 here, so the flag has to override it for the upright corner to return.
    s.BNoRotation = true;
    s.PlaceLocal(100, 50);
    EXPECT_FLOAT_EQ(s.Verts[0].sx, 95);

    BaseSprite fromRect(RECT{10, 20, 31, 41}); // 21 x 21, centred on the integer halves (20, 30)
    EXPECT_FLOAT_EQ(fromRect.Verts[0].sx, 9.5f);
    EXPECT_FLOAT_EQ(fromRect.Verts[3].sy, 40.5f);
    EXPECT_FLOAT_EQ(fromRect.GetCenterX(), 20);
    // The edges already lie on half pixels, so they must stay where they are.
    fromRect.ClampTexelsToPixels();
    EXPECT_FLOAT_EQ(fromRect.Verts[0].sx, 9.5f);
    EXPECT_FLOAT_EQ(fromRect.Verts[3].sx, 30.5f);
}

TEST_F(SpriteGeometryTest, ShowsAtlasCellsAndEditsTextureCoordinates)
{
    struct Case
    {
        // The index counts from 0 along each row: 5 in 2 x 4 is row 1, column 1.
        int rows, columns, index;
        float u0, v0, u1, v1;
    };
    const Case cases[] = {
        {2, 4, 5, 0.25f, 0.5f, 0.5f, 1.0f}, {4, 4, 6, 0.5f, 0.25f, 0.75f, 0.5f}, // SetUV(16, 6): a 4 x 4 grid
    };
    for (const Case& c : cases)
    {
        BaseSprite s;
        // Equal rows and columns select the overload taking the total number of cells.
        if (c.rows == c.columns)
            s.SetUV(c.rows * c.columns, c.index);
        else
            s.SetUV(c.rows, c.columns, c.index);
        EXPECT_FLOAT_EQ(s.Verts[0].tu, c.u0);
        EXPECT_FLOAT_EQ(s.Verts[0].tv, c.v0);
        EXPECT_FLOAT_EQ(s.Verts[3].tu, c.u1);
        EXPECT_FLOAT_EQ(s.Verts[3].tv, c.v1);
    }

    BaseSprite s;
    s.SetUV(0.5f, 0.0f, 1.0f, 0.5f);
    // Old coordinates are scaled into the new range: u 0.5 becomes 0.25, v 0.5 becomes 0.5 + 0.5 *
    // 0.5 = 0.75.
    s.AdjustUVToAtlas(0.0f, 0.5f, 0.5f, 1.0f); // into the atlas's bottom-left quarter
    EXPECT_FLOAT_EQ(s.Verts[0].tu, 0.25f);
    EXPECT_FLOAT_EQ(s.Verts[0].tv, 0.5f);
    EXPECT_FLOAT_EQ(s.Verts[3].tu, 0.5f);
    EXPECT_FLOAT_EQ(s.Verts[3].tv, 0.75f);
    s.MirrorLeftRight();
    EXPECT_FLOAT_EQ(s.Verts[0].tu, 0.5f);
    EXPECT_FLOAT_EQ(s.Verts[1].tu, 0.25f);
    s.MirrorUpDown();
    EXPECT_FLOAT_EQ(s.Verts[0].tv, 0.75f);
    // Restores the full 0 to 1 width, not the atlas range held before mirroring.
    s.ResetMirrorLeftRight();
    EXPECT_FLOAT_EQ(s.Verts[2].tu, 0);
    EXPECT_FLOAT_EQ(s.Verts[3].tu, 1);
    // Texture size, then left, top, right and bottom in pixels: 128 / 256 = 0.5 and 96 / 256 =
    // 0.375.
    s.SetUVPx(256, 64, 32, 128, 96);
    EXPECT_FLOAT_EQ(s.Verts[1].tu, 0.5f);
    EXPECT_FLOAT_EQ(s.Verts[2].tv, 0.375f);
}

TEST_F(SpriteGeometryTest, RotationWrapsRoundOnce)
{
    struct Case
    {
        float start, by, result;
    };
    // A sum of exactly 360 becomes 0, and a negative one gains 360: 10 - 30 = -20 gives 340.
    const Case cases[] = {{350, 30, 20}, {10, -30, 340}, {0, 360, 0}, {100, 20, 120}};
    for (const Case& c : cases)
    {
        BaseSprite s;
        s.Rotation = c.start;
        s.Rotate(c.by);
        EXPECT_FLOAT_EQ(s.Rotation, c.result) << c.start << " + " << c.by;
    }
}

TEST_F(SpriteGeometryTest, TellsWhetherItIsOnScreen)
{
    struct Case
    {
        float left, top, right, bottom;
        bool onscreen;
    };
    const Case cases[] = {
        {10, 10, 50, 50, true},
        {-2000, -2000, 3000, 3000, true}, // corners all outside, covering the whole screen
        {-300, 100, -100, 200, false},    // wholly left of the screen
        {-100, 100, 2000, 200, true},     // spans the width
        {100, -100, 200, 1000, true},     // spans the height
        {1100, -100, 1200, 1000, false},  // spans the height right of the screen
    };
    for (const Case& c : cases)
    {
        BaseSprite s;
        s.PlaceVerts(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(s.IsOnscreen(), c.onscreen) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
    // Half the diagonal is about 70.7; unrotated, the right edge would stop at -60 + 50 = -10, off
    // the screen.
    BaseSprite turned = Sized(100, 100);
    turned.Rotation = 45;
    turned.PlaceLocal(-60, 300); // its right corner reaches x = 10
    EXPECT_TRUE(turned.IsOnscreen());
    // The right corner now ends near -80 + 70.7 = -9.3.
    turned.PlaceLocal(-80, 300);
    EXPECT_FALSE(turned.IsOnscreen());

    // Spans 15 to 25 on both axes once placed, so x = 15 is exactly the left edge.
    BaseSprite box = Sized(10, 10);
    box.PlaceLocal(20, 20);
    EXPECT_TRUE(box.IsPointInside(20, 20));
    EXPECT_FALSE(box.IsPointInside(15, 20)); // edges excluded
}
} // namespace
