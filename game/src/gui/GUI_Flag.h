// The country's flag as one full-screen sprite behind the start screen, the reports and the game-over window.
#pragma once

/*
 * SetFlag shows a mission's flag texture as a square as wide as the screen, centred on it,
 * so a wide screen shows its middle band. The new-game job (on the main thread) and the load
 * job (on the worker) call it; it takes the renderer lock around the texture load, then sizes
 * and places the sprite. Without a drawing device (the headless runner) it only remembers
 * the name. The screens that draw it are not shown while those jobs run.
 */

#include "CTexturedSprite.h"

#include <string>

class GUI_Flag
{
public:
    void SetFlag(std::string textureName);
    void Draw();

    CTexturedSprite Sprite;
    std::string FlagName; // as last set
};

GUI_Flag* GUI_GetFlag();
