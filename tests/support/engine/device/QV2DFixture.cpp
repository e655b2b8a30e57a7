// A test fixture that starts the drawing device in a 1024 x 768 window with the baked fonts,
// the shared batch and a few generated textures, and reads back what was drawn.
#include "QV2DFixture.h"

#include "BaseSprite.h"

#include <stb_image_write.h>

namespace qvtest
{
void Display2DTest::SetUp()
{
    ASSERT_TRUE(Resources.Ok) << "the resource folder is built by the qv_resources target";
    DeviceTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Width(), kWidth);
    ASSERT_EQ(Height(), kHeight);
    // The test's own textures come first: its pixel probes read what it made, not the art.
    Engine->AddBitmapDirectories(Textures.Path());
    Engine->AddBitmapDirectories("data/bitmaps");
    GVertexBuffer::GlobalVB.Initialise(5000, true);

    LibTextEngine* text = GetTextEngine();
    text->Initialise();
    for (const BakedFont& f : kBakedFonts)
        ASSERT_NE(text->AddFont(("data/fonts/" + std::string(f.Texture) + ".dat").c_str(), f.Texture, f.Size,
                                f.Cell, kBakedRows, kBakedColumns),
                  nullptr)
            << f.Texture;

    Engine->BeginRender();
    Engine->ClearScreen(kBackground);
}

void Display2DTest::TearDown()
{
    GetTextEngine()->Release();
    GVertexBuffer::GlobalVB.Release();
    DeviceTest::TearDown();
}

Pixel Display2DTest::At(int x, int y)
{
    const Rgba p = ScreenPixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

Pixel Display2DTest::DrawQuad(float x)
{
    BaseSprite quad;
    quad.Width = quad.Height = 20;
    quad.PlaceLocal(x, 50);
    quad.DrawNoChecks();
    return At(static_cast<int>(x), 50);
}

std::vector<uint32_t> Display2DTest::ReadScreen()
{
    std::vector<uint32_t> bottomUp(static_cast<size_t>(kWidth) * kHeight), rows(bottomUp.size());
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth, kWidth,
                    rows.data() + static_cast<size_t>(y) * kWidth);
    return rows;
}

std::string Display2DTest::SaveScreenshot(const std::string& name)
{
    std::vector<uint32_t> pixels = ReadScreen();
    for (uint32_t& p : pixels)
        p |= 0xFF000000u; // the frame buffer has no alpha of its own
    std::string path = std::string(QV_BINARY_DIR) + "/" + name;
    EXPECT_TRUE(WritePng(path, kWidth, kHeight, pixels.data())) << path;
    return path;
}

bool Display2DTest::WritePng(const std::string& path, int w, int h, const uint32_t* rgba)
{
    return stbi_write_png(path.c_str(), w, h, 4, rgba, w * 4) != 0;
}
} // namespace qvtest
