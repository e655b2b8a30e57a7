// The event loop through the real program: input order, focus, close and drops, mode switches.
#include "APP_MainLoop.h"
#include "GUI_GameModeBase.h"
#include "QVAppLoop.h"
#include "app_game.h"

#include <gtest/gtest.h>

namespace
{
class MainLoopTest : public qvtest::AppLoopTest
{
};

TEST_F(MainLoopTest, StartsOnTheSplashAndEscapeReachesTheMenu)
{
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_SPLASH);
    Frames(3);
    Screenshot("splash_start");
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    Screenshot("mainmenu_placeholder");
}
} // namespace
