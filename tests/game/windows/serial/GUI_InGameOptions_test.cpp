// The in-game options through the real loop: a game saved, left for the menu and loaded back
// as a player does it, and volume changes that outlast the dialog.
#include "GUI_InGameOptions.h"

#include "GUI_ButtonText.h"
#include "GUI_IconButton.h"
#include "GUI_LoadGame.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MainMenu.h"
#include "GUI_OptionsSlider.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_SaveGame.h"
#include "GUI_StartScreen.h"
#include "GUI_TextEditWindow.h"
#include "QVAppLoop.h"
#include "QVWindowsMode.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// "" when the texts are equal, else the first line where they part (a save is megabytes: the
// whole texts would make an unreadable and costly report).
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line)
    {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "";
        if (moreLeft != moreRight || l != r)
            return "line " + std::to_string(line) + ": \"" + (moreLeft ? l : "<end>") + "\" against \"" +
                   (moreRight ? r : "<end>") + "\"";
    }
}

// 5 March 2015, 09:07 UTC: both saves of a round trip carry the same date.
std::time_t FixedClock()
{
    return 1425546420;
}

// Clicks, typing and the loading screen, shared by both fixtures.
template <typename Base> class DriverTest : public Base
{
protected:
    void ClickButton(GUI_ButtonBase* button)
    {
        this->Click((button->Rect.left + button->Rect.right) / 2,
                    (button->Rect.top + button->Rect.bottom) / 2);
        this->Frame();
    }

    // Drags the slider's handle to the share of its track, as a player does.
    void DragSlider(GUI_OptionsSlider* slider, float share)
    {
        const RECT track = slider->TrackRect();
        const float half = GUI_OptionsSlider::kHandleWidth / 2;
        const float x = track.left + half + (track.right - track.left - 2 * half) * share;
        const int y = static_cast<int>(slider->Handle.GetCenterY());
        this->MoveMouse(static_cast<int>(slider->Handle.GetCenterX()), y);
        this->Frame();
        this->ButtonDown();
        this->Frame();
        this->MoveMouse(static_cast<int>(x), y);
        this->Frames(2);
        this->ButtonUp();
        this->Frames(2);
    }

    // Runs frames until the loading screen's job has ended, then clicks it away.
    void FinishLoadingScreen()
    {
        GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
        for (int i = 0; i < 6000 && !loading->BReady.load(); ++i)
        {
            SDL_Delay(2);
            this->Frame();
        }
        ASSERT_TRUE(loading->BReady.load());
        this->Click(this->Width() / 2, this->Height() / 2);
        for (int i = 0; i < 200 && GetGame()->GameMode == APP_Game::GAMEMODE_LOADINGSCREEN; ++i)
            this->Frame();
        this->Frames(2);
    }

    static std::string ConfigText() { return qvtest::ReadFile(GetGame()->UserFolder + "/config.txt"); }
    static std::string ConfigLine(const char* option)
    {
        char line[64];
        std::snprintf(line, sizeof(line), "%s = %.2f", option, APP_GetOptions()->Get(option));
        return line;
    }
};

class InGameRoundTripTest : public DriverTest<qvtest::AppLoopTest>
{
protected:
    void SetUp() override
    {
        SIM_SaveGame::PClock = FixedClock;
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
    }
    void TearDown() override
    {
        AppLoopTest::TearDown();
        SIM_SaveGame::PClock = nullptr;
    }

    // A new game of our first mission, started as the mission screen's play button does.
    void StartGame()
    {
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_FALSE(missions->Missions.empty());
        missions->SetCurrent(missions->Missions[0]);
        SIM_GetGameplay()->NewGame();
        FinishLoadingScreen();
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        GUI_StartScreen::Close(); // the briefing over the new game
    }
};

