// The drawing fixture of the widgets' tests: the toolkit's device and textures, the widgets'
// own textures in plain colours, a log of the interface sounds and the mouse moved by hand.
#pragma once

#include "GUI_ToolkitDisplay.h"
#include "GUI_Sounds.h"

#include <string>
#include <vector>

namespace guitest
{
inline constexpr uint32_t kTrackGrey = 0xFF606060;
inline constexpr uint32_t kSliderBlue = 0xFFFF8000; // packed: blue 0xFF, green 0x80
inline constexpr uint32_t kArrowWhite = 0xFFFFFFFF;

class WidgetDisplayTest : public ToolkitDisplayTest
{
protected:
    void SetUp() override
    {
        ToolkitDisplayTest::SetUp();
        if (HasFatalFailure()) return;
        Boxes.Answer = 1; // an assertion's box is dismissed, no report is mailed
        // The interface atlas: the close icon (cells 27 and 28) as the toolkit's, the value
        // bars' pieces and the line's bar (cell 24) and the line's dot (cell 29) white.
        WriteDds("ui_atlas1.dds", 64, 32,
                 [](int x, int y)
                 {
                     const int cell = (y / 8) * 8 + x / 8;
                     return cell == 27                   ? kCloseRed
                            : cell == 28                 ? kCloseGreen
                            : (cell == 24 || cell == 29) ? kWhite
                                                         : 0u;
                 });
        WriteDds("ui_scrollbar.dds", 16, 16, [](int, int) { return kTrackGrey; });
        WriteDds("ui_scrollbar_slider.dds", 16, 16, [](int, int) { return kSliderBlue; });
        WriteDds("ui_scroll_left.dds", 16, 16, [](int, int) { return kArrowWhite; });
        WriteDds("ui_scroll_left_h.dds", 16, 16, [](int, int) { return kArrowWhite; });
        WriteDds("ui_policy_slider.dds", 64, 32, [](int, int) { return kWhite; });
        WriteDds("ui_large_progbar_bg.dds", 64, 32, [](int, int) { return kTrackGrey; });
        WriteDds("ui_large_progbar.dds", 64, 32, [](int, int) { return kWhite; });
        WriteDds("money_pie.dds", 32, 32, [](int, int) { return kWhite; });
        WriteDds("chartkey.dds", 32, 32, [](int, int) { return 0u; });
        GUI_Sounds::SetPlayHook([this](const std::string& name, float volume)
                                { Sounds.push_back(name + "@" + std::to_string(volume).substr(0, 3)); });
    }
    void TearDown() override
    {
        GUI_Sounds::SetPlayHook(nullptr);
        GetInput()->BLeftDown = false;
        ToolkitDisplayTest::TearDown();
    }
    static void Mouse(float x, float y)
    {
        GetInput()->MouseX = x;
        GetInput()->MouseY = y;
    }
    // A click as the window manager offers it: at the mouse, with the mouse there.
    template <typename W> static bool ClickAt(W& window, float x, float y)
    {
        Mouse(x, y);
        return window.CheckClick(x, y);
    }
    // One drawn frame of the window (the device's frame begun and ended around it).
    template <typename W> void DrawFrame(W& window)
    {
        Engine->BeginRender();
        window.Draw();
        GetTextEngine()->ProcessTextQueue(-1);
        Engine->EndRender();
    }

    std::vector<std::string> Sounds;
    qvtest::LaunchRecorder Launches;
};
} // namespace guitest
