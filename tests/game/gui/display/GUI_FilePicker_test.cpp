// The file picker and the open-file dialog over folders made here: the page's rows, the
// selection that follows each page, clicks, folders against files, and the name handed back.
#include "../GUI_WidgetDisplay.h"

#include "GUI_FilePicker.h"
#include "GUI_OpenFileDialog.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextEditWindow.h"
#include "QVTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{
using guitest::WidgetDisplayTest;

class FilePickerTest : public WidgetDisplayTest
{
protected:
    // Names count from 0, as in "save0.sav". Each stream is a temporary that closes at the end of
    // its statement, so the file is complete before a picker lists the folder.
    void MakeFiles(int n, const char* stem = "save")
    {
        for (int i = 0; i < n; ++i)
            std::ofstream(Folder / (stem + std::to_string(i) + ".sav")) << "x";
    }
    void MakeFolders(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            std::filesystem::create_directory(Folder / n);
    }
    std::string Pattern() const { return Folder.Path() + "/*.*"; }
    // A picker of the folder on (100, 100, 500, 300): 200 pixels high.
    GUI_FilePicker* Picker(GUI_OpenFileDialog::STYLE style = GUI_OpenFileDialog::STYLE_FILES)
    {
        auto* p = new GUI_FilePicker(Pattern().c_str(), style);
        p->SetPosition(100, 100, 500, 300);
        p->Initialise();
        // The fixture owns each picker from here on, and TearDown deletes it.
        Pickers.push_back(p);
        return p;
    }
    // A set, because the file system's order is not fixed. It reads the rows and not the file
    // list, so it sees no more than the page on show.
    static std::set<std::string> Shown(const GUI_FilePicker& p)
    {
        std::set<std::string> names;
        for (const GUI_FilePickerItem* item : p.Items)
            names.insert(item->DisplayedName);
        return names;
    }
    // The pickers go before the base class tears down, while the display they were made on is
    // still there.
    void TearDown() override
    {
        for (GUI_FilePicker* p : Pickers)
            delete p;
        WidgetDisplayTest::TearDown();
    }

    qvtest::TempDir Folder;
    std::vector<GUI_FilePicker*> Pickers;
};

TEST_F(FilePickerTest, APageOfRowsAndTheTopRowSelected)
{
    MakeFiles(10);
    GUI_FilePicker* p = Picker();
    EXPECT_EQ(p->VisibleRows, 7); // (200 - 2 - 20) / 24
    // Ten files less the seven visible rows leave three positions to scroll.
    EXPECT_EQ(p->PScrollBar->MaxScrollPos, 3);
    ASSERT_EQ(p->Items.size(), 7u);
    EXPECT_EQ(p->Children.size(), 8u) << "the rows and the bar";
    // The file list keeps the system's order: the rows are its first seven.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(p->Items[i]->FullName, p->FileList.Files[i]);
    // FullName carries the folder and DisplayedName only the file's own name; the dialog later
    // hands back the former, and the text target receives the latter.
    EXPECT_EQ(p->Items[0]->FullName, Folder / p->Items[0]->DisplayedName) << "names keep their folder";
    EXPECT_EQ(p->CurrentFileName, p->FileList.Files[0]);
    EXPECT_TRUE(p->Items[0]->BHighlighted);
    // The first row starts 12 pixels below the picker's top of 100, and each following row 24
    // lower.
    EXPECT_EQ(p->Items[0]->Rect.top, 112);
    EXPECT_EQ(p->Items[1]->Rect.top, 136);
    EXPECT_EQ(p->Items[0]->Rect.right, p->PScrollBar->Rect.left - 2);
}

TEST_F(FilePickerTest, ScrollingSelectsTheNewTopRowButLeavesTheTargetAlone)
{
    MakeFiles(10);
    GUI_FilePicker* p = Picker();
    GUI_TextEditWindow target("typed", 40);
    p->SetTextEditTarget(&target);
    // The mouse is placed over the picker before the wheel turns.
    Mouse(300, 200);
    p->MouseWheelDown();
    // The rows are read only after a frame has been drawn, here and after each later scroll.
    DrawFrame(*p);
    ASSERT_EQ(p->Items.size(), 7u);
    EXPECT_EQ(p->Items[0]->FullName, p->FileList.Files[1]);
    EXPECT_EQ(p->CurrentFileName, p->FileList.Files[1]);
    EXPECT_EQ(target.Text, "typed");
    // With the one before, six notches in all; the bar stops at 3, so the page shows files 3 to 9.
    for (int i = 0; i < 5; ++i)
        p->MouseWheelDown();
    DrawFrame(*p);
    EXPECT_EQ(p->PScrollBar->ScrollPos, 3);
    EXPECT_EQ(p->Items.back()->FullName, p->FileList.Files[9]);

    // A click selects its row alone and writes its name into the target.
    const RECT row = p->Items[2]->Rect;
    EXPECT_TRUE(ClickAt(*p, row.left + 20.0f, row.top + 10.0f));
    // Scroll position 3 plus row 2 gives file 5.
    EXPECT_EQ(p->CurrentFileName, p->FileList.Files[5]);
    EXPECT_EQ(target.Text, p->Items[2]->DisplayedName);
    // Counting the lit rows shows that the row selected by the scroll was unlit by the click.
    const int lit = static_cast<int>(std::count_if(p->Items.begin(), p->Items.end(),
                                                   [](GUI_FilePickerItem* i) { return i->BHighlighted; }));
    EXPECT_EQ(lit, 1);
    EXPECT_TRUE(p->Items[2]->BHighlighted);
}

