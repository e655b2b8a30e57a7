// The drawing fixture of the toolkit's tests: the device with the fonts, the frame textures
// made here as small uncompressed DDS files, the texture cache filled and the input clean.
#pragma once

#include "GUI_TestWindows.h"
#include "GUI_TextureCache.h"
#include "QV2DFixture.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace guitest
{
// Packed colours (red in the low byte) used by the test textures.
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kFrameEdge = 0xFF808080; // corners and edges of the frame atlas
inline constexpr uint32_t kCloseRed = 0xFF0000FF;
inline constexpr uint32_t kCloseGreen = 0xFF00FF00;
inline constexpr uint32_t kBoxGrey = 0xFFC0C0C0;
inline constexpr uint32_t kFillDark = 0xFF202020;

class ToolkitDisplayTest : public qvtest::Display2DTest
{
protected:
    void SetUp() override
    {
        Display2DTest::SetUp();
        if (HasFatalFailure()) return;
        // The frame atlas: 4 x 4 cells of 8 texels, edges grey, the centre cell white.
        WriteDds("window_background.dds", 32, 32,
                 [](int x, int y) { return x / 8 == 1 && y / 8 == 1 ? kWhite : kFrameEdge; });
        WriteDds("ui_general_textbutton.dds", 32, 32, [](int, int) { return kWhite; });
        WriteDds("19px_highlight.dds", 32, 32, [](int, int) { return kWhite; });
        WriteDds("19px_grey.dds", 32, 32, [](int, int) { return kBoxGrey; });
        // 8 columns x 4 rows: the close icon is cell 27, hovered 28.
        WriteDds("ui_atlas1.dds", 64, 32,
                 [](int x, int y)
                 {
                     const int cell = (y / 8) * 8 + x / 8;
                     return cell == 27 ? kCloseRed : cell == 28 ? kCloseGreen : 0u;
                 });
        WriteDds("gui_square.dds", 8, 8, [](int, int) { return kBoxGrey; });
        WriteDds("gui_checkbox_fill.dds", 8, 8, [](int, int) { return kFillDark; });
        GUI_GetTextureCache()->Preload();
        GetInput()->MouseX = GetInput()->MouseY = -100;
        GetInput()->BMouseClaimed = false;
        Log.clear();
    }
    void TearDown() override
    {
        GUI_WindowManager* wm = GUI_GetWindowManager();
        wm->CloseAll();
        while (!wm->FullScreenWindows.empty())
            delete wm->FullScreenWindows.back();
        Display2DTest::TearDown();
    }

    // An uncompressed 32-bit DDS (bytes blue, green, red, alpha) in the scratch texture folder.
    void WriteDds(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& texel)
    {
        std::string bytes(128, '\0');
        auto put = [&bytes](size_t at, uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        put(0, 0x20534444); // "DDS "
        put(4, 124);
        put(8, 0x1 | 0x2 | 0x4 | 0x1000);
        put(12, static_cast<uint32_t>(h));
        put(16, static_cast<uint32_t>(w));
        put(20, static_cast<uint32_t>(w * 4));
        put(76, 32);         // pixel format size
        put(80, 0x40 | 0x1); // RGB with alpha
        put(88, 32);
        put(92, 0xFF0000);
        put(96, 0xFF00);
        put(100, 0xFF);
        put(104, 0xFF000000u);
        put(108, 0x1000);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const uint32_t c = texel(x, y);
                const char bgra[4] = {static_cast<char>((c >> 16) & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                                      static_cast<char>(c & 0xFF), static_cast<char>(c >> 24)};
                bytes.append(bgra, 4);
            }
        std::ofstream(Textures / name, std::ios::binary) << bytes;
    }
};
} // namespace guitest
