// The main menu as a player meets it: the eight buttons across the artwork, the credits link,
// Escape closing the credits before it quits, a held Escape that never quits, the links.
#include "GUI_MainMenu.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Credits.h"
#include "GUI_DLCBar.h"
#include "GUI_Message.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "QVResourceFolder.h"
#include "app_game.h"

#include <gtest/gtest.h>

namespace
{
// Drives the running main menu with made-up mouse and key input, then reads back the game mode,
// the open windows, the recorded launches and the quit flag. The shared fixture starts the
// program, switches to the main menu and lets two frames pass before a test looks at anything. A
// derived fixture holds back the start so that it can first point the program at a different
// resource folder. The link test at the end needs no running program and calls the menu's address
// check directly.
class MainMenuTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        AppLoopTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so without this check
        // the next line would use a game that may not have started.
        if (HasFatalFailure()) return;
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frames(2);
    }
    GUI_MainMenu* Menu() { return GUI_GetMainMenu(); }
    void HeldEscape()
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        // A non-zero repeat marks the event as auto-repeat from a key already down, which is what
        // sets it apart from a fresh press.
        event.key.repeat = 1;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        event.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&event);
    }
};

TEST_F(MainMenuTest, TheEightButtonsSpanTheArtworkWithASpacerOnEachSeam)
{
    Screenshot("main_menu");
    GUI_MainMenu* menu = Menu();
    // The artwork is 1024 wide and centred. In a window 1280 wide it starts at 640 - 512 = 128, so
    // button 0 covers 128 to 256 and button 7 ends at 1152.
    const long artLeft = Width() / 2 - 512;
    for (int i = 0; i < GUI_MainMenu::kButtonCount; ++i)
    {
        SCOPED_TRACE(i);
        const RECT r = menu->Buttons8[i]->Rect;
        EXPECT_EQ(r.left, artLeft + 128 * i);
        EXPECT_EQ(r.right - r.left, 128);
        EXPECT_EQ(r.top, Height() / 2 - 32);
        // The last button has no right neighbour, so seams are checked only up to the one before
        // it.
        if (i + 1 < GUI_MainMenu::kButtonCount)
        {
            EXPECT_EQ(menu->Buttons8[i + 1]->Rect.left, r.right); // edge to edge
            EXPECT_FLOAT_EQ(menu->Spacers[i].GetCenterX(), static_cast<float>(r.right));
        }
    }
    // Only at this width does the artwork's left edge fall on 0, so that the row fills the window
    // exactly.
    if (Width() == 1024)
    {
        EXPECT_EQ(menu->Buttons8[0]->Rect.left, 0);
        EXPECT_EQ(menu->Buttons8[GUI_MainMenu::kButtonCount - 1]->Rect.right, 1024);
    }
}

TEST_F(MainMenuTest, EscapeClosesTheCreditsFirstAndThenQuits)
{
    const RECT credits = Menu()->CreditsArea;
    Click((credits.left + credits.right) / 2, credits.top + 10);
    Frames(2);
    ASSERT_NE(GUI_Credits::PTheWindow, nullptr);
    Screenshot("main_menu_credits");

    Click((credits.left + credits.right) / 2, credits.top + 10); // a second opening replaces the first
    Frames(2);
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    // A single Escape follows two openings, so both the credits pointer and the window manager's
    // dialog state have to be clear after it.
    EXPECT_EQ(GUI_Credits::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    EXPECT_FALSE(GetGame()->BReleased);

    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(GetGame()->BReleased);
    // The release freed every texture, buffer and effect of the device.
    EXPECT_EQ(GEngine::IManaged::Live.load(), 0);
}

TEST_F(MainMenuTest, AHeldEscapeDoesNotQuitAFreshOneDoes)
{
    for (int i = 0; i < 5; ++i)
    {
        HeldEscape();
        Frame();
    }
    EXPECT_FALSE(GetGame()->BReleased);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    // The fresh press is the counter-check: it shows that the repeats were ignored for being
    // repeats, not because Escape does nothing here.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(GetGame()->BReleased);
}

TEST_F(MainMenuTest, TheButtonsSwitchModesInsideTheirClick)
{
    struct Case
    {
        int Button;
        APP_Game::GAMEMODE Mode;
    };
    const Case cases[] = {
        {GUI_MainMenu::NEWGAME, APP_Game::GAMEMODE_CHOOSEMISSION},
        {GUI_MainMenu::LOADGAME, APP_Game::GAMEMODE_LOADGAME},
        {GUI_MainMenu::OPTIONS, APP_Game::GAMEMODE_OPTIONS},
        {GUI_MainMenu::COMPASS, APP_Game::GAMEMODE_COMPASS},
        {GUI_MainMenu::MODS, APP_Game::GAMEMODE_MODS},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Button);
        // The menu is fetched again on each pass, because the pass before left the main menu and
        // came back; no older pointer is relied on.
        const RECT r = Menu()->Buttons8[c.Button]->Rect;
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frames(40); // past the transition
        EXPECT_EQ(GetGame()->GameMode, c.Mode);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frames(2);
    }
}

