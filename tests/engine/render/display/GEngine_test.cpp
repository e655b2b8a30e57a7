// The drawing device on a real window: start-up, the renderer lock across threads, the device's
// own shapes, clipping, render targets and their copies, and screenshots.
#include "GEngine.h"

#include "GEngineInternalState.h"
#include "GFile.h"
#include "Mutex.h"
#include "OGLTexture.h"
#include "QVDeviceTest.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using qvtest::Rgba;

namespace
{
constexpr unsigned int kRed = 0xff0000ff; // packed with red in the low byte
constexpr unsigned int kGreen = 0xff00ff00;
constexpr unsigned int kBlue = 0xffff0000;
constexpr Rgba kRedPixel = {255, 0, 0, 255};
constexpr Rgba kGreenPixel = {0, 255, 0, 255};
constexpr Rgba kBluePixel = {0, 0, 255, 255};
constexpr Rgba kBlackPixel = {0, 0, 0, 255};

class GEngineTest : public qvtest::DeviceTest
{
protected:
    void Clear()
    {
        Engine->BeginRender();
        Engine->ClearScreen(0xff000000);
    }

    // Pixels of the back buffer in a window rectangle, row by row from the top.
    std::vector<Rgba> ScreenRect(int left, int top, int width, int height)
    {
        std::vector<Rgba> pixels(size_t(width) * height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(left, Height() - top - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // OpenGL delivers the bottom row first.
        std::vector<Rgba> topDown(pixels.size());
        for (int y = 0; y < height; ++y)
            std::copy_n(&pixels[size_t(height - 1 - y) * width], width, &topDown[size_t(y) * width]);
        return topDown;
    }

    GEngine::IRenderTarget* BackBuffer() { return Engine->PState->PBackBuffer; }
};
} // namespace

TEST_F(GEngineTest, OpensTheWindowAndContext)
{
    int w = 0, h = 0;
    SDL_GetWindowSize(Engine->PState->PWindow, &w, &h);
    EXPECT_EQ(Width(), w);
    EXPECT_EQ(Height(), h);
    EXPECT_TRUE(Engine->BWindowed);
    EXPECT_TRUE(Engine->BShaderSupport);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), Engine->PState->Context);
    EXPECT_TRUE(Boxes.Boxes.empty());

    // Asked for 1024 x 768: a window as large as the desktop becomes a full-desktop one.
    int desktopWidth = 0, desktopHeight = 0;
    Engine->GetDesktopSize(desktopWidth, desktopHeight);
    const std::string kind = w == desktopWidth && h == desktopHeight ? "desktop" : "windowed";
    EXPECT_NE(DebugLog().find("Setting Resolution: " + std::to_string(w) + "x" + std::to_string(h) + "@0 [" +
                              kind + "]"),
              std::string::npos);
    const bool fullDesktop = (SDL_GetWindowFlags(Engine->PState->PWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                             SDL_WINDOW_FULLSCREEN_DESKTOP;
    EXPECT_EQ(fullDesktop, kind == "desktop");
    // One display: the desktop entry comes first and carries no display suffix.
    const std::vector<GEngine::VideoMode>& modes = Engine->GetDisplayModes();
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.front().Name, "Full Desktop");
    EXPECT_EQ(modes.front().Width, desktopWidth);
    EXPECT_NE(DebugLog().find("OpenGL Version : "), std::string::npos);

    // The back buffer is the current target, and the projection puts (0, 0) at the top-left.
    auto* target = static_cast<OGLRenderTarget*>(Engine->PCurrentRenderTarget);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Name, "Backbuffer");
    EXPECT_EQ(target->Framebuffer, 0u);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], w);
    EXPECT_EQ(viewport[3], h);
}

TEST_F(GEngineTest, FillRectColoursExactlyItsPixels)
{
    Clear();
    RECT rect = {10, 20, 30, 40};
    Engine->FillRect(&rect, kRed);
    const std::vector<Rgba> pixels = ScreenRect(0, 0, 50, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 50; ++x)
        {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 40;
            ASSERT_EQ(pixels[size_t(y) * 50 + x], inside ? kRedPixel : kBlackPixel) << x << "," << y;
        }
}

