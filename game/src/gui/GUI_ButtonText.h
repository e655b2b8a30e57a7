// The framed text button, and the text button with an icon left of its text.
#pragma once

// Drawn as a nine-slice frame on "ui_general_textbutton.dds" tinted by state (disabled,
// highlighted, selected, normal) with the label centred in font 2. Main thread only.

#include "CTexturedSprite.h"
#include "GUI_ButtonBase.h"
#include "GUI_WindowBackground.h"

#include <string>

class GUI_ButtonText : public GUI_ButtonBase
{
public:
    // The label is the translated key.
    GUI_ButtonText(const std::string& key, Callback callback, unsigned long arg);

    void Draw() override;
    void SetText(const std::string& key);
    void SetRawText(const std::string& text);
    // Back on the text-button texture, not selected.
    void Init();
    // Shortens the label with trailing dots to the width less 10 pixels, in font 0.
    void CropTextToDots();
    void DrawBG();

    std::string Text;
    GUI_WindowBackground Background;
    unsigned long TextColour = 0; // chosen by state each Draw
    bool BSelected = false;

protected:
    // Frame colour and text colour by state; places and draws the frame.
    void DrawFrame();
};

class GUI_IconTextButton : public GUI_ButtonText
{
public:
    static constexpr float kIconSize = 40;
    static constexpr float kIconUV = 0.625f; // the icon fills this much of its texture

    GUI_IconTextButton(const char* key, const char* icon, const char* hoverIcon, Callback callback, int arg);

    void Draw() override;
    // Crops the label with dots to the width less 57 pixels, in font 2.
    void Initialise();

    CTexturedSprite Icon;
    CTexturedSprite HoverIcon;
};
