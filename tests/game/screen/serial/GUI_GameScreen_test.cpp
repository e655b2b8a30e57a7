// A new game of our data through the whole program: the worker's job behind the loading
// screen, a click to continue, then the map laid out on the first frame.
#include "APP_Input.h"
#include "GRandom.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_IconsList.h"
#include "GUI_LoadingScreen.h"
#include "GUI_StartScreen.h"
#include "GUI_PolicyGroup.h"
#include "GUI_NeuralEffect.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_VoterTypeStrip.h"
#include "QVAppLoop.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_VoterManager.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <list>
#include <utility>
#include <vector>

namespace
{
// Starts real games and compares the map on the screen with the lists behind it. MapIcons and
// ScreenIcons rebuild the order in which the icon manager should hold its icons, and the tests set
// that against its actual list after a new game and after each turn. The layout is also repeated
// from the same place in the interface's random table, and icons are hovered to find the exact
// frame at which they light. StartGame must come before those helpers, because they read the open
// windows without checking for null.
class GameScreenTest : public qvtest::AppLoopTest
{
protected:
    // Starts a new game of the mission and continues past the loading screen.
    void StartGame(int mission)
    {
        SIM_MissionManager* missions = SIM_GetMissions();
        // The missions are loaded only if nothing has done so yet; the size is then checked before
        // the index is used.
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_GT(static_cast<int>(missions->Missions.size()), mission);
        missions->SetCurrent(missions->Missions[mission]);
        SIM_GetGameplay()->NewGame();
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        GUI_StartScreen::Close();     // the briefing over the new game
        MoveMouse(2, 2);              // under the top strip, where no icon lies
        for (int i = 0; i < 120; ++i) // two seconds of frames: the transition ends
        {
            // 120 steps of 16 milliseconds make 1.92 seconds.
            Advance(16.0);
            Frame();
        }
    }
};

// The map's icons of every sector, in the sectors' order.
std::vector<GUI_IconBase*> MapIcons()
{
    // The pointers belong to the current map, so take the list again after a turn, which rebuilds
    // it.
    std::vector<GUI_IconBase*> icons;
    for (GUI_PolicyGroup* sector : GUI_PolicyGroupManager::PTheWindow->Groups)
        icons.insert(icons.end(), sector->Icons.begin(), sector->Icons.end());
    return icons;
}

// What the icon manager must list: the column's strips (built first), then the map's icons.
std::vector<GUI_IconBase*> ScreenIcons()
{
    std::vector<GUI_IconBase*> icons(GUI_VoterTypeCluster::PTheWindow->Strips.begin(),
                                     GUI_VoterTypeCluster::PTheWindow->Strips.end());
    const std::vector<GUI_IconBase*> map = MapIcons();
    icons.insert(icons.end(), map.begin(), map.end());
    return icons;
}

std::vector<std::pair<float, float>> Positions()
{
    // Centres are listed in the order of MapIcons, so two results can be compared place by place
    // as long as the map was not rebuilt between them.
    std::vector<std::pair<float, float>> centres;
    for (GUI_IconBase* icon : MapIcons())
        centres.emplace_back(icon->Centre().x, icon->Centre().y);
    return centres;
}

// The parameter is the mission's index in the manager's list.
class NewGameTest : public GameScreenTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(NewGameTest, TenSectorsHoldEveryIconLaidOutInItsOwnAndTheStripsClearOfThePollsBar)
{
    // Read before the start, as a floor for the index of the simulation's table afterwards.
    const int randomDraws = GRandom::PrecalcIndex.load();
    StartGame(GetParam());
    if (HasFatalFailure()) return;
    GUI_PolicyGroupManager* map = GUI_PolicyGroupManager::PTheWindow;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Groups.size(), 10u);
    size_t icons = 0;
    for (GUI_PolicyGroup* sector : map->Groups)
    {
        EXPECT_FALSE(sector->BNeedsLayout);
        // Each sector is asked for its own overlaps at its own icon radius, and each icon must
        // satisfy both the position and the angle test of the sector that holds it.
        EXPECT_EQ(sector->PIconsList->GetOverlapCount(sector->IconRadius), 0) << sector->StartAngle;
        for (GUI_IconBase* icon : sector->Icons)
        {
            EXPECT_TRUE(sector->PIconsList->PosValid(icon->Centre())) << sector->StartAngle;
            EXPECT_TRUE(sector->PIconsList->AngleValid(icon->Centre())) << sector->StartAngle;
        }
        icons += sector->Icons.size();
    }
    EXPECT_GT(icons, 30u);