TEST_F(GEngineTest, PrimitiveCountsDrawOnlyTheirVertices)
{
    // Each array holds one or two vertices more than its count needs; those extra vertices
    // would reach a spot that must stay black.
    auto v = [](float x, float y) { return _D3DTLVERTEX{x, y, 0, 1, kRed, 0, 0}; };
    struct Case
    {
        const char* Name;
        GEngine::PRIMITIVETYPE Type;
        unsigned int Count;
        std::vector<_D3DTLVERTEX> Vertices;
        POINT Drawn;  // lit by the vertices the count covers
        POINT Beyond; // lit only if more vertices were drawn
    };
    const Case cases[] = {
        {"strip of 2 triangles: 4 vertices",
         GEngine::PT_TRIANGLESTRIP,
         2,
         {v(10, 200), v(30, 200), v(10, 220), v(30, 220), v(50, 200), v(50, 220)},
         {20, 210},
         {40, 210}},
        {"list of 1 line: 2 vertices",
         GEngine::PT_LINELIST,
         1,
         {v(10, 300), v(60, 300), v(10, 320), v(60, 320)},
         {35, 300},
         {35, 320}},
        {"strip of 4 lines: 5 vertices",
         GEngine::PT_LINESTRIP,
         4,
         {v(100, 300), v(160, 300), v(160, 340), v(100, 340), v(100, 300), v(100, 380)},
         {100, 320},
         {100, 365}},
    };
    // A line may fall on either side of a pixel boundary: look one pixel around the spot.
    auto lit = [this](POINT p)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ScreenPixel(p.x + dx, p.y + dy) != kBlackPixel) return true;
        return false;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Clear();
        Engine->SetTexture(0, nullptr);
        EXPECT_EQ(Engine->DrawPrimitiveUP(c.Type, c.Count, c.Vertices.data(), sizeof(_D3DTLVERTEX)), 0);
        EXPECT_TRUE(lit(c.Drawn));
        EXPECT_FALSE(lit(c.Beyond));
    }
}

TEST_F(GEngineTest, ClipViewportCutsAtTheRectangleAndKeepsScreenCoordinates)
{
    Clear();
    const RECT clip = {100, 50, 300, 150};
    Engine->ClipViewport(clip);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 100);
    EXPECT_EQ(viewport[1], Height() - 150); // 618 on a 768-high window
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 100);

    RECT everything = {0, 0, Width(), Height()};
    Engine->FillRect(&everything, kGreen);
    RECT inner = {150, 60, 160, 70};
    Engine->FillRect(&inner, kRed);
    Engine->RestoreViewport();
    RECT outside = {0, 0, 5, 5};
    Engine->FillRect(&outside, kBlue);

    struct Probe
    {
        int X, Y;
        Rgba Expected;
    } probes[] = {
        {100, 50, kGreenPixel}, {299, 149, kGreenPixel}, {99, 50, kBlackPixel}, {300, 100, kBlackPixel},
        {100, 49, kBlackPixel}, {100, 150, kBlackPixel}, {150, 60, kRedPixel},  {159, 69, kRedPixel},
        {160, 69, kGreenPixel}, {149, 60, kGreenPixel},  {0, 0, kBluePixel},    {4, 4, kBluePixel},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(ScreenPixel(p.X, p.Y), p.Expected) << p.X << "," << p.Y;
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], Width());
    EXPECT_EQ(viewport[3], Height());
}

TEST_F(GEngineTest, RenderTargetIsDrawnIntoAndCopiedBackUpright)
{
    Engine->CreateRenderTarget(64, 64, "rt_test", true);
    GEngine::ITexture* texture = Engine->GetTexture("rt_test");
    ASSERT_NE(texture, nullptr);
    GEngine::IRenderTarget* target = texture->GetRenderTarget();

    // Draw into the texture: green over its top half, in the target's own coordinates.
    Engine->SetCurrentRenderTarget(0, target);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 64);
    Engine->ClearScreen(0xff000000);
    RECT top = {0, 0, 64, 32};
    Engine->FillRect(&top, kGreen);
    Engine->SetCurrentRenderTarget(0, BackBuffer());
    Clear();

    // Into the back buffer the copy is not turned: the green half stays above the black one.
    // Its rectangle is in OpenGL window coordinates, so (0, 0, 64, 64) is the bottom-left corner.
    RECT corner = {0, 0, 64, 64};
    EXPECT_EQ(Engine->StretchRect(target, nullptr, BackBuffer(), &corner, GEngine::TEXF_POINT), 0);
    EXPECT_EQ(ScreenPixel(10, Height() - 60), kGreenPixel);
    EXPECT_EQ(ScreenPixel(10, Height() - 10), kBlackPixel);
    EXPECT_EQ(ScreenPixel(10, Height() - 70), kBlackPixel);

    // The target in use before the copy is the target in use after it.
    GLint drawing = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    EXPECT_EQ(drawing, 0);
    target->Release();
    texture->Release();
}

