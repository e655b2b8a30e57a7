// A test fixture with the drawing device started: window, OpenGL context, logs in a temporary
// user folder and message boxes recorded instead of shown. For tests under Xvfb.
#pragma once

#include "GEngine.h"
#include "QVLogCapture.h"
#include "QVPlatformHooks.h"

#include <array>
#include <string>
#include <vector>

namespace qvtest
{
using Rgba = std::array<unsigned char, 4>;

class DeviceTest : public LoggedTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Width and height of the window as the device sees them (Xvfb may enlarge the window
    // to its screen).
    int Width() const { return Engine->CurrentMode.Width; }
    int Height() const { return Engine->CurrentMode.Height; }

    // The back buffer's pixel at window coordinates (origin top-left, y down).
    Rgba ScreenPixel(int x, int y);
    // Level `level` of a device texture as RGBA rows, first row first.
    std::vector<Rgba> Texels(GEngine::ITexture* texture, int level = 0);
    std::string DrawLog();
    // Lines of the error log containing `text`.
    int ErrorLines(const std::string& text);

    // The size asked of Initialise; a case may change it before SetUp.
    int RequestWidth = 1024;
    int RequestHeight = 768;
    BoxRecorder Boxes{0};
    GEngine* Engine = nullptr;
};
} // namespace qvtest
