// The splash screen through the real program: the logo fades in from black over a second, the
// theme plays from it into the main menu, and a click, Escape or five seconds lead to the main menu.
#include "GUI_SplashScreen.h"

#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "OAL_Funcs.h"
#include "QVAppLoop.h"
#include "QVSoundFiles.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr uint32_t kLogoColour = 0xFFC08020; // packed: red 0x20, green 0x80, blue 0xC0

class SplashTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        qvtest::UseNullAudio(); // a device that plays into nothing, opened by the start-up
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        MakeTexture("Veltrisk-Logo2013_1024.jpg", 64, 32, [](int, int) { return kLogoColour; });
    }
    // The blue of the logo's centre, where no text lies.
    int LogoBlue() { return Pixel(Width() / 2, Height() / 2 - 40)[2]; }
};

TEST_F(SplashTest, TheLogoFadesInFromBlackOverTheFirstSecond)
{
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_SPLASH);
    Frame();
    EXPECT_LT(LogoBlue(), 16); // still all but black
    Advance(500 - 16);
    Frame();
    EXPECT_NEAR(LogoBlue(), 0xC0 / 2, 16);
    Advance(600);
    Frame();
    EXPECT_NEAR(LogoBlue(), 0xC0, 6);
    // The line of text, grey, across the logo's lower edge.
    const int textTop = Height() / 2 + 150 - 20;
    int grey = 0;
    for (int y = textTop; y < textTop + 20; ++y)
        for (int x = Width() / 2 - 80; x < Width() / 2 + 80; ++x)
        {
            const auto p = Pixel(x, y);
            if (std::abs(p[0] - 120) < 8 && std::abs(p[1] - 120) < 8 && std::abs(p[2] - 120) < 8) ++grey;
        }
    EXPECT_GT(grey, 20);
    Screenshot("splash_faded_in");
}

TEST_F(SplashTest, TheThemeStartsWithTheSplashAndPlaysOnUnbrokenIntoTheMainMenu)
{
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_SPLASH);
    GUI_Sounds* sounds = GUI_GetSounds();
    ASSERT_TRUE(sounds->BDeviceOpen);
    Frame();
    EXPECT_EQ(GUI_GetMusic()->CurrentMode, GUI_MusicManager::MUSIC_THEME);
    ASSERT_NE(sounds->PMusicStream, nullptr) << "the theme's file loads";
    EXPECT_EQ(sounds->CurrentMusicName, "qv_theme.ogg");
    EXPECT_TRUE(OAL_Source_IsPlaying(sounds->MusicSource)) << "heard from the first screen";
    const cOAL_Stream* theme = sounds->PMusicStream;
    const int source = sounds->MusicSource;

    ButtonDown();
    ButtonUp();
    Frames(2);
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(sounds->PMusicStream, theme) << "not started again";
    EXPECT_EQ(sounds->MusicSource, source);
    EXPECT_TRUE(OAL_Source_IsPlaying(sounds->MusicSource));
}

TEST_F(SplashTest, AClickEscapeOrFiveSecondsLeadToTheMainMenu)
{
    struct Case
    {
        const char* Name;
        double WaitMs; // before the input
        SDL_Scancode Key;
        bool Click;
        bool Leaves;
    };
    const Case cases[] = {
        {"nothing yet", 4900, SDL_SCANCODE_UNKNOWN, false, false},
        {"five seconds", 5100, SDL_SCANCODE_UNKNOWN, false, true},
        {"a click during the fade", 100, SDL_SCANCODE_UNKNOWN, true, true},
        {"Escape", 100, SDL_SCANCODE_ESCAPE, false, true},
        {"another key", 100, SDL_SCANCODE_SPACE, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_SPLASH); // activating starts the clock again
        Frame();
        Advance(c.WaitMs);
        Frame(); // the time is seen by this frame's drawing, acted on by the next one's input
        if (c.Key != SDL_SCANCODE_UNKNOWN) Key(c.Key);
        if (c.Click)
        {
            ButtonDown();
            ButtonUp();
        }
        Frames(2);
        EXPECT_EQ(GetGame()->GameMode, c.Leaves ? APP_Game::GAMEMODE_MAINMENU : APP_Game::GAMEMODE_SPLASH);
    }
}

} // namespace
