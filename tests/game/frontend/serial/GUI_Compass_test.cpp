// The compass screen as a player meets it from the main menu: the window and its plot on the
// screen it is given, the markers of compass.ini at their places with their tooltips, a
// mission no longer installed drawn quietly, clearing with its confirmation, and the ways out.
#include "GUI_Compass.h"

#include "APP_Input.h"
#include "GUI_ButtonText.h"
#include "GUI_CompassDialog.h"
#include "GUI_CompassEntry.h"
#include "GUI_CompassFriends.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_IconButton.h"
#include "GUI_Tooltip.h"
#include "QVAppLoop.h"
#include "SIM_CompassManager.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Window = GUI_CompassDialog;

// Lines of compass.ini: mission, date, liberalism, socialism.
const char* const kHistory = "[entries]\n"
                             "Calvera,3-4-2025,0.0000,1.0000\n"
                             "Norvalia,9-10-2026,0.5000,0.5000\n"
                             "Atlantis,1-1-2024,0.7500,0.2500\n"
                             "Lemuria,2-2-2024,0.2500,0.7500\n"
                             "\n";

class CompassTest : public qvtest::AppLoopTest
{
protected:
    CompassTest() { BStartInSetUp = false; }

    // Starts the program with that history in the user folder and enters the compass from the
    // main menu, as the menu's button does.
    void StartWith(const std::string& history)
    {
        std::filesystem::create_directories(UserFolder());
        ASSERT_TRUE(qvtest::WriteFile(CompassFile(), history));
        ASSERT_EQ(StartApp(), 0);
        // A mission of a mod since removed whose picture is still in the user's folder.
        MakeTexture("compass_Lemuria.dds", 8, 8, [](int, int) { return 0xFF2020C0u; });
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_COMPASS);
        Frames(40); // past the transition
        ASSERT_NE(Window::PTheWindow, nullptr);
    }
    std::string CompassFile() const { return UserFolder() + "/compass.ini"; }
    static Window* Open() { return Window::PTheWindow; }
    void ClickButton(GUI_ButtonBase* button)
    {
        Click((button->Rect.left + button->Rect.right) / 2, (button->Rect.top + button->Rect.bottom) / 2);
        Frames(2);
    }
};

TEST_F(CompassTest, TheWindowAndItsPlotFitTheScreen)
{
    StartWith("[entries]\n\n");
    struct Size
    {
        int ScreenW, ScreenH, WindowW, WindowH, Side;
    };
    // The window is the screen's height less 50 and 450 wider, at most the screen's width.
    const Size sizes[] = {
        {1024, 768, 1024, 718, 570},
        {1366, 768, 1168, 718, 570},
        {1920, 1080, 1480, 1030, 890},
    };
    const Size* size = nullptr;
    for (const Size& s : sizes)
        if (s.ScreenW == Width() && s.ScreenH == Height()) size = &s;
    ASSERT_NE(size, nullptr) << Width() << "x" << Height();
    const RECT r = Open()->Rect;
    EXPECT_EQ(r.right - r.left, size->WindowW);
    EXPECT_EQ(r.bottom - r.top, size->WindowH);
    EXPECT_EQ(r.left, (Width() - size->WindowW) / 2);
    EXPECT_EQ(r.top, 25);
    const RECT plot = Open()->Plot.PlotRect;
    EXPECT_EQ(plot.right - plot.left, size->Side);
    EXPECT_EQ(plot.bottom - plot.top, size->Side);
    EXPECT_EQ(plot.left, r.left + 100);
    EXPECT_EQ((plot.top + plot.bottom) / 2, (r.top + r.bottom) / 2 + 10);
}

