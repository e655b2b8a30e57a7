// The load-game screen as a player meets it: the strips of the save folder with their dates,
// the delete icon and its confirmation, loads refused for a damaged or vanished file, scrolling and Escape.
#include "GUI_LoadGame.h"

#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_IconButton.h"
#include "GUI_LoadingScreen.h"
#include "GUI_Message.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_StartScreen.h"
#include "QVAppLoop.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_SaveGame.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// The most memory this process has held so far.
long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string Header(const std::string& date)
{
    return "<xml>\n<header>\n<version>1.0</version>\n</header>\n<load_data>\n<date>" + date +
           "</date>\n</load_data>\n<mission>\n<name>none_such</name>\n</mission>\n";
}

class LoadGameTest : public qvtest::AppLoopTest
{
protected:
    std::string SavePath(const std::string& file) const { return GetGame()->SaveGameFolder + "/" + file; }

    void Write(const std::string& file, const std::string& text) const
    {
        std::ofstream(SavePath(file), std::ios::binary) << text;
    }

    // Enters the screen from the menu, as the player does, and draws it once.
    void Enter()
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_LOADGAME);
        Frames(2);
    }

    GUI_LoadGameList* List() const { return GUI_GetLoadGame()->PList; }

    std::map<std::string, std::string> ListedDates() const
    {
        std::map<std::string, std::string> dates;
        for (GUI_LoadGameStrip* strip : List()->Strips)
            dates[strip->DisplayName] = strip->DateText;
        return dates;
    }

    GUI_LoadGameStrip* Strip(const std::string& name) const
    {
        for (GUI_LoadGameStrip* strip : List()->Strips)
            if (strip->DisplayName == name) return strip;
        return nullptr;
    }

    void ClickButton(GUI_ButtonBase* button)
    {
        Click((button->Rect.left + button->Rect.right) / 2, (button->Rect.top + button->Rect.bottom) / 2);
        Frame();
    }

    std::string Read(const std::string& file) const
    {
        std::ifstream in(SavePath(file), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A game of our first mission in memory, started as the mission screen's play button does.
    void StartGame()
    {
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_FALSE(missions->Missions.empty());
        missions->SetCurrent(missions->Missions[0]);
        SIM_GetGameplay()->NewGame();
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        GUI_StartScreen::Close(); // the briefing over the new game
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

    // The strip's load icon clicked: the loading screen shows, and the screen comes back with one
    // message of the refusal.
    void LoadRefused(const std::string& name)
    {
        Boxes.Boxes.clear();
        GUI_LoadGameStrip* strip = Strip(name);
        ASSERT_NE(strip, nullptr);
        ClickButton(strip->PLoadButton);
        EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
        FinishLoadingScreen();
        EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADGAME);
        EXPECT_EQ(Boxes.Boxes.size(), 1u);
    }
};

TEST_F(LoadGameTest, ListsOnlyExactXmlNamesWithTheirDatesAndDamagedOnesQuietly)
{
    const std::string longName(60, 'W');
    Write("Alpha.xml", Header("1/2/2026 (DD-MM-YYYY) - 10:5"));
    Write("Escaped.xml", Header("a &lt;b> &amp; c"));
    Write(longName + ".xml", Header("3/4/2026 (DD-MM-YYYY) - 1:2"));
    Write("Empty.xml", "");
    Write("Header only.xml", "<xml>\n<header>\n<version>1.0</version>\n</header>\n");
    Write("No date.xml", "<xml>\n<header>\n</header>\n<load_data>\n</load_data>\n<date>late</date>\n");
    Write("Upper.XML", Header("5/6/2026 (DD-MM-YYYY) - 1:2"));
    Write("notes.txt", Header("7/8/2026 (DD-MM-YYYY) - 1:2"));
    Enter();

    const std::map<std::string, std::string> expected = {
        {"Alpha", "1/2/2026 (DD-MM-YYYY) - 10:5"},
        {"Escaped", "a <b> & c"},
        {longName, "3/4/2026 (DD-MM-YYYY) - 1:2"},
        {"Empty", ""},
        {"Header only", ""},
        {"No date", ""},
    };
    EXPECT_EQ(ListedDates(), expected);
    EXPECT_TRUE(Boxes.Boxes.empty());
    // The long name is cut to the strip for showing, and kept whole for loading.
    GUI_LoadGameStrip* wide = Strip(longName);
    ASSERT_NE(wide, nullptr);
    EXPECT_LT(wide->ShownName.size(), longName.size());
    EXPECT_EQ(longName.compare(0, wide->ShownName.size(), wide->ShownName), 0);
    Screenshot("loadgame_list");
}

TEST_F(LoadGameTest, TheDeleteIconAsksFirstAndOnlyTheConfirmationsOkDeletesTheFileAndItsStrip)
{
    enum class Answer
    {
        Ok,
        Cancel,
        Escape
    };
    const struct
    {
        const char* Label;
        Answer Given;
        bool BDeleted;
    } cases[] = {
        {"ok", Answer::Ok, true},
        {"cancel", Answer::Cancel, false},
        {"escape", Answer::Escape, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Label);
        for (const char* name : {"One", "Two", "Three"})
            Write(std::string(name) + ".xml", Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
        Enter();
        ASSERT_EQ(List()->Strips.size(), 3u);

        GUI_LoadGameStrip* two = Strip("Two");
        ASSERT_NE(two, nullptr);
        ClickButton(two->PDeleteButton);
        // Nothing is gone while the question is open, and it names the save.
        ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
        EXPECT_NE(GUI_ConfirmDialog::PTheWindow->Text.find("Two"), std::string::npos);
        EXPECT_TRUE(fs::exists(SavePath("Two.xml")));
        EXPECT_EQ(List()->Strips.size(), 3u);
        if (c.Given == Answer::Ok) Screenshot("loadgame_delete_question");

        if (c.Given == Answer::Ok)
            ClickButton(GUI_ConfirmDialog::PTheWindow->POKButton); // the strip goes inside this click
        else if (c.Given == Answer::Cancel)
            ClickButton(GUI_ConfirmDialog::PTheWindow->PCancelButton);
        else
        {
            Key(SDL_SCANCODE_ESCAPE);
            Frames(2);
        }
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
        EXPECT_EQ(fs::exists(SavePath("Two.xml")), !c.BDeleted);
        EXPECT_TRUE(fs::exists(SavePath("One.xml")));
        EXPECT_EQ(ListedDates().count("Two"), c.BDeleted ? 0u : 1u);
        EXPECT_EQ(List()->Strips.size(), c.BDeleted ? 2u : 3u);
        EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADGAME);
        EXPECT_TRUE(Boxes.Boxes.empty());
    }
}

// Files of 2 GiB, sparse, so the test writes only their first bytes: one with a whole header,
// and one whose header runs into a line of 2 GiB without a line feed.
TEST_F(LoadGameTest, SavesOf2GiBAreListedFromTheirHeadersAndRefusedUnreadWithOneMessageNamingThem)
{
    constexpr std::uintmax_t kTwoGiB = 2ULL << 30;
    Write("Huge.xml", Header("9/9/2026 (DD-MM-YYYY) - 9:9"));
    Write("Endless line.xml", "<xml>\n<header>\n<version>");
    for (const char* file : {"Huge.xml", "Endless line.xml"})
        fs::resize_file(SavePath(file), kTwoGiB);
    const long peak = PeakKiB();
    Enter();
    // The listing reads the headers' few lines, not the line of 2 GiB.
    EXPECT_LT(PeakKiB() - peak, 256 * 1024);
    const std::map<std::string, std::string> expected = {{"Huge", "9/9/2026 (DD-MM-YYYY) - 9:9"},
                                                         {"Endless line", ""}};
    EXPECT_EQ(ListedDates(), expected);
    EXPECT_TRUE(Boxes.Boxes.empty());
    for (const char* name : {"Huge", "Endless line"})
    {
        SCOPED_TRACE(name);
        LoadRefused(name);
        ASSERT_EQ(Boxes.Boxes.size(), 1u);
        EXPECT_NE(Boxes.Boxes[0].Text.find(std::string(name) + ".xml] is too large"), std::string::npos)
            << Boxes.Boxes[0].Text;
        // The player's file stays as it was.
        EXPECT_EQ(fs::file_size(SavePath(std::string(name) + ".xml")), kTwoGiB);
    }
    EXPECT_EQ(List()->Strips.size(), 2u);
}

TEST_F(LoadGameTest, ALoadOfAFileGoneSinceTheListingStaysHereWithOneMessageAndAFreshList)
{
    Write("Kept.xml", Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
    Write("Gone.xml", Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
    Enter();
    fs::remove(SavePath("Gone.xml"));
    GUI_LoadGameStrip* gone = Strip("Gone");
    ASSERT_NE(gone, nullptr);
    ClickButton(gone->PLoadButton);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADGAME);
    EXPECT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(ListedDates().count("Gone"), 0u);
    EXPECT_EQ(ListedDates().count("Kept"), 1u);
}

TEST_F(LoadGameTest, ADamagedSaveIsRefusedWithOneMessageAndTheScreenComesBackWithItsList)
{
    Write("Empty.xml", "");
    Write("Unknown mission.xml", Header("1/1/2026 (DD-MM-YYYY) - 0:0") + "</xml>\n");
    // A FIFO named like a save: neither the listing's date nor the load may wait for a writer.
    ASSERT_EQ(mkfifo(SavePath("Pipe.xml").c_str(), 0600), 0);
    Enter();
    EXPECT_EQ(ListedDates().count("Pipe"), 1u);
    for (const char* name : {"Empty", "Unknown mission", "Pipe"})
    {
        SCOPED_TRACE(name);
        LoadRefused(name);
        EXPECT_EQ(List()->Strips.size(), 3u);
    }
}

TEST_F(LoadGameTest, DamagedSavesRefusedWithAGameHeldLeaveThatGameAsItWas)
{
    // Both saves of the held game carry the same stamp, however long the test takes.
    SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); };
    struct ClockReset
    {
        ~ClockReset() { SIM_SaveGame::PClock = nullptr; }
    } reset;
    StartGame();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("Held"));
    const std::string held = Read("Held.xml");
    ASSERT_TRUE(fs::remove(SavePath("Held.xml")));
    // A whole save of this game that names a mission we do not have.
    std::string elsewhere = held;
    const size_t mission = elsewhere.find("<mission>\n<name>");
    ASSERT_NE(mission, std::string::npos);
    const size_t name = mission + std::string("<mission>\n<name>").size();
    elsewhere.replace(name, elsewhere.find("</name>", name) - name, "Atlantis");
    const std::map<std::string, std::string> damaged = {
        {"Empty", ""},
        {"Header only", "<xml>\n<header>\n<version>1.0</version>\n</header>\n"},
        {"No mission name",
         "<xml>\n<header>\n</header>\n<load_data>\n<date>1/1/2026 (DD-MM-YYYY) - 0:0</date>\n"
         "</load_data>\n<mission>\n</mission>\n</xml>\n"},
        {"Mission not installed", elsewhere},
    };
    for (const auto& [file, text] : damaged)
        Write(file + ".xml", text);
    GetGame()->SetGameMode(APP_Game::GAMEMODE_LOADGAME); // the game stays in memory
    Frames(2);
    EXPECT_TRUE(Boxes.Boxes.empty()); // listing is quiet
    ASSERT_EQ(List()->Strips.size(), damaged.size());

    for (const auto& [file, text] : damaged)
    {
        SCOPED_TRACE(file);
        LoadRefused(file);
        EXPECT_EQ(List()->Strips.size(), damaged.size());
    }
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("Held"));
    EXPECT_TRUE(Read("Held.xml") == held); // not EXPECT_EQ: a save is megabytes
}

