// The flag backdrop: a square as wide as the window, centred on it, loaded under the renderer lock from
// the worker as the load job does; and nothing at all without a window.
#include "GUI_Flag.h"

#include "QVDeviceTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace
{
class GUI_FlagTest : public qvtest::DeviceTest
{
protected:
    void SetUp() override
    {
        if (const char* width = getenv("QV_EXPECT_WIDTH")) RequestWidth = atoi(width);
        DeviceTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Width(), RequestWidth);
        Engine->AddBitmapDirectories(QV_SOURCE_DIR "/tests/fixtures/device/bitmaps");
    }
};
} // namespace

TEST_F(GUI_FlagTest, TheFlagIsACentredSquareAsWideAsTheWindow)
{
    GUI_Flag flag;
    // The main thread lets go of the context between frames, as the loop's lock does; the load
    // job then sets the flag on the worker, under the lock.
    Engine->LockRenderer(__FILE__, __LINE__);
    Engine->UnlockRenderer();
    std::thread([&] { flag.SetFlag("bgr.dds"); }).join();
    Engine->LockRenderer(__FILE__, __LINE__);
    ASSERT_NE(flag.Sprite.Texture.GetTexture(), nullptr);
    EXPECT_EQ(flag.FlagName, "bgr.dds");
    const float w = float(Width()), h = float(Height());
    const _D3DTLVERTEX* v = flag.Sprite.Verts;
    EXPECT_FLOAT_EQ(v[0].sx, 0.0f);
    EXPECT_FLOAT_EQ(v[3].sx, w);
    EXPECT_FLOAT_EQ(v[0].sy, (h - w) / 2);
    EXPECT_FLOAT_EQ(v[3].sy, (h + w) / 2);

    Engine->BeginRender();
    Engine->ClearScreen(0xFF000000);
    flag.Draw();
    EXPECT_EQ(ScreenPixel(0, 0), (qvtest::Rgba{255, 255, 0, 255})); // the 2 x 2 yellow fixture
    EXPECT_EQ(ScreenPixel(Width() - 1, Height() - 1), (qvtest::Rgba{255, 255, 0, 255}));
    Engine->EndRender();
    Engine->UnlockRenderer();
}

TEST(GUI_FlagHeadlessTest, WithoutAWindowOnlyTheNameIsKept)
{
    GUI_Flag flag;
    flag.SetFlag("flag_calvera.dds");
    EXPECT_EQ(flag.FlagName, "flag_calvera.dds");
    EXPECT_EQ(flag.Sprite.Texture.PRecord, nullptr);
    flag.Draw();
}
