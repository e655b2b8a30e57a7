// The stand-ins for screens still to come: the shared backdrop with the mode's name; Escape
// on the main menu's quits, on the others it returns to the main menu.
#include "GUI_PlaceholderScreen.h"

#include "QVAppLoop.h"
#include "app_game.h"

#include <gtest/gtest.h>

namespace
{
class PlaceholderTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        MakeTexture("ui_mainmenu_backdrop.jpg", 16, 16, [](int, int) { return 0xFFF0E0D0u; });
        // The stand-in takes the place of a built screen for the test.
        GetGame()->RegisterMode(APP_Game::GAMEMODE_MODS, [] {
            return static_cast<GUI_GameModeBase*>(GUI_GetPlaceholderScreen(APP_Game::GAMEMODE_MODS));
        });
    }
};

TEST_F(PlaceholderTest, EscapeLeadsBackToTheMenuAndFromTheMenuQuits)
{
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MODS);
    Frame();
    const auto backdrop = Pixel(10, 10);
    EXPECT_NEAR(backdrop[0], 0xD0, 6);
    EXPECT_NEAR(backdrop[2], 0xF0, 6);
    const auto band = Pixel(10, Height() / 2);
    EXPECT_LT(band[0], 0x60); // the dark band behind the name
    Screenshot("placeholder_mods");

    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_FALSE(GetGame()->BReleased);

    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(GetGame()->BReleased);
}
} // namespace