TEST_F(LoadGameTest, ManySavesScrollOneStripPerWheelStepAndEscapeClosesADialogThenLeadsToTheMenu)
{
    for (int i = 0; i < 20; ++i)
        Write("Save " + std::to_string(100 + i) + ".xml", Header("1/1/2026 (DD-MM-YYYY) - 0:0"));
    Enter();
    GUI_LoadGameList* list = List();
    ASSERT_EQ(list->Strips.size(), 20u);
    // 740 - 84 - 10 high, less the inset: ten whole strips of 60.
    EXPECT_EQ(list->VisibleCount, 10);
    EXPECT_EQ(list->PScrollBar->MaxScrollPos, 10);
    for (GUI_LoadGameStrip* strip : list->Strips)
        EXPECT_FALSE(strip->PParent == list && strip->Rect.top >= list->ListArea.bottom);

    MoveMouse((list->ListArea.left + list->ListArea.right) / 2 - 100, list->ListArea.top + 100);
    Frame();
    for (int step = 0; step < 3; ++step)
    {
        Wheel(-1);
        Frame();
    }
    Frame();
    EXPECT_EQ(list->PScrollBar->ScrollPos, 3);
    EXPECT_EQ(list->Strips[3]->Rect.top, list->ListArea.top);
    EXPECT_EQ(list->Strips[2]->PParent, nullptr); // scrolled out: neither drawn nor clicked
    Screenshot("loadgame_scrolled");

    // Escape with a dialog open closes only the dialog; the next leaves for the menu.
    GUI_Message::Create("MAINMENU_LOADGAME", "A message over the list");
    Frame();
    ASSERT_NE(GUI_Message::PTheWindow, nullptr);
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GUI_Message::PTheWindow, nullptr);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADGAME);
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
}
} // namespace