    GUI_VoterTypeCluster* column = GUI_VoterTypeCluster::PTheWindow;
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->Strips.size(), SIM_GetVoterManager()->VoterTypes.size());
    EXPECT_EQ(column->Strips.size(), 23u);
    // The strips are not among the column's children, so child 0 is the bar that the strips must
    // stay above.
    ASSERT_EQ(column->Children.size(), 1u); // the polls bar, a child only
    const RECT bar = column->Children[0]->Rect;
    EXPECT_EQ(bar.bottom, column->Rect.bottom);
    for (GUI_VoterTypeStrip* strip : column->Strips)
    {
        EXPECT_LE(strip->Rect.bottom, bar.top) << strip->Name;
        EXPECT_GE(strip->Rect.top, column->Rect.top) << strip->Name;
        EXPECT_LE(strip->Rect.right, column->Rect.right) << strip->Name;
    }
    // The count alone would miss a wrong order, so the whole sequence is compared as well.
    EXPECT_EQ(GUI_GetIconManager()->All.size(), icons + column->Strips.size());
    const std::list<GUI_IconBase*>& all = GUI_GetIconManager()->All;
    EXPECT_EQ(std::vector<GUI_IconBase*>(all.begin(), all.end()), ScreenIcons());
    Screenshot("game_new_" + SIM_GetMissions()->Missions[GetParam()]->name);

    // The layout draws from the interface table only, and the same draws lay the same map.
    const int uiDraws = GRandom::PrecalcUIIndex.load();
    const int afterStart = GRandom::PrecalcIndex.load();
    EXPECT_GE(afterStart, randomDraws);
    const std::vector<GUI_IconBase*> mapIcons = MapIcons();
    const std::vector<std::pair<float, float>> before = Positions();
    std::vector<float> radii;
    // Half the width of an icon is its radius, needed to put it back exactly as it was.
    for (GUI_IconBase* icon : mapIcons)
        radii.push_back((icon->Rect.right - icon->Rect.left) / 2.0f);
    map->JiggleAll();
    const std::vector<std::pair<float, float>> laidOut = Positions();
    // A layout starts from where the icons stand, so rewinding the random index is not enough; the
    // icons also go back to their places before the second run.
    for (size_t i = 0; i < mapIcons.size(); ++i)
        mapIcons[i]->PlaceAt(V2{before[i].first, before[i].second}, radii[i]);
    GRandom::PrecalcUIIndex = uiDraws;
    map->JiggleAll();
    // The floats are compared exactly, since the same start and the same draws must give the same
    // results to the last bit.
    EXPECT_EQ(Positions(), laidOut);
    // Typing j must use up draws of the interface table and leave the simulation's index where it
    // was.
    Text("j");
    Frame();
    EXPECT_NE(GRandom::PrecalcUIIndex.load(), uiDraws);
    EXPECT_EQ(GRandom::PrecalcIndex.load(), afterStart);
}

INSTANTIATE_TEST_SUITE_P(Missions, NewGameTest, ::testing::Values(0, 1, 2));

