// The modal message with a 200-pixel picture beside its text and an optional action button.
#pragma once

// One open at a time; the situation announcement of the game screen derives from it. Title
// and text are shown as given. The action button calls the action, then deletes the dialog
// that was clicked. A sound source started for the message (-1: none) ends with it.
// Main thread only.

#include "CTexturedSprite.h"
#include "GUI_Dialog.h"

#include <string>

class GUI_ButtonText;

class GUI_ImageMessage : public GUI_Dialog
{
public:
    using Callback = void (*)(unsigned long);
    static constexpr float kWidth = 700;
    static constexpr float kPictureSize = 200;
    static constexpr float kActionBand = 40; // the action button's row

    static void Create(std::string image, std::string title, std::string text, std::string buttonKey,
                       Callback action);
    static void Action(unsigned long arg);
    static void Close();

    GUI_ImageMessage(const std::string& image, const std::string& title, const std::string& text,
                     const std::string& buttonKey, Callback action);
    ~GUI_ImageMessage() override;
    void Draw() override;

    CTexturedSprite Picture;
    std::string Text;
    GUI_ButtonText* PActionButton = nullptr; // owned by the button list, or null
    Callback PAction = nullptr;
    int SoundSource = -1; // a sound played for the message, stopped when it is deleted; -1 none

    static GUI_ImageMessage* PTheWindow;
};
