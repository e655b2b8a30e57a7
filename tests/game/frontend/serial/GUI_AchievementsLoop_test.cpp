// The achievements screen through the real program: the panel and its columns on the screen
// it is given, the rows of tiles, the wheel, locked tiles and the close icon.
#include "GUI_Achievements.h"

#include "GUI_Achievement.h"
#include "GUI_AchievementProgress.h"
#include "GUI_GameModeBase.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "QVWindowsMode.h"
#include "SIM_Achievements.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Screen = GUI_Achievements;

class AchievementsScreenTest : public qvtest::WindowsModeLoopTest
{
protected:
    void SetUp() override
    {
        WindowsModeLoopTest::SetUp();
        if (HasFatalFailure()) return;
        SIM_GetAchievements()->Initialise();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        Frame();
    }
    // The first count achievements of the catalogue, the first unlocked ones unlocked.
    void KeepCatalogue(size_t count, size_t unlocked)
    {
        auto& list = SIM_GetAchievements()->Achievements;
        ASSERT_GE(list.size(), count);
        list.resize(count);
        for (size_t i = 0; i < count; ++i)
            list[i]->BUnlocked = i < unlocked;
    }
    // The tile children in drawing order.
    static std::vector<GUI_Achievement*> Shown()
    {
        std::vector<GUI_Achievement*> tiles;
        for (GUI_WindowBase* child : Screen::PTheWindow->Children)
            if (auto* tile = dynamic_cast<GUI_Achievement*>(child)) tiles.push_back(tile);
        return tiles;
    }
};

TEST_F(AchievementsScreenTest, ElevenAchievementsMakeSixRowsAndTheWheelMovesOneRow)
{
    // This table holds for the two-column panel; from 1680 pixels the panel has three.
    if (Width() >= 1680) GTEST_SKIP() << "two-column layout only";
    KeepCatalogue(11, 3);
    Screen::Create();
    Frames(3);
    Screen* screen = Screen::PTheWindow;
    ASSERT_NE(screen, nullptr);
    // Below 1680 pixels two columns; below 1024 rows of height the short panel.
    const int w = Width(), h = Height();
    const int half = w >= 1280 ? (w - 256) / 2 : 512;
    EXPECT_EQ(screen->Columns(), 2);
    EXPECT_EQ(screen->PanelRect.right - screen->PanelRect.left, 2 * half);
    EXPECT_EQ(screen->PanelRect.bottom - screen->PanelRect.top, 764);
    EXPECT_EQ(screen->PanelRect.top, h / 2 - 382);
    EXPECT_EQ(screen->PScrollBar->MaxScrollPos, 6 - 4); // 640 pixels of grid show four rows
    std::vector<GUI_Achievement*> shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), screen->PTiles[0]);
    EXPECT_EQ(shown[1]->Rect.top, shown[0]->Rect.top); // side by side
    EXPECT_EQ(shown[2]->Rect.top, shown[0]->Rect.top + Screen::kRowHeight);
    EXPECT_EQ(shown[0]->TextColour, GetGame()->ColourBlack);
    EXPECT_EQ(screen->PTiles[3]->TextColour, GUI_Achievement::kLockedColour);
    EXPECT_EQ(screen->PProgress->Text.substr(screen->PProgress->Text.size() - 3), "27%");
    Screenshot("achievements_top");

    MoveMouse(w / 2, h / 2);
    Wheel(-1);
    Frames(2);
    shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), screen->PTiles[2]); // the third tile now top left
    EXPECT_EQ(shown.front()->Rect.top, screen->GridRect.top);
    Wheel(-5); // never past the last full page
    Frames(2);
    EXPECT_EQ(screen->PScrollBar->ScrollPos, 2);
    Screenshot("achievements_scrolled");

    // The close icon deletes the screen inside its own click.
    Click(screen->PanelRect.right - 42, screen->PanelRect.top + 42);
    Frames(2);
    EXPECT_EQ(Screen::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->FullScreenWindows.empty());
}

TEST_F(AchievementsScreenTest, AWideScreenHasThreeColumnsOfRowsAndTheWheelMovesOneRow)
{
    if (Width() < 1680) GTEST_SKIP() << "three-column layout only";
    KeepCatalogue(24, 0);
    Screen::Create();
    Frames(40); // past the opening transition
    Screen* screen = Screen::PTheWindow;
    ASSERT_NE(screen, nullptr);
    struct Panel
    {
        int ScreenH, PanelH, VisibleRows;
    };
    // A third band of rows once 100 + 924 + 160 pixels fit.
    const Panel panels[] = {{1080, 924, 5}, {1200, 1084, 6}};
    const Panel* panel = nullptr;
    for (const Panel& p : panels)
        if (p.ScreenH == Height()) panel = &p;
    ASSERT_NE(panel, nullptr) << Height();
    EXPECT_EQ(screen->Columns(), 3);
    EXPECT_EQ(screen->PanelRect.right - screen->PanelRect.left, 1536);
    EXPECT_EQ(screen->PanelRect.bottom - screen->PanelRect.top, panel->PanelH);
    EXPECT_EQ(screen->PScrollBar->MaxScrollPos, 8 - panel->VisibleRows);

    const std::vector<GUI_Achievement*> shown = Shown();
    ASSERT_GE(shown.size(), 4u);
    const int column = (screen->GridRect.right - 40 - screen->GridRect.left) / 3;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(shown[i]->Rect.top, screen->GridRect.top);
        EXPECT_NEAR(shown[i]->Rect.left, screen->GridRect.left + i * column, 1);
        EXPECT_EQ(shown[i]->Rect.bottom - shown[i]->Rect.top, Screen::kRowHeight);
    }
    EXPECT_EQ(shown[3]->Rect.top, screen->GridRect.top + Screen::kRowHeight);
    EXPECT_EQ(shown[3]->Rect.left, screen->GridRect.left);
    Screenshot("achievements_wide");

    MoveMouse(Width() / 2, Height() / 2);
    Wheel(-1);
    Frames(2);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().front(), screen->PTiles[3]); // the fourth tile now top left
}

TEST_F(AchievementsScreenTest, AnEmptyCatalogueShowsNoTilesAndNoProgress)
{
    KeepCatalogue(0, 0);
    Screen::Create();
    Frames(2);
    ASSERT_NE(Screen::PTheWindow, nullptr);
    EXPECT_TRUE(Shown().empty());
    const std::string& text = Screen::PTheWindow->PProgress->Text;
    EXPECT_EQ(text.substr(text.size() - 3), " 0%");
    // Opening again replaces the open screen.
    Screen::Create();
    Frames(2);
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 1u);
}
} // namespace
