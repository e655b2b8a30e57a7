// The election timeline of the top strip: a bar that fills over the term, with a tooltip that
// counts the turns to the election.
#pragma once

// The tooltip's text is made once, when the strip is built. Main thread only.

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_Tooltip;
class GUI_ValueBar;

class GUI_TimeLine : public GUI_WindowBase
{
public:
    GUI_TimeLine();
    ~GUI_TimeLine() override;

    // Places the icon and the bar in the timeline's rectangle.
    void Initialise();
    // The bar shows the share of the term already played.
    void Draw() override;
    void ProcessInput() override;

    GUI_Tooltip* PTooltip = nullptr; // owned
    CTexturedSprite Icon;
    GUI_ValueBar* PBar = nullptr; // a child
};
