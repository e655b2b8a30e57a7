// A large bar with rounded ends and a colour gradient: a background and a fill, each of two caps and a
// middle.
#pragma once

/*
 * SetPercentage only stores the value; Initialise lays the pieces out (call it after the
 * value or the rectangle changed). A fill shorter than a cap shows part of the left cap;
 * one shorter than two caps shows part of the right cap and no middle. Main thread only.
 */

#include "BaseSprite.h"
#include "CLoadedTexture.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

class GUI_RoundedValueBar : public GUI_WindowBase
{
public:
    enum SPRITES
    {
        BG_LEFT = 0,
        BG_MIDDLE = 1,
        BG_RIGHT = 2,
        FILL_LEFT = 3,
        FILL_MIDDLE = 4,
        FILL_RIGHT = 5,
        NUM_SPRITES = 6,
    };
    static constexpr float kHeight = 26;
    static constexpr float kCapWidth = 16;

    GUI_RoundedValueBar();

    void SetPercentage(float value) { Value = value; }
    void SetColor(LibColor top, LibColor bottom);
    void Initialise();
    void Draw() override;
    // Draws the sprite when it has any width.
    void MaybeDraw(SPRITES sprite);

    float Value = 0;
    LibColor Colour{255, 255, 255, 255};
    SmartTexture BackgroundTexture; // "ui_large_progbar_bg.dds"
    SmartTexture FillTexture;       // "ui_large_progbar.dds"
    BaseSprite Sprites[NUM_SPRITES];
};
