// The modal OK / cancel question: one open at a time.
#pragma once

// Create deletes an open confirmation and builds a new one. OK calls the confirm callback,
// cancel the cancel callback (when given); either then deletes the dialog that was clicked,
// so a confirmation the callback opened stays open. The close icon calls neither.
// Main thread only.

#include "GUI_Dialog.h"

#include <string>

class GUI_ButtonText;

class GUI_ConfirmDialog : public GUI_Dialog
{
public:
    using Callback = void (*)(unsigned long);

    // The text is shown as given; the title is translated.
    static void Create(std::string text, std::string title, Callback confirm, Callback cancel);
    static void Confirm(unsigned long);
    static void Close(unsigned long);

    GUI_ConfirmDialog(const std::string& text, const std::string& title, Callback confirm, Callback cancel);
    ~GUI_ConfirmDialog() override;
    void Draw() override;

    std::string Text;
    GUI_ButtonText* PCancelButton = nullptr; // owned by the button list
    GUI_ButtonText* POKButton = nullptr;     // owned by the button list
    Callback PFunc = nullptr;                // the confirm callback
    Callback PCancelFunc = nullptr;          // may be null

    static GUI_ConfirmDialog* PTheWindow;
};
