// A check box with a label: only the box reacts to the mouse.
#pragma once

// The 34-pixel box sits centred at (left + 37, top + 21); the label runs from left + 64 on
// a light frame. Main thread only.

#include "BaseSprite.h"
#include "CLoadedTexture.h"
#include "GUI_ButtonBase.h"
#include "GUI_WindowBackground.h"

class GUI_CheckButton : public GUI_ButtonBase
{
public:
    static constexpr int kLabelSize = 64; // bytes, the terminator included
    static constexpr float kBoxSize = 34;

    // The label is the translated key.
    GUI_CheckButton(const char* key, Callback callback, int arg);

    // Inside the box: flips (only when the click is allowed and the box enabled, so it never
    // shows a state its callback did not see), runs the click road and answers true.
    // Elsewhere on the button: false.
    bool CheckClick(float x, float y) override;
    void Draw() override;
    void SetRawText(const char* text);
    RECT BoxRect() const;

    char Label[kLabelSize] = {};
    BaseSprite BoxSprite;
    BaseSprite FillSprite;
    bool BChecked = false;
    RECT LabelRect{0, 0, 0, 0};
    bool BShowLabel = true;
    bool BHideLabelBackground = false;
    GUI_WindowBackground LabelBackground;
    SmartTexture BoxTexture;  // "gui_square.dds"
    SmartTexture FillTexture; // "gui_checkbox_fill.dds"
};
