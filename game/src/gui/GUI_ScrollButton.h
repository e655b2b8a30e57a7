// An arrow of a scroll bar: its click moves the bar that holds it by one step.
#pragma once

// Owned by the bar's button list; its owner must be a GUI_ScrollingWindow, whose scroll
// plays the scroll sound. No callback, no feature check, no tutorial. Main thread only.

#include "GUI_IconButton.h"

class GUI_ScrollButton : public GUI_IconButton
{
public:
    // up: scrolls towards the start; otherwise towards the end.
    GUI_ScrollButton(const char* texture, const char* highlightTexture, bool up);

    void Click() override;

    bool BDown; // scrolls towards the end
};
