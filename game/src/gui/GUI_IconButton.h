// Buttons drawn as a picture: the icon button, the hold-to-repeat button, the help icon and a dialog's close
// icon.
#pragma once

// The icon button shows NormalSprite, or HighlightSprite while the mouse is over it, sized
// to the button; both may show one cell of a texture atlas. Main thread only.

#include "CTexturedSprite.h"
#include "GUI_ButtonBase.h"

#include <string>

class GUI_IconButton : public GUI_ButtonBase
{
public:
    // A texture name shorter than two characters leaves the sprites without texture.
    GUI_IconButton(const char* texture, Callback callback, unsigned long arg);

    void Draw() override;
    void SetTexture(const char* name);
    void SetHighlightTexture(const char* name);
    void SetAtlasUVs(int rows, int columns, int normalCell, int highlightCell);
    void SetAtlasUVs(int cells, int normalCell, int highlightCell);
    // Sizes both sprites to the button and centres them on it.
    void PlaceSprite();
    // A window's round close icon ("ui_atlas1.dds"), 64 x 64 (or of the size given) and 10
    // pixels in from its top-right corner at (right, top); the window adds it to its buttons.
    static GUI_IconButton* CornerClose(Callback callback, unsigned long arg, float right, float top,
                                       float size = 64);

    CTexturedSprite NormalSprite;
    CTexturedSprite HighlightSprite;
    bool BDrawHighlight = true;
    bool BDrawNormal = true;
};

// Calls back once per drawn frame while held: the first call goes the click road, the
// repeats go straight to the callback until the mouse leaves or the button is released.
class GUI_IconHoldButton : public GUI_IconButton
{
public:
    using GUI_IconButton::GUI_IconButton;

    void Click() override;
    void Draw() override;

    bool BHeld = false;
};

// A help icon remembering its key; its click does nothing.
class GUI_HelpButton : public GUI_IconButton
{
public:
    explicit GUI_HelpButton(const char* key);

    void Click() override {}

    std::string HelpKey;
};

// The close icon of a dialog: its click deletes the window that holds it, with no feature
// check and no tutorial.
class GUI_CloseButton : public GUI_IconButton
{
public:
    GUI_CloseButton();

    void Click() override;
};
