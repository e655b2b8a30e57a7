// The political-capital box at the left of the top strip: the points the player holds.
#pragma once

/*
 * Built by the top strip only while "OPTIONS_POLITICAL_CAPITAL" is on, and owned by it. The
 * number is read every frame, so spending or earning needs no refresh. A click opens the
 * cabinet, where capital is earned and spent. Initialise reads the strip's scale, so it runs
 * while GUI_TopStrip::PTheWindow exists. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_Tooltip;

class GUI_PoliticalCapital : public GUI_WindowBase
{
public:
    GUI_PoliticalCapital();
    ~GUI_PoliticalCapital() override;

    // Sizes the icon to the box's height times the strip's scale, at the box's left end.
    void Initialise();
    void Draw() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;

    GUI_Tooltip* PTooltip = nullptr; // owned
    CTexturedSprite Icon;
    float Scale = 1.0f; // the strip's, read by Initialise
};