TEST_F(GEngineTest, CopyIntoATextureTargetIsTurnedUpsideDown)
{
    Engine->CreateRenderTarget(1024, 1024, "rt_copy", false);
    GEngine::ITexture* texture = Engine->GetTexture("rt_copy");
    GEngine::IRenderTarget* target = texture->GetRenderTarget();

    // Red over the window's top half, blue over its bottom half.
    Clear();
    RECT top = {0, 0, Width(), Height() / 2};
    RECT bottom = {0, Height() / 2, Width(), Height()};
    Engine->FillRect(&top, kRed);
    Engine->FillRect(&bottom, kBlue);

    // Whole window into the whole texture: OpenGL's bottom row (the window's last) lands at the
    // texture's top, so the texture's first row holds the window's first row.
    EXPECT_EQ(Engine->StretchRect(BackBuffer(), nullptr, target, nullptr, GEngine::TEXF_LINEAR), 0);
    const std::vector<Rgba> texels = Texels(texture);
    ASSERT_EQ(texels.size(), 1024u * 1024u);
    EXPECT_EQ(texels[10 * 1024 + 10], kRedPixel);
    EXPECT_EQ(texels[1013 * 1024 + 10], kBluePixel);

    GLint drawing = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    EXPECT_EQ(drawing, 0);
    target->Release();
    texture->Release();
}

TEST_F(GEngineTest, NestedLocksMoveTheContextOnlyAtTheOuterLevel)
{
    // Start-up left the context current without the lock; the lock's outer level now owns it.
    Engine->LockRenderer(__FILE__, __LINE__);
    Engine->LockRenderer(__FILE__, __LINE__);
    EXPECT_EQ(Engine->PRendererLock->Depth(), 2);
    Engine->UnlockRenderer();
    EXPECT_EQ(SDL_GL_GetCurrentContext(), Engine->PState->Context);
    Engine->UnlockRenderer();
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(DebugLog().find("Waiting for render thread"), std::string::npos);
}

TEST_F(GEngineTest, SecondThreadWaitsForTheLockThenDrawsWithTheContext)
{
    Engine->LockRenderer(__FILE__, __LINE__);
    Clear();

    std::atomic<bool> drew{false};
    SDL_GLContext seen = nullptr;
    Rgba pixel{};
    std::thread worker(
        [&]
        {
            Engine->LockRenderer("worker.cpp", 77);
            seen = SDL_GL_GetCurrentContext();
            RECT rect = {0, 0, 8, 8};
            Engine->FillRect(&rect, kGreen);
            glFinish();
            pixel = ScreenPixel(3, 3);
            drew = true;
            Engine->UnlockRenderer();
        });

    // The worker logs the wait before it blocks; only then does the main thread let go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (DebugLog().find("Waiting for render thread [worker.cpp,77]]") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(drew);
    Engine->UnlockRenderer();
    worker.join();

    EXPECT_NE(DebugLog().find("Waiting for render thread [worker.cpp,77]]"), std::string::npos);
    EXPECT_EQ(seen, Engine->PState->Context);
    EXPECT_EQ(pixel, kGreenPixel);

    Engine->LockRenderer(__FILE__, __LINE__);
    EXPECT_EQ(ScreenPixel(3, 3), kGreenPixel);
    Engine->UnlockRenderer();
}

