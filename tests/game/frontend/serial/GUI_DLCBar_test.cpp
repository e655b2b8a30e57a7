// The main menu's add-on bar on packs of our own: where it lies, what its icons say and open,
// one bar however often the menu comes back, and the links around it launching once each.
#include "GUI_DLCBar.h"

#include "GUI_Cursor.h"
#include "GUI_MainMenu.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "QVResourceFolder.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Three packs, the second installed; the second's name holds a quoted comma and the third
// has only four fields.
constexpr const char* kThreePacks =
    "[dlc]\n"
    "first = harbour,Harbour Pack,dlc_harbour.dds,https://packs.example/harbour,"
    "https://packs.example/harbour-alt,3\n"
    "second = islands,\"Islands, Reefs and Shoals\",dlc_islands.dds,"
    "https://packs.example/islands,,7\n"
    "third = rail,Rail Pack,dlc_rail.dds,https://packs.example/rail\n";
// The first address holds a second equals sign, so a reader of this file must split at the first
// one only; the logo case compares the whole address.
constexpr const char* kLinks = "[links]\n"
                               "maker_page=https://maker.example/?ref=qvmainmenu\n"
                               "social_page=https://social.example/quorvane\n";

// Each case hands over its own pack list, so StartWith comes first in a case and the other helpers
// work only after it.
class DLCBarTest : public qvtest::AppLoopTest
{
protected:
    // The start is held back until StartWith has put the resource folder in place.
    DLCBarTest() { BStartInSetUp = false; }
    void StartWith(const std::string& packs)
    {
        // The file under data/installs bears the second pack's first field, islands, as its name;
        // that pack alone is expected to be installed.
        Resources = std::make_unique<qvtest::ResourceFolder>(
            std::map<std::string, std::optional<std::string>>{{"data/dlc.txt", packs},
                                                              {"data/installs/islands.txt", std::string()},
                                                              {"data/links.ini", std::string(kLinks)}});
        // This must come before StartApp, so that the program finds the folder's path from its
        // start.
        setenv("QV_RESOURCE_DIR", Resources->Path().c_str(), 1);
        ASSERT_EQ(StartApp(), 0);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frames(2);
        ASSERT_NE(Bar(), nullptr);
    }
    // Ask for the bar afresh after a mode change: the menu's pointer is null while another screen
    // is up.
    GUI_DLCBar* Bar() { return GUI_GetMainMenu()->PDLCBar; }
    // Counts by type in the window manager's own list, so a bar left open that the menu no longer
    // points to is counted too.
    int BarsOpen()
    {
        int bars = 0;
        for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
            if (dynamic_cast<GUI_DLCBar*>(window)) ++bars;
        return bars;
    }
    // The two frames let the program act on the click before the caller looks at the outcome.
    void ClickCentre(const RECT& r)
    {
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frames(2);
    }
    // Held by the fixture so that the folder outlasts StartWith and is there for the whole test
    // body.
    std::unique_ptr<qvtest::ResourceFolder> Resources;
};

TEST_F(DLCBarTest, ThreePacksTheSecondInstalled)
{
    StartWith(kThreePacks);
    Screenshot("main_menu_addon_bar");
    // Three packs at 120 pixels each make the width of 360; the edges at 70 and 190 above the
    // screen's bottom make the height 120.
    const RECT bar = Bar()->Rect;
    EXPECT_EQ(bar.right, Width());
    EXPECT_EQ(bar.left, Width() - 360);
    EXPECT_EQ(bar.bottom, Height() - 70);
    EXPECT_EQ(bar.top, Height() - 190);
    ASSERT_EQ(Bar()->Packages.size(), 3u);
    ASSERT_EQ(Bar()->Children.size(), 3u);

    struct Expected
    {
        const char* Name;
        bool Installed;
        const char* Tooltip;
        const char* Opens; // nullptr: nothing
        const char* AltPage;
        int Number;
    };
    // The quotes go but their comma stays in the second name. Its empty fifth field still counts,
    // so 7 lands in Number, while the four-field third pack gets an empty AltPage and 0.
    const Expected expected[] = {
        {"Harbour Pack", false, "Harbour Pack (on sale now)", "https://packs.example/harbour",
         "https://packs.example/harbour-alt", 3},
        {"Islands, Reefs and Shoals", true, "Islands, Reefs and Shoals (installed)", nullptr, "", 7},
        {"Rail Pack", false, "Rail Pack (on sale now)", "https://packs.example/rail", "", 0},
    };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(expected[i].Name);
        const SIM_DLCPackage& pack = Bar()->Packages[i];
        EXPECT_EQ(pack.Name, expected[i].Name);
        EXPECT_EQ(pack.BInstalled, expected[i].Installed);
        EXPECT_EQ(pack.AltPageURL, expected[i].AltPage);
        EXPECT_EQ(pack.Number, expected[i].Number);
        auto* icon = static_cast<GUI_DLC_Icon*>(Bar()->Children[i]);
        // Icons follow the order of the packs: the third starts at 240 and ends at the bar's right
        // edge, 360.
        EXPECT_EQ(icon->Rect.left, bar.left + 120 * i);
        EXPECT_EQ(icon->Rect.right - icon->Rect.left, 120);
        EXPECT_FLOAT_EQ(icon->Picture.Width, 90);
        // Asserted first because front() on an empty list is undefined.
        ASSERT_FALSE(icon->PTooltip->Lines.empty());
        EXPECT_EQ(icon->PTooltip->Lines.front(), expected[i].Tooltip);

        MoveMouse((icon->Rect.left + icon->Rect.right) / 2, (icon->Rect.top + icon->Rect.bottom) / 2);
        Frames(2);
        // Comparing two truths checks both ways: a hand over a pack on sale, and no hand over the
        // installed one.
        EXPECT_EQ(GUI_GetCursor()->CursorStyle == GUI_Cursor::CURSOR_HAND, !expected[i].Installed);
        // Launches add up over the loop, 1, 1, then 2, so each click is judged by the difference.
        const std::size_t before = Launches.Launches.size();
        ClickCentre(icon->Rect);
        if (expected[i].Opens)
        {
            ASSERT_EQ(Launches.Launches.size(), before + 1);
            EXPECT_EQ(Launches.Launches.back().back(), expected[i].Opens);
        }
        else
            EXPECT_EQ(Launches.Launches.size(), before);
    }
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
}

