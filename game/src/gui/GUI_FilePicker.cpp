// A scrolling list of the files (or folders) matching one or more folder patterns, with one selected entry.
#include "GUI_FilePicker.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "app_game.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextEditWindow.h"
#include "LibTextEngine.h"

#include <algorithm>

namespace
{
// Shows matching names as rows and keeps one selected. BuildFileList reads the names, Initialise
// works out how many rows fit and sets the scroll range, and Populate creates row objects for the
// visible page only. A clicked row reports its names to the picker, which passes the displayed one
// to the edit box if there is one. The constructors only read the files, so the rectangle must be
// set before Initialise is called.
constexpr unsigned int kShade = 0x10000000; // black at alpha 16

std::string AfterLastSlash(const std::string& name)
{
    // "maps/a.txt" gives "a.txt"; a name without a slash is returned whole, and one ending in a
    // slash gives an empty string.
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
} // namespace

// ---- Row ----

GUI_FilePickerItem* GUI_FilePickerItem::PCurrentMouseover = nullptr;

// DisplayedName is cut from the member because name has been moved from by then, so the class must
// declare FullName before DisplayedName.
GUI_FilePickerItem::GUI_FilePickerItem(std::string name, GUI_FilePicker* picker)
    : FullName(std::move(name)), DisplayedName(AfterLastSlash(FullName)), PPicker(picker)
{
}

GUI_FilePickerItem::~GUI_FilePickerItem()
{
    // Rows are deleted at each repopulation, so the shared hover pointer must not outlive its row.
    if (PCurrentMouseover == this) PCurrentMouseover = nullptr;
}

bool GUI_FilePickerItem::CheckClick(float, float)
{
    if (!BVisible || !MouseInside()) return false;
    // The row's own buttons come first: a click one of them takes does not select the row.
    if (GUIButtonList::CheckClick()) return true;
    GAssert(PPicker != nullptr, __FILE__, __LINE__, "PParent");
    if (!PPicker) return false;
    PPicker->SetCurrentFilename(FullName);
    PPicker->SetCurrentDisplayedName(DisplayedName);
    // Must follow SetCurrentFilename, which clears the highlight of all rows, this one included.
    Highlight(true);
    return true;
}

void GUI_FilePickerItem::ProcessInput()
{
    if (MouseInside()) SetCursorClickable();
    GUI_WindowBase::ProcessInput();
}

void GUI_FilePickerItem::Draw()
{
    const bool hovered = MouseInside();
    if (BHighlighted || hovered) GEngine::GetEngine()->FillRect(&Rect, kShade);
    DrawButtons();
    if (hovered) PCurrentMouseover = this;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(DisplayedName, Rect.left + 10.0f, static_cast<float>(Rect.top),
                         GetGame()->ColourBlack, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}

// ---- Picker ----

GUI_FilePicker::GUI_FilePicker(const char* folder, GUI_OpenFileDialog::STYLE style)
    : FolderPattern(folder ? folder : ""), Style(style)
{
    MakeScrollBar();
    BuildFileList();
}

GUI_FilePicker::GUI_FilePicker(std::vector<std::string> folders, GUI_OpenFileDialog::STYLE style)
    : FolderPatterns(std::move(folders)), BMultipleFolders(true), Style(style)
{
    MakeScrollBar();
    BuildFileList();
}

void GUI_FilePicker::MakeScrollBar()
{
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
}

void GUI_FilePicker::BuildFileList()
{
    FileList.Clear();
    FileList.BFullPath = true;
    const std::vector<std::string> single{FolderPattern};
    for (const std::string& pattern : BMultipleFolders ? FolderPatterns : single)
    {
        if (Style == GUI_OpenFileDialog::STYLE_FOLDERS)
            FileList.AddDirectories(pattern);
        else
            FileList.AddFiles(pattern);
    }
}

void GUI_FilePicker::Initialise()
{
    PScrollBar->SetPosition(Rect.right - 32.0f, Rect.top + 15.0f, Rect.right - 12.0f, Rect.bottom - 15.0f);
    // The 20 leaves 10 above and below the rows. With height 300, padding 5 and item height 25
    // this is 275 / 30 = 9.17, so 9 rows; a rectangle too low for any gives 0.
    const float rows = (Height - Padding - 20) / (Padding + ItemHeight);
    VisibleRows = std::max(static_cast<int>(rows), 0);
    const int names = static_cast<int>(FileList.Files.size());
    // With 20 names and 9 rows the last position is 11, which shows entries 11 to 19. A list that
    // fits cannot scroll.
    PScrollBar->SetMaxScrollPos(std::max(names - VisibleRows, 0));
    PScrollBar->Setup(static_cast<float>(names), static_cast<float>(VisibleRows));
    Populate();
}

void GUI_FilePicker::Refresh()
{
    BuildFileList();
    Initialise();
}

void GUI_FilePicker::NotifyDeletion(const std::string& name)
{
    // Rereads the list first, so the callback finds it up to date. This deletes the rows, so name
    // must not refer to a string held by one.
    Refresh();
    if (POnDelete) POnDelete(name);
}

void GUI_FilePicker::ClearRows()
{
    for (GUI_FilePickerItem* item : Items)
    {
        // Taken out of the children before the delete, so that list never holds a freed row.
        RemoveChild(item);
        delete item;
    }
    Items.clear();
}

void GUI_FilePicker::Populate()
{
    ClearRows();
    const int first = std::max(PScrollBar->ScrollPos, 0);
    const int count = static_cast<int>(FileList.Files.size());
    const int last = std::min(count, first + VisibleRows);
    float y = Rect.top + Padding + 10;
    for (int i = first; i < last; ++i)
    {
        auto* item = new GUI_FilePickerItem(FileList.Files[i], this);
        Items.push_back(item);
        AddChild(item);
        // The right edge comes from the scroll bar, which Initialise must have placed before this
        // runs.
        item->SetPosition(Rect.left + 10.0f, y, PScrollBar->Rect.left - 2.0f, y + ItemHeight);
        y += ItemHeight + Padding;
    }
    // With no rows the current names stay as they were.
    if (Items.empty()) return;
    // The page's top row becomes the selection; the edit-box target keeps its text.
    CurrentFileName = Items.front()->FullName;
    CurrentDisplayedName = Items.front()->DisplayedName;
    Items.front()->Highlight(true);
}

void GUI_FilePicker::SetCurrentFilename(const std::string& name)
{
    CurrentFileName = name;
    for (GUI_FilePickerItem* item : Items)
        item->Highlight(false);
}

void GUI_FilePicker::SetCurrentDisplayedName(const std::string& name)
{
    CurrentDisplayedName = name;
    if (PTextEditTarget) PTextEditTarget->SetText(name);
}

void GUI_FilePicker::Draw()
{
    if (!BVisible) return;
    // Populate replaces the children, so it runs before DrawChildren walks them.
    if (PScrollBar->BChanged)
    {
        PScrollBar->BChanged = false;
        Populate();
    }
    GEngine::GetEngine()->FillRect(&Rect, kShade);
    DrawChildren();
}

void GUI_FilePicker::MouseWheelUp()
{
    // Only the bar moves here; the rows follow in Draw once BChanged is set.
    PScrollBar->ScrollUp();
}

void GUI_FilePicker::MouseWheelDown()
{
    PScrollBar->ScrollDown();
}