namespace
{
struct Picture
{
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgb; // top row first
    Rgba At(int x, int y) const
    {
        const unsigned char* p = &Rgb[(size_t(y) * Width + x) * 3];
        return {p[0], p[1], p[2], 255};
    }
};

Picture DecodeJpeg(const std::string& bytes)
{
    Picture picture;
    tjhandle decoder = tjInitDecompress();
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int subsampling = 0;
    if (tjDecompressHeader2(decoder, const_cast<unsigned char*>(data), bytes.size(), &picture.Width,
                            &picture.Height, &subsampling) == 0)
    {
        picture.Rgb.resize(size_t(picture.Width) * picture.Height * 3);
        tjDecompress2(decoder, data, bytes.size(), picture.Rgb.data(), picture.Width, picture.Width * 3,
                      picture.Height, TJPF_RGB, 0);
    }
    tjDestroy(decoder);
    return picture;
}

bool Near(const Rgba& a, const Rgba& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > 24) return false;
    return true;
}

class GEngineScreenshotTest : public GEngineTest
{
protected:
    void SetUp() override
    {
        // The wide run checks rows that are not a multiple of four bytes (1366 x 3 = 4098).
        if (const char* width = getenv("QV_EXPECT_WIDTH"))
        {
            ExpectedWidth = atoi(width);
            RequestWidth = ExpectedWidth;
        }
        GEngineTest::SetUp();
    }
    int ExpectedWidth = 0;
};
} // namespace

TEST_F(GEngineScreenshotTest, FlipWritesTheLastRequestedJpegUpright)
{
    if (ExpectedWidth)
    {
        ASSERT_EQ(Width(), ExpectedWidth);
    }
    Clear();
    // A red block at the top-left and a one-pixel-wide green column near the right edge:
    // rows that slipped by a byte would bend the column.
    RECT block = {0, 0, 64, 32};
    Engine->FillRect(&block, kRed);
    const int column = Width() - 37;
    RECT line = {column - 4, 0, column + 4, Height()};
    Engine->FillRect(&line, kGreen);
    Engine->EndRender();

    const std::string first = Work / "first.jpg";
    const std::string second = Work / "second.jpg";
    Engine->SaveScreenshot(first.c_str(), GEngine::IMAGE_JPEG);
    Engine->SaveScreenshot(second.c_str(), GEngine::IMAGE_JPEG);
    EXPECT_TRUE(qvtest::ReadFile(second).empty()); // nothing before the Flip
    Engine->Flip();
    EXPECT_TRUE(qvtest::ReadFile(first).empty());
    EXPECT_FALSE(Engine->BScreenshotPending);

    const Picture picture = DecodeJpeg(qvtest::ReadFile(second));
    ASSERT_EQ(picture.Width, Width());
    ASSERT_EQ(picture.Height, Height());
    EXPECT_TRUE(Near(picture.At(8, 8), kRedPixel));
    EXPECT_TRUE(Near(picture.At(8, Height() - 8), kBlackPixel));
    for (int y = 0; y < Height(); y += 7)
    {
        ASSERT_TRUE(Near(picture.At(column, y), kGreenPixel)) << "row " << y;
        ASSERT_TRUE(Near(picture.At(column - 12, y), kBlackPixel)) << "row " << y;
        ASSERT_TRUE(Near(picture.At(column + 12, y), kBlackPixel)) << "row " << y;
    }
}

TEST_F(GEngineTest, FailedScreenshotsLeaveNoFile)
{
    Clear();
    // JPEG cannot hold a picture this wide: the encoder fails, the error is logged once, and
    // no half-written file is left behind.
    const std::string tooWide = Work / "wide.jpg";
    const GEngine::VideoMode window = Engine->CurrentMode;
    Engine->CurrentMode.Width = 70000;
    Engine->CurrentMode.Height = 1;
    Engine->WriteScreenshot(tooWide, GEngine::IMAGE_JPEG, nullptr);
    Engine->CurrentMode = window;
    EXPECT_EQ(ErrorLines("Error saving jpeg screenshot: "), 1);
    EXPECT_FALSE(GFile::FileExists(tooWide));

    // A folder that does not exist: nothing is created.
    const std::string nowhere = Work / "missing/folder/shot.jpg";
    Engine->WriteScreenshot(nowhere, GEngine::IMAGE_JPEG, nullptr);
    EXPECT_TRUE(qvtest::ReadFile(nowhere).empty());

    // Only JPEG is written.
    const std::string other = Work / "other.jpg";
    Engine->WriteScreenshot(other, static_cast<GEngine::IMAGEFORMAT>(0), nullptr);
    EXPECT_TRUE(qvtest::ReadFile(other).empty());
}