TEST_F(DLCBarTest, EveryReturnToTheMenuLeavesOneBar)
{
    StartWith(kThreePacks);
    EXPECT_EQ(BarsOpen(), 1);
    // Two rounds, so that a bar left behind by the first return would show in the count.
    for (int i = 0; i < 2; ++i)
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_CHOOSEMISSION);
        Frame();
        EXPECT_EQ(BarsOpen(), 0);
        EXPECT_EQ(GUI_GetMainMenu()->PDLCBar, nullptr);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
        EXPECT_EQ(BarsOpen(), 1);
    }
    GUI_GetMainMenu()->Activate(); // activated again without leaving
    Frame();
    EXPECT_EQ(BarsOpen(), 1);
    EXPECT_EQ(Bar()->Children.size(), 3u);
}

TEST_F(DLCBarTest, TheLogoAndTheSocialAreaEachLaunchTheirOwnAddressOnce)
{
    StartWith(kThreePacks);
    GUI_MainMenu* menu = GUI_GetMainMenu();
    Click(static_cast<int>(menu->Logo.GetCenterX()), static_cast<int>(menu->Logo.GetCenterY()));
    Frames(2);
    ClickCentre(menu->SocialArea);
    // Asserted before the indexing below; a total of two also rules out either click launching
    // twice.
    ASSERT_EQ(Launches.Launches.size(), 2u);
    EXPECT_EQ(Launches.Launches[0].back(), "https://maker.example/?ref=qvmainmenu");
    EXPECT_EQ(Launches.Launches[1].back(), "https://social.example/quorvane");
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
}

TEST_F(DLCBarTest, ALongBarOverTheLogoTakesItsClicks)
{
    // Ten packs reach under the maker's logo on every screen we lay out for; the fourth has no
    // web address.
    std::string packs = "[dlc]\n";
    for (int i = 0; i < 10; ++i)
        packs += "p" + std::to_string(i) + " = pack" + std::to_string(i) + ",Pack " + std::to_string(i) +
                 ",dlc.dds," + (i == 3 ? std::string("") : "https://packs.example/" + std::to_string(i)) +
                 "\n";
    StartWith(packs);
    GUI_MainMenu* menu = GUI_GetMainMenu();
    // The bar is 120 high, so 60 below its top is the middle of its icons.
    const int x = static_cast<int>(menu->Logo.GetCenterX()), y = Bar()->Rect.top + 60;
    // The point must lie on the logo as well as the bar, or a single launch would prove nothing
    // about which takes the click.
    ASSERT_TRUE(menu->Logo.IsPointInside(static_cast<float>(x), static_cast<float>(y)));
    Click(x, y);
    Frames(2);
    ASSERT_EQ(Launches.Launches.size(), 1u); // the pack's page, not the maker's as well
    // rfind from position 0 tests the beginning only, since which pack lies under the logo depends
    // on the layout.
    EXPECT_EQ(Launches.Launches[0].back().rfind("https://packs.example/", 0), 0u);

    auto* blank = static_cast<GUI_DLC_Icon*>(Bar()->Children[3]);
    ClickCentre(blank->Rect); // an empty address opens nothing
    // Still the one launch from the click above.
    EXPECT_EQ(Launches.Launches.size(), 1u);
}
} // namespace
