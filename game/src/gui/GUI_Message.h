// The modal message box: a title, a text and a close icon; one open at a time.
#pragma once

#include "GUI_Dialog.h"

#include <string>

class GUI_Message : public GUI_Dialog
{
public:
    static constexpr float kMinWidth = 400;

    // The title is translated, the text shown as given. Replaces an open message.
    static void Create(std::string title, std::string text);

    GUI_Message(const std::string& title, const std::string& text);
    ~GUI_Message() override;
    void Draw() override;

    std::string Text;

    static GUI_Message* PTheWindow;
};