TEST_F(CompassTest, AnEmptyHistoryShowsThePlotLabelsDescriptionAndButtonsWithoutMarkers)
{
    StartWith("[entries]\n\n");
    Window* window = Open();
    EXPECT_TRUE(window->PEntries.empty());
    EXPECT_FALSE(window->Description.empty());
    EXPECT_EQ(window->Plot.AxisLabels[3], "Conservative");
    EXPECT_TRUE(window->PClearButton->BVisible);
    EXPECT_TRUE(window->PLocalButton->BVisible);
    EXPECT_TRUE(window->PLocalButton->BSelected);
    // The friends view is never offered.
    EXPECT_FALSE(window->PFriendsButton->BVisible);
    EXPECT_FALSE(window->PFriendsButton->BEnabled);
    Screenshot("compass_empty");

    // The axes cross at the centre in dark grey over the light grid.
    const RECT plot = window->Plot.PlotRect;
    const auto centre =
        Pixel(static_cast<int>(window->Plot.Centre[0]), static_cast<int>(window->Plot.Centre[1]));
    EXPECT_EQ(centre[0], 66);
    EXPECT_EQ(centre[1], 66);
    EXPECT_EQ(centre[2], 66);
    const auto grid = Pixel(plot.left + 25, plot.top + 25);
    EXPECT_EQ(grid[0], 0xF3);
    const auto frame = Pixel(plot.left, plot.top + 25);
    EXPECT_EQ(frame[0], 66);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(CompassTest, MarkersSitAtTheirPositionsWithTheirPicturesAndTooltipsAndNoBoxForAMissingMission)
{
    StartWith(kHistory);
    Window* window = Open();
    ASSERT_EQ(window->PEntries.size(), 4u);
    const GUI_CompassPlot& plot = window->Plot;
    const RECT p = plot.PlotRect;
    const float side = static_cast<float>(p.right - p.left);
    struct Marker
    {
        float X, Y; // on the plot
        const char* Picture;
        std::vector<std::string> Tooltip;
    };
    const float cx = plot.Centre[0], cy = plot.Centre[1];
    const Marker markers[] = {
        {static_cast<float>(p.left),
         static_cast<float>(p.top),
         "compass_Calvera.dds",
         {"Calvera", "Socialism 100.00%", "Conservatism 100.00%", "3-4-2025"}},
        {cx, cy, "compass_Norvalia.dds", {"Norvalia", "Capitalism 0.00%", "Conservatism 0.00%", "9-10-2026"}},
        // Not installed: its own name, the plain disc.
        {p.right - side * 0.25f,
         p.top + side * 0.75f,
         "ui_icon_base.dds",
         {"Atlantis", "Capitalism 50.00%", "Liberalism 50.00%", "1-1-2024"}},
        // Not installed, its picture still found.
        {p.right - side * 0.75f,
         p.top + side * 0.25f,
         "compass_Lemuria.dds",
         {"Lemuria", "Socialism 50.00%", "Conservatism 50.00%", "2-2-2024"}},
    };
    const float half = side / 15 * 0.5f;
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(markers[i].Tooltip[0]);
        GUI_CompassEntry* marker = window->PEntries[i];
        EXPECT_NEAR(marker->PointX, markers[i].X, 0.5f);
        EXPECT_NEAR(marker->PointY, markers[i].Y, 0.5f);
        EXPECT_NEAR(marker->Rect.left, markers[i].X - half, 1.0f);
        EXPECT_NEAR(marker->Rect.bottom, markers[i].Y + half, 1.0f);
        EXPECT_EQ(marker->Picture, markers[i].Picture);
        ASSERT_NE(marker->PTooltip, nullptr);
        EXPECT_EQ(marker->PTooltip->Lines, markers[i].Tooltip);
    }
    // Plot width / 15, within 32 to 128 pixels.
    EXPECT_EQ(window->PEntries[0]->IconSprite.Width, std::max(32.0f, side / 15));
    EXPECT_TRUE(Boxes.Boxes.empty());

    // Resting on a marker brings up its tooltip.
    GUI_CompassEntry* centre = window->PEntries[1];
    MoveMouse(static_cast<int>(centre->PointX), static_cast<int>(centre->PointY));
    Frames(GUI_CompassEntry::kTooltipDelay + 8);
    EXPECT_GT(centre->PTooltip->Alpha, 0.0f);
    EXPECT_EQ(window->PEntries[0]->PTooltip->Alpha, 0.0f); // only the one under the mouse
    Screenshot("compass_markers");
}