TEST_F(InGameRoundTripTest, SavedQuitToTheMenuAndLoadedBackTheGameSavesTheSameText)
{
    StartGame();
    if (HasFatalFailure()) return;

    // Save game: the options give way to the save dialog, which has the keyboard at once.
    GUI_InGameOptions::Create(); // as the game screen's Escape does
    Frame();
    ASSERT_NE(GUI_InGameOptions::PTheWindow, nullptr);
    ClickButton(GUI_InGameOptions::PTheWindow->PSaveButton);
    EXPECT_EQ(GUI_InGameOptions::PTheWindow, nullptr);
    ASSERT_NE(GUI_SaveGame::PTheWindow, nullptr);
    Text("First");
    Key(SDL_SCANCODE_SPACE);
    Text("save");
    Frames(2);
    ASSERT_EQ(GUI_SaveGame::PTheWindow->PNameBox->Text, "First save");
    ClickButton(GUI_SaveGame::PTheWindow->PSaveButton);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    FinishLoadingScreen();
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    const std::string firstPath = GetGame()->SaveGameFolder + "/First save.xml";
    ASSERT_TRUE(fs::exists(firstPath));
    const std::string first = qvtest::ReadFile(firstPath);

    // Quit to the menu: no question, and the game is gone.
    GUI_InGameOptions::Create();
    Frame();
    ClickButton(GUI_InGameOptions::PTheWindow->PQuitButton);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(GUI_InGameOptions::PTheWindow, nullptr);
    EXPECT_EQ(GUI_PolicyGroupManager::PTheWindow, nullptr);
    EXPECT_TRUE(SIM_GetSimulation()->CoreNeurons.empty());
    Frames(40); // past the menu's transition

    // Load game from the menu: the strip with its date, then the game again.
    const RECT load = GUI_GetMainMenu()->Buttons8[GUI_MainMenu::LOADGAME]->Rect;
    Click((load.left + load.right) / 2, (load.top + load.bottom) / 2);
    Frames(40);
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADGAME);
    GUI_LoadGameList* list = GUI_GetLoadGame()->PList;
    ASSERT_EQ(list->Strips.size(), 1u);
    GUI_LoadGameStrip* strip = list->Strips[0];
    EXPECT_EQ(strip->DisplayName, "First save");
    EXPECT_EQ(strip->DateText, "5/3/2015 (DD-MM-YYYY) - 9:7");
    ClickButton(strip->PLoadButton);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    FinishLoadingScreen();
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    EXPECT_NE(GUI_PolicyGroupManager::PTheWindow, nullptr);
    EXPECT_TRUE(Boxes.Boxes.empty());

    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("Second save"));
    EXPECT_EQ(FirstDifference(qvtest::ReadFile(GetGame()->SaveGameFolder + "/Second save.xml"), first), "");
}

class InGameVolumeTest : public DriverTest<qvtest::WindowsModeLoopTest>
{
protected:
    void SetUp() override
    {
        WindowsModeLoopTest::SetUp();
        if (HasFatalFailure()) return;
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        Frame();
    }
};

TEST_F(InGameVolumeTest, ASliderChangeIsInTheConfigFileOnceTheDialogCloses)
{
    APP_GetOptions()->Set("OPTIONS_MUSIC", 1.0f);
    GUI_InGameOptions::Create();
    Frame();
    DragSlider(GUI_InGameOptions::PTheWindow->PMusicSlider, 0.25f);
    const float music = APP_GetOptions()->Get("OPTIONS_MUSIC");
    EXPECT_NEAR(music, 0.25f, 0.03f);
    EXPECT_FLOAT_EQ(GUI_GetSounds()->MusicVolume, music); // heard at once
    EXPECT_EQ(ConfigText().find(ConfigLine("OPTIONS_MUSIC")), std::string::npos);
    Screenshot("ingame_options");

    Key(SDL_SCANCODE_ESCAPE); // closes the top dialog
    Frames(2);
    EXPECT_EQ(GUI_InGameOptions::PTheWindow, nullptr);
    EXPECT_NE(ConfigText().find(ConfigLine("OPTIONS_MUSIC")), std::string::npos);
}

TEST_F(InGameVolumeTest, CreateReplacesTheOpenDialogWithSlidersAtTheCurrentValues)
{
    GUI_InGameOptions::Create();
    Frame();
    const struct
    {
        const char* Option;
        float Value;
    } values[] = {{"OPTIONS_SFX", 0.2f}, {"OPTIONS_MUSIC", 0.4f}, {"OPTIONS_MASTERVOLUME", 0.6f}};
    for (const auto& v : values)
        APP_GetOptions()->Set(v.Option, v.Value);
    GUI_InGameOptions::Create();
    Frame();
    GUI_InGameOptions* dialog = GUI_InGameOptions::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->PSFXSlider->Value, 0.2f);
    EXPECT_FLOAT_EQ(dialog->PMusicSlider->Value, 0.4f);
    EXPECT_FLOAT_EQ(dialog->PMasterSlider->Value, 0.6f);
    int open = 0;
    for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
        open += dynamic_cast<GUI_InGameOptions*>(window) != nullptr;
    EXPECT_EQ(open, 1);
}
} // namespace