TEST_F(FilePickerTest, StyleOneListsFoldersOnlyAndAnyOtherFilesOnly)
{
    MakeFiles(2);
    MakeFolders({"alpha", "beta"});
    // Both pickers use the same pattern, so the style alone separates folders from files. "alpha"
    // has no dot and must still match "*.*".
    EXPECT_EQ(Shown(*Picker(GUI_OpenFileDialog::STYLE_FOLDERS)), (std::set<std::string>{"alpha", "beta"}));
    EXPECT_EQ(Shown(*Picker()), (std::set<std::string>{"save0.sav", "save1.sav"}));

    qvtest::TempDir second;
    std::ofstream(second / "other.sav") << "x";
    // Several patterns feed one list. The three names fit on a page, so Shown sees them all.
    auto* both = new GUI_FilePicker(std::vector<std::string>{Pattern(), second.Path() + "/*.sav"},
                                    GUI_OpenFileDialog::STYLE_FILES);
    Pickers.push_back(both);
    both->SetPosition(100, 100, 500, 300);
    both->Initialise();
    EXPECT_EQ(Shown(*both), (std::set<std::string>{"save0.sav", "save1.sav", "other.sav"}));
}

TEST_F(FilePickerTest, WithNoMatchNoRowExistsAndTheSelectionStays)
{
    GUI_FilePicker* p = Picker();
    EXPECT_TRUE(p->Items.empty());
    EXPECT_EQ(p->PScrollBar->MaxScrollPos, 0);
    // Set by hand to a name that no listing could give, so any write to the selection by Refresh
    // would show.
    p->CurrentFileName = "kept";
    // A folder does not count as a match in the files style, so the list stays empty after the
    // refresh.
    MakeFolders({"only_a_folder"});
    p->Refresh();
    EXPECT_TRUE(p->Items.empty());
    EXPECT_EQ(p->CurrentFileName, "kept");
}

TEST_F(FilePickerTest, TenThousandFilesMakeOnlyThePagesRows)
{
    MakeFiles(10000, "f");
    GUI_FilePicker* p = Picker();
    EXPECT_EQ(p->FileList.Files.size(), 10000u);
    EXPECT_EQ(p->Items.size(), 7u);
    // 10000 - 7. The number of rows depends on the picker's height alone, so a huge folder costs
    // no more rows than a small one.
    EXPECT_EQ(p->PScrollBar->MaxScrollPos, 9993);
    p->PScrollBar->SetScrollPos(5000);
    DrawFrame(*p);
    EXPECT_EQ(p->Items.size(), 7u);
    EXPECT_EQ(p->Items[0]->FullName, p->FileList.Files[5000]);
}

// At namespace scope because RecordOpen is a plain function with nowhere else to keep the names.
// It outlives a test, so its user clears it first.
std::vector<std::string> Opened;
void RecordOpen(std::string name)
{
    Opened.push_back(std::move(name));
}

TEST_F(FilePickerTest, TheDialogHandsBackTheSelectedNameOrNothingAndCloses)
{
    Opened.clear();
    GUI_OpenFileDialog::Create(Pattern().c_str(), "FILE_OPEN", RecordOpen, GUI_OpenFileDialog::STYLE_FILES);
    GUI_OpenFileDialog* empty = GUI_OpenFileDialog::PTheWindow;
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->BModal);
    EXPECT_EQ(empty->Width, 600);
    EXPECT_EQ(empty->Height, 504);
    GUI_OpenFileDialog::Open(0);
    // With nothing selected the callback still runs, once, with an empty name.
    EXPECT_EQ(Opened, (std::vector<std::string>{""}));
    EXPECT_EQ(GUI_OpenFileDialog::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->ModalWindows.empty());

    MakeFiles(3);
    GUI_OpenFileDialog::Create(Pattern().c_str(), "FILE_OPEN", RecordOpen, GUI_OpenFileDialog::STYLE_FILES);
    GUI_OpenFileDialog::Create(Pattern().c_str(), "FILE_OPEN", RecordOpen, GUI_OpenFileDialog::STYLE_FILES);
    EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), 1u) << "a second Create replaces the first";
    // Fetched after the second Create, since the picker of the replaced dialog is no longer the
    // one on show.
    GUI_FilePicker* p = GUI_OpenFileDialog::PTheWindow->PFilePicker;
    const RECT row = p->Items[1]->Rect;
    // The click goes to the dialog and not to the picker, so it also proves that the dialog passes
    // it on to the row.
    ClickAt(*GUI_OpenFileDialog::PTheWindow, row.left + 20.0f, row.top + 10.0f);
    // Copied before Open, which closes the dialog that holds the row.
    const std::string chosen = p->Items[1]->FullName;
    GUI_OpenFileDialog::Open(0);
    EXPECT_EQ(Opened.back(), chosen);
    EXPECT_EQ(GUI_OpenFileDialog::PTheWindow, nullptr);
}
} // namespace
