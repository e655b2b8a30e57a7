// The open-file dialog: a file picker over the folder's files (or folders), the chosen name and an open
// button that hands the name to the caller.
#pragma once

// One open at a time (PTheWindow); Create replaces it. Modal while open; the close icon
// deletes it without calling back. Main thread only.

#include "GUI_Dialog.h"

#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_FilePicker;

class GUI_OpenFileDialog : public GUI_Dialog
{
public:
    enum STYLE
    {
        STYLE_FILES = 0,
        STYLE_FOLDERS = 1, // any other value lists files
    };
    using OpenCallback = void (*)(std::string);

    static void Create(const char* folder, const char* title, OpenCallback callback, STYLE style);
    static void Create(const std::vector<std::string>& folders, const char* title, OpenCallback callback,
                       STYLE style);
    // The open button: calls back with the picker's selected name ("" when none), then closes.
    static void Open(unsigned long);

    GUI_OpenFileDialog(const char* folder, const char* title, OpenCallback callback, STYLE style);
    GUI_OpenFileDialog(const std::vector<std::string>& folders, const char* title, OpenCallback callback,
                       STYLE style);
    ~GUI_OpenFileDialog() override;

    void Draw() override;

    GUI_FilePicker* PFilePicker = nullptr; // a child
    RECT NameField{0, 0, 0, 0};
    std::string NameLabel;
    GUI_ButtonText* POpenButton = nullptr; // owned by the button list
    OpenCallback POpenCallback = nullptr;
    STYLE Style;

    static GUI_OpenFileDialog* PTheWindow;

private:
    void Init(const char* title, OpenCallback callback);
};
