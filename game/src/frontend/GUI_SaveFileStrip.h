// One saved game's strip in the save lists of the load screen and the save dialog: its name and
// date, cropped to the room its icons leave, over a framed background.
#pragma once

/*
 * Built from a file's path (the name and date are read once, then), placed with SetPosition,
 * then laid out with Initialise. The derived strip adds its icons in its constructor, left to
 * right, and places them in Initialise; IconsWidth is what they keep free at the right. Main
 * thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_IconButton;

class GUI_SaveFileStrip : public GUI_WindowBase
{
public:
    static constexpr float kHeight = 60;

    void Draw() override;

    std::string DisplayName; // passed whole to the loader
    std::string DateText;
    std::string FilePath; // as the folder listing gave it
    GUI_WindowBackground Background;
    std::string ShownName; // DisplayName cropped to the strip
    std::string ShownDate; // DateText cropped to the strip

protected:
    GUI_SaveFileStrip(std::string path, int iconsWidth);

    // One of the strip's atlas icons; its callback gets this strip as a GUI_SaveFileStrip*.
    GUI_IconButton* AddIcon(void (*callback)(unsigned long), int cell, int highlightCell);
    // The background over the strip and the texts cropped to what the icons leave.
    void PlaceBackgroundAndTexts();

    int IconsWidth; // kept free at the right for the icons
};
