// A test fixture that starts the drawing device in a 1024 x 768 window with the baked fonts,
// the shared batch and a few generated textures, and reads back what was drawn.
#pragma once

#include "GEngine.h"
#include "GVertexBuffer.h"
#include "LibTextEngine.h"
#include "QVDeviceTest.h"
#include "QVInFolder.h"

#include <GL/glew.h>
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest
{
// The four fonts of the game as the build bakes them: name, native size, cell size.
struct BakedFont
{
    const char* Texture;
    int Size;
    int Cell;
};
inline constexpr BakedFont kBakedFonts[] = {
    {"Open Sans Semibold_24.dds", 24, 30},
    {"Open Sans ExtraBold_36.dds", 36, 45},
    {"Open Sans Bold_24.dds", 24, 30},
    {"Open Sans ExtraBold_32.dds", 32, 36},
};
inline constexpr int kBakedRows = 23;
inline constexpr int kBakedColumns = 10;

struct Pixel
{
    uint8_t r, g, b, a;
};

// The device fixture in a window of exactly kWidth x kHeight, run from the build's resource
// folder so the game's "data/" paths resolve, with the 2D batch and the fonts ready.
class Display2DTest : public DeviceTest
{
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr uint32_t kBackground = 0xFF402010; // packed: red 0x10, green 0x20, blue 0x40

    Display2DTest()
    {
        RequestWidth = kWidth;
        RequestHeight = kHeight;
    }
    void SetUp() override;
    void TearDown() override;

    // A texture of its own in the scratch texture folder: w x h texels filled by `texel`
    // (x, y -> packed colour, red in the low byte).
    template <typename F> void MakeTexture(const std::string& name, int w, int h, F texel)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = texel(x, y);
        WritePng(Textures / name, w, h, pixels.data());
    }

    // The back buffer's pixel at screen coordinates (top-left origin).
    Pixel At(int x, int y);
    // Draws an untextured 20 x 20 quad at (x, 50) with whatever the device has bound (texture,
    // effect) and reads the pixel there.
    Pixel DrawQuad(float x);
    // Every pixel of the back buffer, rows top first.
    std::vector<uint32_t> ReadScreen();
    // Saves the back buffer as a PNG under the build folder and returns its path.
    std::string SaveScreenshot(const std::string& name);
    static bool WritePng(const std::string& path, int w, int h, const uint32_t* rgba);

    // The build's resource folder holds "data/bitmaps" and "data/fonts" with the baked fonts.
    InFolder Resources{QV_BINARY_DIR "/res"};
    TempDir Textures; // scratch texture folder, searched before the resource folder's bitmaps
};

inline bool IsColour(Pixel p, uint32_t packed, int slack = 8)
{
    auto near = [slack](int a, int b) { return a - b <= slack && b - a <= slack; };
    return near(p.r, packed & 0xFF) && near(p.g, (packed >> 8) & 0xFF) && near(p.b, (packed >> 16) & 0xFF);
}
} // namespace qvtest