TEST_F(MainMenuTest, EmptyAddressesOpenNothing)
{
    // The shipped links file leaves every address empty: the logo, the social area and the
    // web button launch nothing and leave the menu where it is.
    const float logoX = Menu()->Logo.GetCenterX(), logoY = Menu()->Logo.GetCenterY();
    const RECT social = Menu()->SocialArea;
    const RECT web = Menu()->Buttons8[GUI_MainMenu::WEB]->Rect;
    Click(static_cast<int>(logoX), static_cast<int>(logoY));
    Click((social.left + social.right) / 2, (social.top + social.bottom) / 2);
    Click((web.left + web.right) / 2, (web.top + web.bottom) / 2);
    Frames(2);
    EXPECT_TRUE(Launches.Launches.empty());
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(GUI_Credits::PTheWindow, nullptr);
}

TEST_F(MainMenuTest, HelpOpensTheBuiltManualOnce)
{
    const RECT help = Menu()->Buttons8[GUI_MainMenu::HELP]->Rect;
    Click((help.left + help.right) / 2, (help.top + help.bottom) / 2);
    Frames(2);
    // Fatal on failure, since the next line indexes the first launch.
    ASSERT_EQ(Launches.Launches.size(), 1u);
    const std::string path = Launches.Launches[0].back();
    // Compares the last 13 characters, slash included, so "OldQVManual.pdf" would not match. The
    // folder in front is left open.
    EXPECT_EQ(path.substr(path.size() - std::string("/QVManual.pdf").size()), "/QVManual.pdf");
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive()); // no "missing" message
}

TEST_F(MainMenuTest, TheShippedAddOnListShowsNoBar)
{
    ASSERT_NE(Menu()->PDLCBar, nullptr);
    EXPECT_TRUE(Menu()->PDLCBar->Packages.empty());
    EXPECT_TRUE(Menu()->PDLCBar->Children.empty());
    const RECT r = Menu()->PDLCBar->Rect;
    EXPECT_EQ(r.right - r.left, 0);
}

// An installation whose manual went missing.
class MainMenuNoManualTest : public MainMenuTest
{
protected:
    // Set in the constructor because the test framework runs it before SetUp, where the base class
    // would otherwise start the program.
    MainMenuNoManualTest() { BStartInSetUp = false; }
    void SetUp() override
    {
        // Calls the base of MainMenuTest, not MainMenuTest itself, whose set-up would switch the
        // mode of a game that is not started yet.
        AppLoopTest::SetUp();
        // Has to come before StartApp so that start-up already sees this folder; the final 1
        // replaces a value that is already set.
        setenv("QV_RESOURCE_DIR", Resources.Path().c_str(), 1);
        ASSERT_EQ(StartApp(), 0);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frames(2);
    }
    qvtest::ResourceFolder Resources{{{"QVManual.pdf", std::nullopt}}};
};

TEST_F(MainMenuNoManualTest, HelpSaysTheManualIsMissingAndLaunchesNothing)
{
    const RECT help = Menu()->Buttons8[GUI_MainMenu::HELP]->Rect;
    Click((help.left + help.right) / 2, (help.top + help.bottom) / 2);
    Frames(2);
    EXPECT_TRUE(Launches.Launches.empty());
    ASSERT_TRUE(GUI_GetWindowManager()->DialogActive());
    // Stays null if no open window is a message, which the assertion after the loop catches before
    // the text is read.
    const GUI_Message* message = nullptr;
    for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
        if (auto* m = dynamic_cast<GUI_Message*>(window)) message = m;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Text, GTranslation::GetString("MANUAL_MISSING_TEXT"));
    Screenshot("main_menu_no_manual");
    Key(SDL_SCANCODE_ESCAPE); // closes the message, not the program
    Frames(2);
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    EXPECT_FALSE(GetGame()->BReleased);
}

TEST(MainMenuLinks, OnlyWebAddressesMayBeOpened)
{
    struct Case
    {
        const char* Address;
        bool Opens;
    };
    const Case cases[] = {
        {"", false},
        {"http://", false},
        {"https://quorvane.example/?src=qvmainmenu", true},
        {"http://quorvane.example", true},
        {"ftp://quorvane.example", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {" https://quorvane.example", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Address);
        EXPECT_EQ(GUI_MainMenu::MayOpen(c.Address), c.Opens);
    }
}
} // namespace
