// A button that flips between on and off with each click that goes through.
#pragma once

#include "CTexturedSprite.h"
#include "GUI_ButtonBase.h"

class GUI_ToggleButton : public GUI_ButtonBase
{
public:
    // Both sprites get the texture; screens choose their cells.
    GUI_ToggleButton(const char* texture, Callback callback, unsigned long arg);

    // Flips only when the click road lets the click through, so the state shown is the one
    // the callback sees.
    void Click() override;
    void Draw() override;

    CTexturedSprite OnSprite;
    CTexturedSprite OffSprite;
    bool BOn = false;
};
