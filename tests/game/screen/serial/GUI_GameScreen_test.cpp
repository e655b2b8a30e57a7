// A new game of our data through the whole program: the worker's job behind the loading
// screen, a click to continue, then the map laid out on the first frame.
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconsList.h"
#include "GUI_LoadingScreen.h"
#include "GUI_StartScreen.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "QVAppLoop.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace
{
class GameScreenTest : public qvtest::AppLoopTest
{
protected:
    // Starts a new game of the mission and continues past the loading screen.
    void StartGame(int mission)
    {
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_GT(static_cast<int>(missions->Missions.size()), mission);
        missions->SetCurrent(missions->Missions[mission]);
        SIM_GetGameplay()->NewGame();
        GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
        for (int i = 0; i < 6000 && !loading->BReady.load(); ++i)
        {
            SDL_Delay(2);
            Frame();
        }
        ASSERT_TRUE(loading->BReady.load());
        Click(Width() / 2, Height() / 2);
        for (int i = 0; i < 200 && GetGame()->GameMode != APP_Game::GAMEMODE_GAME; ++i)
            Frame();
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        GUI_StartScreen::Close(); // the briefing over the new game
        Frames(3);
    }
};

TEST_F(GameScreenTest, ANewGameShowsTenSectorsWithEveryIconLaidOutInItsOwn)
{
    StartGame(0);
    if (HasFatalFailure()) return;
    GUI_PolicyGroupManager* map = GUI_PolicyGroupManager::PTheWindow;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Groups.size(), 10u);
    size_t icons = 0;
    for (GUI_PolicyGroup* sector : map->Groups)
    {
        EXPECT_FALSE(sector->BNeedsLayout);
        EXPECT_EQ(sector->PIconsList->GetOverlapCount(sector->IconRadius), 0) << sector->StartAngle;
        for (GUI_IconBase* icon : sector->Icons)
        {
            EXPECT_TRUE(sector->PIconsList->PosValid(icon->Centre())) << sector->StartAngle;
            EXPECT_TRUE(sector->PIconsList->AngleValid(icon->Centre())) << sector->StartAngle;
        }
        icons += sector->Icons.size();
    }
    EXPECT_GT(icons, 30u);
    EXPECT_EQ(GUI_GetIconManager()->All.size(), icons);
    Screenshot("game_new");
}
} // namespace

namespace
{
// Every icon of the map's sectors, in the sectors' order.
std::vector<GUI_IconBase*> MapIcons()
{
    std::vector<GUI_IconBase*> icons;
    for (GUI_PolicyGroup* sector : GUI_PolicyGroupManager::PTheWindow->Groups)
        icons.insert(icons.end(), sector->Icons.begin(), sector->Icons.end());
    return icons;
}

TEST_F(GameScreenTest, TenAutosavedTurnsRebuildTheMapAndLeavingTheGameEmptiesIt)
{
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    StartGame(0);
    if (HasFatalFailure()) return;
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    for (int turn = 1; turn <= 10; ++turn)
    {
        SIM_GetGameplay()->NextTurn();
        Frame();
        for (int i = 0; i < 6000 && !loading->BReady.load(); ++i)
        {
            SDL_Delay(2);
            Frame();
        }
        ASSERT_TRUE(loading->BReady.load()) << "turn " << turn;
        Click(Width() / 2, Height() / 2);
        for (int i = 0; i < 200 && GetGame()->GameMode != APP_Game::GAMEMODE_GAME; ++i)
            Frame();
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME) << "turn " << turn;
        Frame();
        ASSERT_NE(GUI_PolicyGroupManager::PTheWindow, nullptr);
        const std::vector<GUI_IconBase*> map = MapIcons();
        const std::list<GUI_IconBase*>& all = GUI_GetIconManager()->All;
        EXPECT_EQ(std::vector<GUI_IconBase*>(all.begin(), all.end()), map) << "turn " << turn;
    }
    SIM_GetGameplay()->Release(); // back to the menu
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    EXPECT_EQ(GUI_PolicyGroupManager::PTheWindow, nullptr);
}
} // namespace
