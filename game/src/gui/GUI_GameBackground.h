// The shared backdrop picture drawn behind the front-end screens and the full-screen windows.
#pragma once

// One instance through GUI_GetGameBackground(), built on first use by the first screen that
// draws it (the texture loads then, so the device must be running). The picture is a square
// of 2048 pixels, or of the window's width on a wider window, centred on the window so it
// overhangs the edges. Main thread, under the renderer lock.

#include "CTexturedSprite.h"

class GUI_GameBackground
{
public:
    static constexpr int kSide = 2048; // pixels; a wider window gets a square of its width

    GUI_GameBackground();
    virtual ~GUI_GameBackground() = default;

    // Clears the window to opaque white, then draws the picture.
    void Draw();
    // The side of the square for a window of that width.
    static int SideFor(int windowWidth) { return windowWidth > kSide ? windowWidth : kSide; }

    CTexturedSprite Sprite;
};

GUI_GameBackground* GUI_GetGameBackground();
