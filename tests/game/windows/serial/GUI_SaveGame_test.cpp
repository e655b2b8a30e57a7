// The save dialog as a player meets it: what the name box takes, the overwrite question, a
// save refused while a job runs, the delete icon and the listing of damaged files.
#include "GUI_SaveGame.h"

#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_IconButton.h"
#include "GUI_LoadingScreen.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextEditWindow.h"
#include "QVWindowsMode.h"
#include "SIM_SaveGame.h"
#include "SIM_ThreadManager.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

std::string Header(const std::string& date)
{
    return "<xml>\n<header>\n<version>1.0</version>\n</header>\n<load_data>\n<date>" + date +
           "</date>\n</load_data>\n<mission>\n<name>none_such</name>\n</mission>\n";
}

class SaveGameTest : public qvtest::WindowsModeLoopTest
{
protected:
    void SetUp() override
    {
        WindowsModeLoopTest::SetUp();
        if (HasFatalFailure()) return;
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        Frame();
    }

    std::string SavePath(const std::string& file) const { return GetGame()->SaveGameFolder + "/" + file; }
    void Write(const std::string& file, const std::string& text) const
    {
        std::ofstream(SavePath(file), std::ios::binary) << text;
    }
    std::string Read(const std::string& file) const
    {
        std::ifstream in(SavePath(file), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Open()
    {
        GUI_SaveGame::Create();
        Frames(2);
    }
    GUI_SaveGame* Dialog() const { return GUI_SaveGame::PTheWindow; }

    // Types as a keyboard does: a space comes as its key, everything else as text.
    void Type(const std::string& text)
    {
        for (char c : text)
        {
            if (c == ' ')
                Key(SDL_SCANCODE_SPACE);
            else
                Text(std::string(1, c).c_str());
        }
        Frames(2);
    }

    void ClickButton(GUI_ButtonBase* button)
    {
        Click((button->Rect.left + button->Rect.right) / 2, (button->Rect.top + button->Rect.bottom) / 2);
        Frame();
    }

    GUI_SaveGameStrip* Strip(const std::string& name) const
    {
        for (GUI_SaveGameStrip* strip : Dialog()->PList->Strips)
            if (strip->DisplayName == name) return strip;
        return nullptr;
    }

    // Runs frames until the loading screen has shown its job's end, then clicks it away.
    void FinishLoadingScreen()
    {
        int frames = 0;
        FramesUntil(
            [&]
            {
                if (++frames % 20 == 0) ButtonDown(), Frame(), ButtonUp();
                return GetGame()->GameMode != APP_Game::GAMEMODE_LOADINGSCREEN;
            });
        Frame();
    }
};

TEST_F(SaveGameTest, TheNameBoxTakesAFileNameOfAtMost32CharactersAndABlankNameCannotBeSaved)
{
    struct Case
    {
        std::string Typed, Box, Name;
    };
    const Case cases[] = {
        {"", "", ""},
        {"   ", "   ", ""},                               // blank
        {"a/b\\c.d", "abcd", "abcd"},                     // no folder part, no extension
        {"  First save ", "  First save ", "First save"}, // trimmed for saving
        {std::string(40, 'x'), std::string(32, 'x'), std::string(32, 'x')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("typed \"" + c.Typed + "\"");
        Open();
        Type(c.Typed);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->PNameBox->Text, c.Box);
        EXPECT_EQ(Dialog()->SaveName(), c.Name);
        EXPECT_EQ(Dialog()->PSaveButton->BEnabled, !c.Name.empty());
        if (c.Name.empty())
        {
            // A disabled save button takes no click: no job, no loading screen.
            ClickButton(Dialog()->PSaveButton);
            EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
            EXPECT_NE(Dialog(), nullptr);
        }
    }
    EXPECT_TRUE(fs::is_empty(GetGame()->SaveGameFolder));

    // The box holds the keyboard, yet Escape reaches the screen and closes the dialog; the
    // keys typed after it go nowhere.
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(GetGame()->PCurrentMode->PKeyboardHandler, nullptr);
    Type("x y");
}

TEST_F(SaveGameTest, AnExistingNameAsksFirstCancelKeepsTheDialogAndNameConfirmOverwrites)
{
    Write("Kept.xml", Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
    const std::string old = Read("Kept.xml");
    Open();
    Type("Kept");
    ClickButton(Dialog()->PSaveButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_NE(Dialog(), nullptr); // behind the question

    ClickButton(GUI_ConfirmDialog::PTheWindow->PCancelButton);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->PNameBox->Text, "Kept");
    EXPECT_EQ(Read("Kept.xml"), old);

    ClickButton(Dialog()->PSaveButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ClickButton(GUI_ConfirmDialog::PTheWindow->POKButton);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    FinishLoadingScreen();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    const std::string saved = Read("Kept.xml");
    EXPECT_NE(saved, old);
    EXPECT_NE(saved.find("</xml>"), std::string::npos); // a whole save by the writer
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(SaveGameTest, ANewNameSavesAtOnceAndOnlyTheExactSpellingCountsAsExisting)
{
    // "Upper.XML" is neither listed nor the file a save of "Upper" writes, so no question.
    Write("Upper.XML", Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
    Open();
    EXPECT_TRUE(Dialog()->PList->Strips.empty());
    Type("Upper");
    ClickButton(Dialog()->PSaveButton);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    FinishLoadingScreen();
    EXPECT_TRUE(fs::exists(SavePath("Upper.xml")));
    EXPECT_EQ(Read("Upper.XML"), Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
}

TEST_F(SaveGameTest, ASaveRefusedWhileAJobRunsKeepsTheDialogAndItsName)
{
    Open();
    Type("Later");
    SIM_ThreadManager* threads = SIM_GetThreadManager();
    threads->BRunning = true; // as while another job is under way
    ClickButton(Dialog()->PSaveButton);
    threads->BRunning = false;
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->PNameBox->Text, "Later");
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    EXPECT_FALSE(fs::exists(SavePath("Later.xml")));

    // The same dialog saves once the worker is free.
    ClickButton(Dialog()->PSaveButton);
    EXPECT_EQ(Dialog(), nullptr);
    FinishLoadingScreen();
    EXPECT_TRUE(fs::exists(SavePath("Later.xml")));
}

TEST_F(SaveGameTest, TheDeleteIconRemovesFileAndStripAndTheDialogComesBackWithAnEmptyName)
{
    for (const char* name : {"One", "Two", "Three"})
        Write(std::string(name) + ".xml", Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
    Open();
    ASSERT_EQ(Dialog()->PList->Strips.size(), 3u);
    Type("typed so far");
    GUI_SaveGameStrip* two = Strip("Two");
    ASSERT_NE(two, nullptr);
    ClickButton(two->PDeleteButton); // the whole dialog goes inside the icon's click
    EXPECT_FALSE(fs::exists(SavePath("Two.xml")));
    EXPECT_TRUE(fs::exists(SavePath("One.xml")));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->PList->Strips.size(), 2u);
    EXPECT_EQ(Strip("Two"), nullptr);
    EXPECT_EQ(Dialog()->PNameBox->Text, "");
    // The new box has the keyboard again.
    Type("again");
    EXPECT_EQ(Dialog()->PNameBox->Text, "again");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(SaveGameTest, DamagedFilesListQuietlyWithAnEmptyDateAndRowsBelowTheListTakeNoClick)
{
    const std::map<std::string, std::string> files = {
        {"Empty", ""},
        {"Header only", "<xml>\n<header>\n<version>1.0</version>\n</header>\n"},
        {"No mission name", "<xml>\n<header>\n</header>\n<load_data>\n</load_data>\n<mission>\n</mission>\n"},
        {"Unknown mission", Header("2/2/2026 (DD-MM-YYYY) - 1:1") + "</xml>\n"},
    };
    for (const auto& [name, text] : files)
        Write(name + ".xml", text);
    for (int i = 0; i < 12; ++i)
        Write("Save " + std::to_string(10 + i) + ".xml", Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
    Open();
    Type("A name");
    Screenshot("savegame_dialog");
    EXPECT_TRUE(Boxes.Boxes.empty());
    for (const auto& [name, text] : files)
    {
        GUI_SaveGameStrip* strip = Strip(name);
        ASSERT_NE(strip, nullptr) << name;
        EXPECT_EQ(strip->DateText, name == "Unknown mission" ? "2/2/2026 (DD-MM-YYYY) - 1:1" : "") << name;
    }

    // 700 high less the title band, the name box and the margins: eight whole strips.
    GUI_SaveGameList* list = Dialog()->PList;
    ASSERT_EQ(list->Strips.size(), 16u);
    EXPECT_EQ(list->VisibleCount, 8);
    EXPECT_EQ(list->PScrollBar->MaxScrollPos, 8);
    // The row cut off at the list's bottom keeps its file when its icon is clicked there.
    GUI_SaveGameStrip* cut = nullptr;
    for (GUI_SaveGameStrip* strip : list->Strips)
        if (strip->PParent == list && strip->Rect.bottom > list->ListArea.bottom) cut = strip;
    ASSERT_NE(cut, nullptr);
    ASSERT_LT(cut->PDeleteButton->Rect.top, list->ListArea.bottom);
    const std::string path = cut->FilePath;
    Click((cut->PDeleteButton->Rect.left + cut->PDeleteButton->Rect.right) / 2, list->ListArea.bottom + 3);
    Frame();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(list->Strips.size(), 16u);
}
} // namespace