TEST_F(CompassTest, ClearingAsksFirstCancelKeepsAllAndConfirmLeavesTheSectionLine)
{
    StartWith(kHistory);
    ClickButton(Open()->PClearButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    Screenshot("compass_clear_confirm");
    ClickButton(GUI_ConfirmDialog::PTheWindow->PCancelButton);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(Open()->PEntries.size(), 4u);
    EXPECT_EQ(SIM_GetCompass()->Entries.size(), 4u);
    EXPECT_EQ(qvtest::ReadFile(CompassFile()), kHistory);

    // Confirming rebuilds the window inside the confirmation's own click.
    ClickButton(Open()->PClearButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ClickButton(GUI_ConfirmDialog::PTheWindow->POKButton);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Open()->PEntries.empty());
    EXPECT_EQ(Open()->Origin, Window::ORIGIN_MODE);
    EXPECT_TRUE(SIM_GetCompass()->Entries.empty());
    EXPECT_EQ(qvtest::ReadFile(CompassFile()), "[entries]\n\n");
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_COMPASS);
}

TEST_F(CompassTest, EscapeClosesOnlyTheConfirmationThenLeadsToTheMenu)
{
    StartWith(kHistory);
    ClickButton(Open()->PClearButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_COMPASS);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(SIM_GetCompass()->Entries.size(), 4u);

    Key(SDL_SCANCODE_ESCAPE);
    Frames(40);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(qvtest::ReadFile(CompassFile()), kHistory);
}

TEST_F(CompassTest, TheQuitIconLeadsToTheMenuAndTheNextVisitReadsTheHistoryAgain)
{
    StartWith(kHistory);
    ClickButton(Open()->PCloseIcon); // the mode's switch deletes the window inside the click
    Frames(40);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(Open(), nullptr);

    GetGame()->SetGameMode(APP_Game::GAMEMODE_COMPASS);
    Frames(2);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->PEntries.size(), 4u);
    // Opened over another screen, the icon only closes the window.
    Window::Create(Window::ORIGIN_OVERLAY);
    Frames(2);
    ClickButton(Open()->PCloseIcon);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_COMPASS);
}

TEST_F(CompassTest, TheFriendsViewShowsAFriendOnlyOnceTheValuesHaveArrived)
{
    StartWith(kHistory);
    Window::ShowFriends(0); // no button offers it; nothing fills the list in play
    Frames(2);
    Window* window = Open();
    EXPECT_TRUE(window->PEntries.empty());
    EXPECT_TRUE(window->PFriendsButton->BSelected);
    EXPECT_FALSE(window->PLocalButton->BSelected);

    GUI_CompassFriend ada{"ui_icon_base.dds", "Ada", 1.0f, 0.0f, "Calvera", false};
    GUI_CompassFriends* friends = GUI_GetCompassFriends();
    friends->Friends.push_back(&ada);
    friends->BNewData = true;
    Frames(2);
    ASSERT_EQ(window->PEntries.size(), 1u);
    GUI_CompassEntry* marker = window->PEntries[0];
    EXPECT_EQ(marker->Kind, 1);
    EXPECT_FALSE(marker->BValuesSet);
    EXPECT_EQ(marker->PTooltip, nullptr);

    ada.BReady = true;
    Frames(2);
    EXPECT_TRUE(marker->BValuesSet);
    EXPECT_EQ(marker->PointX, window->Plot.PlotRect.left);
    EXPECT_EQ(marker->PointY, window->Plot.PlotRect.top);
    ASSERT_NE(marker->PTooltip, nullptr);
    EXPECT_EQ(marker->PTooltip->Lines,
              (std::vector<std::string>{"Ada", "Socialism 100.00%", "Conservatism 100.00%"}));
    EXPECT_FLOAT_EQ(marker->FrameSprite.Width,
                    marker->IconSprite.Width * GUI_CompassEntry::kFriendFrameScale);

    Window::ShowLocal(0);
    Frames(2);
    EXPECT_EQ(window->PEntries.size(), 4u);
    friends->Friends.clear();
}
} // namespace
