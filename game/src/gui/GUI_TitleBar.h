// A dialog's title, cut to fit the bar's width.
#pragma once

// Never claims the mouse, so the dialog under it gets the hover. Embedded in GUI_Dialog,
// not a child and not registered. Main thread only.

#include "GUI_WindowBase.h"

#include <string>

class GUI_TitleBar : public GUI_WindowBase
{
public:
    static constexpr size_t kMaxTitle = 2047; // characters kept before cutting to width

    GUI_TitleBar() { BClaimsMouse = false; }

    // In font 1, cut to the bar's width (which must be positive: "Width > 0").
    void SetTitle(const std::string& text);
    void Draw() override;

    std::string Title; // as displayed
};
