// The panel that reports an attack's success, a plot's or the one that ends the game: a title,
// the wrapped text, a tall picture standing at the panel's left edge and one button at its foot.
#pragma once

/*
 * kWidth wide and as high as the text wrapped inside the margins needs, centred, full-screen
 * and modal. The derived window fills Title and Text, opens the panel, adds its button and
 * draws what lies behind the panel before DrawReport. Main thread only, but for the building.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_ButtonText;

class GUI_AttackReport : public GUI_WindowBase
{
public:
    static constexpr float kWidth = 550;
    static constexpr float kTextLeft = 84; // the text's column starts this far in from the left edge
    static constexpr float kFigureGap = 8; // between the picture's right edge and the text

    bool IsDialog() override { return true; }

    CTexturedSprite Picture;
    GUI_WindowBackground Frame;
    std::string Title;
    std::string Text;
    bool BFirstFrame = true;

protected:
    // textMargins: what the two margins beside the text take of the width together.
    explicit GUI_AttackReport(float textMargins) : TextMargins(textMargins) {}

    // Sizes the panel to the text, centres it and goes modal into the GUI.
    void OpenPanel();
    // The frame round the panel and the picture on its left edge; an empty name shows none.
    void PlaceFrameAndPicture(const std::string& picture);
    // The frame, the button at the foot, the children, then the picture, title and text over them.
    void DrawReport(GUI_ButtonText* button);

    float TextMargins;
};
