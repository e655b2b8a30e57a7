// A scrolling list of the files (or folders) matching one or more folder patterns, with one selected entry.
#pragma once

/*
 * Only the rows of the current page exist (GUI_FilePickerItem children), remade whenever the
 * page changes, so a folder of thousands of files costs a page of rows. Every page change
 * selects the page's top row; a click selects a row and writes its name into the edit-box
 * target. Names keep their folder part and the file list's order. The open-file dialog
 * embeds it and reads the selected name. Main thread only.
 */

#include "GFile.h"
#include "GUI_OpenFileDialog.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_FilePicker;
class GUI_ScrollingWindow;
class GUI_TextEditWindow;

class GUI_FilePickerItem : public GUI_WindowBase
{
public:
    GUI_FilePickerItem(std::string name, GUI_FilePicker* picker);
    ~GUI_FilePickerItem() override;

    // Inside: the row becomes the picker's selection.
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Highlight(bool on) { BHighlighted = on; }
    void ProcessInput() override;
    void Draw() override;

    bool BHighlighted = false;
    std::string FullName;
    std::string DisplayedName; // after the last "/"
    GUI_FilePicker* PPicker;   // not owned

    static GUI_FilePickerItem* PCurrentMouseover; // the row the mouse was last over
};

class GUI_FilePicker : public GUI_WindowBase
{
public:
    static constexpr float ItemHeight = 22;
    static constexpr float Padding = 2;

    GUI_FilePicker(const char* folder, GUI_OpenFileDialog::STYLE style);
    GUI_FilePicker(std::vector<std::string> folders, GUI_OpenFileDialog::STYLE style);

    void BuildFileList();
    // Once the picker has its rectangle: the bar, the page size and the first page.
    void Initialise();
    void Refresh();
    void NotifyDeletion(const std::string& name);
    void SetOnDelete(void (*callback)(std::string)) { POnDelete = callback; }
    // Remakes the rows of the current page and selects its top row.
    void Populate();
    void SetTextEditTarget(GUI_TextEditWindow* target) { PTextEditTarget = target; }
    // Also un-highlights every row.
    void SetCurrentFilename(const std::string& name);
    // Also writes the target's text.
    void SetCurrentDisplayedName(const std::string& name);

    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    void (*POnDelete)(std::string) = nullptr;
    std::string CurrentFileName;
    std::string CurrentDisplayedName;
    GFileList FileList;
    std::vector<GUI_FilePickerItem*> Items; // the page's rows, also children
    GUI_ScrollingWindow* PScrollBar;        // vertical, a child
    int VisibleRows = 0;
    GUI_TextEditWindow* PTextEditTarget = nullptr; // not owned
    std::string FolderPattern;
    std::vector<std::string> FolderPatterns;
    bool BMultipleFolders = false; // FolderPatterns is used instead of FolderPattern
    GUI_OpenFileDialog::STYLE Style;

private:
    void MakeScrollBar();
    void ClearRows();
};