// The centre of the map icon with the most effect lines.
GUI_IconBase* BusiestIcon()
{
    // On a tie the earlier icon stays, because only a larger count replaces it. The result is null
    // for a map without icons.
    GUI_IconBase* best = nullptr;
    for (GUI_IconBase* icon : MapIcons())
        if (!best || icon->PConnector->Lines.size() > best->PConnector->Lines.size()) best = icon;
    return best;
}

// The wait is counted in frames without mouse movement. The test stops at exactly 50, finds the
// icon dark, and runs one frame more.
TEST_F(GameScreenTest, HeldStillOnAnIconFiftyFramesLightNothingAndTheFiftyFirstLightIt)
{
    StartGame(0);
    if (HasFatalFailure()) return;
    GUI_IconBase* icon = BusiestIcon();
    ASSERT_NE(icon, nullptr);
    ASSERT_GT(icon->PConnector->Lines.size(), 3u);
    const V2 c = icon->Centre();
    MoveMouse(static_cast<int>(c.x), static_cast<int>(c.y));
    Frames(2); // the input sees a move one frame late
    APP_Input* input = GetInput();
    // The count must still be below 50 here, or the loop would not stop on the edge being tested.
    ASSERT_LT(input->StillFrames, 50);
    for (int i = 0; i < 200 && input->StillFrames < 50; ++i)
        Frame();
    ASSERT_EQ(input->StillFrames, 50);
    EXPECT_FALSE(icon->BHighlighted);
    Frame();
    ASSERT_EQ(input->StillFrames, 51);
    EXPECT_TRUE(icon->BHighlighted);
    for (GUI_NeuralEffect* line : icon->PConnector->Lines)
    {
        // Lighting an icon must light both ends of each of its lines, not just the one under the
        // mouse.
        EXPECT_TRUE(line->PSourceIcon->BHighlighted);
        EXPECT_TRUE(line->PTargetIcon->BHighlighted);
    }
    // Lines fully in, the other icons gone: about 1.2 seconds of frames.
    for (int i = 0; i < 90; ++i)
    {
        // 90 steps of 16 milliseconds are 1.44 seconds, a little more than the fade needs.
        Advance(16.0);
        Frame();
    }
    EXPECT_EQ(icon->PConnector->Lines.front()->Visibility, 1.0f);
    EXPECT_EQ(GUI_GetIconManager()->FadeAlpha, 0.0f);
    Screenshot("game_hover");

    // A strip lights after six still frames.
    GUI_VoterTypeStrip* strip = GUI_VoterTypeCluster::PTheWindow->Strips.front();
    const V2 s = strip->Centre();
    MoveMouse(static_cast<int>(s.x), static_cast<int>(s.y));
    Frames(2);
    ASSERT_LT(input->StillFrames, 5);
    for (int i = 0; i < 50 && input->StillFrames < 5; ++i)
        Frame();
    // The same edge as above, but at 5 and 6 frames.
    ASSERT_EQ(input->StillFrames, 5);
    EXPECT_FALSE(strip->BHighlighted);
    Frame();
    EXPECT_TRUE(strip->BHighlighted);
}

} // namespace

namespace
{
// With autosave on, ten turns in a row must each leave the icon manager with exactly the icons of
// the new map, in order and with none left over from the old one.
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
        // The job runs on another thread and needs real time, so each try sleeps for 2
        // milliseconds. 6000 tries allow at least 12 seconds before the turn counts as failed.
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
        // One more frame runs before the map is compared, as the screen is laid out on its first
        // frame.
        Frame();
        ASSERT_NE(GUI_PolicyGroupManager::PTheWindow, nullptr);
        const std::list<GUI_IconBase*>& all = GUI_GetIconManager()->All;
        EXPECT_EQ(std::vector<GUI_IconBase*>(all.begin(), all.end()), ScreenIcons()) << "turn " << turn;
    }
    SIM_GetGameplay()->Release(); // back to the menu
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    EXPECT_EQ(GUI_PolicyGroupManager::PTheWindow, nullptr);
}
} // namespace
