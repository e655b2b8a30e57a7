// A drop-down list: the current value in an edit box and, on a click, a column of entries below it.
#pragma once

/*
 * The list owns its column (GUI_DropDownListContainer) and the column its entries. The
 * column is no child of the list: while open it is registered with the window manager as a
 * modal dialog of its own and the entries are its children. Every way of closing it (a
 * choice, a click outside, a click on the list, Escape or the screen closing its dialogs)
 * collapses it; the entries survive and open again. A click outside both the column and the
 * list is the edit box's click beside it: it ends the typing and goes on to what lies under
 * it, so the first click on a screen's button after a typed name is that button's. A column
 * the window manager deletes hands its entries to a fresh column of its list, so the list
 * never holds a freed one. The mission customisation uses it. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_DropDownList;
class GUI_TextEditWindow;

class GUI_DropDownListEntry : public GUI_WindowBase
{
public:
    static constexpr float kHeight = 20;

    GUI_DropDownListEntry(std::string text, GUI_DropDownList* owner);

    // Inside: shows the text as the list's value, closes the column and tells the list.
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void ProcessInput() override;
    void Draw() override;

    std::string Text;
    GUI_DropDownList* POwner; // not owned
};

class GUI_DropDownListContainer : public GUI_WindowBase
{
public:
    explicit GUI_DropDownListContainer(GUI_DropDownList* owner);
    ~GUI_DropDownListContainer() override;

    // Lays the entries out below the list and opens as a modal dialog.
    void Expand();
    // Takes the entries out of its children, restores its rectangle and leaves the window
    // manager.
    void Collapse();
    // The entries get the click wherever they lie; any click outside the column closes it,
    // and one outside the list as well is not taken (it goes on to what lies below).
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    bool IsDialog() override { return true; }

    std::vector<GUI_DropDownListEntry*> Entries; // owned, in the order added
    GUI_DropDownList* POwner;                    // not owned
    RECT SavedRect{0, 0, 0, 0};                  // its rectangle before it opened
};

class GUI_DropDownList : public GUI_WindowBase
{
public:
    static constexpr int kMaxTextLength = 999;

    GUI_DropDownList();
    ~GUI_DropDownList() override;
    GUI_DropDownList(const GUI_DropDownList&) = delete;
    GUI_DropDownList& operator=(const GUI_DropDownList&) = delete;

    // Appends an entry and shows it: after a series the last one is the value.
    void AddEntry(std::string text);
    // The value, whether or not an entry has that text.
    void SetText(std::string text);
    std::string GetText() const;
    void ClearContents();
    void Expand();
    void Collapse();
    void OnSelectionChange();
    // An entry for each file name matching the pattern, in the file list's order.
    void PopulateFromDirectory(std::string pattern);

    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void ProcessInput() override;
    void Draw() override;

    GUI_TextEditWindow* PEditBox; // a child
    bool BExpanded = false;
    GUI_DropDownListContainer* PContainer; // owned
    void (*PSelectionCallback)(unsigned long) = nullptr;
};
