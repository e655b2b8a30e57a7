// A player's road into a new game through the real program, by mouse and keyboard only: splash,
// main menu, credits, the mission browser, customisation, the loading screen, the start screen
// and the game; and Escape's way back out of each screen to the end of the program.
#include "GUI_StartScreen.h"

#include "GUI_ButtonText.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_Credits.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_DropDownList.h"
#include "GUI_KeyIndicators.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MainMenu.h"
#include "GUI_MissionBrowser.h"
#include "GUI_MissionDetails.h"
#include "GUI_OptionsSlider.h"
#include "GUI_StartDialog.h"
#include "GUI_WindowManager.h"
#include "IniLoader.h"
#include "QVAppLoop.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Plays through the screens as a user would and checks at each step that the game mode and the
// live window objects agree. The fixture's steps must run in order: ToTheMenu leaves the splash,
// ToTheBrowser clicks a main menu button, and ToCustomise clicks inside the browser, so each
// relies on the window opened before it. The first test carries choices made in the customise
// dialog through loading and compares them with what the simulation holds at turn 0. The second
// goes back out with Escape, one level per press, until the program quits.
constexpr int kTransitionFrames = 40; // a screen transition is over by then
constexpr int kMonarchy = 3;          // the fourth option box

class NewGameRoadTest : public qvtest::AppLoopTest
{
protected:
    // The centre is worked out before the click and r is not read afterwards, because some clicks
    // delete the widget that owns the rectangle. The two frames let the click take effect before
    // the caller looks at the result.
    void ClickCentre(const RECT& r)
    {
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frames(2);
    }
    void Leave() { Frames(kTransitionFrames); }
    // Reads Icons, the browser's list of missions, and not ShownIcons, which the clicks use. The
    // order is kept, so comparing the result checks the order too. The browser must be open.
    std::vector<std::string> IconNames()
    {
        std::vector<std::string> names;
        for (GUI_Mission* icon : GUI_MissionBrowser::PTheWindow->Icons)
            names.push_back(icon->PMission->name);
        return names;
    }
    // The party names are the keys of the section, not its values. If the section does not load
    // the list is empty, and the checks that search it then fail.
    std::vector<std::string> PartyNames()
    {
        std::vector<std::string> names;
        IniLoader section;
        if (section.LoadSection("names", "data/partynames.txt"))
            for (const IniEntry* entry : section.Entries)
                names.emplace_back(entry->key);
        return names;
    }
    // The main menu after the splash, which a click ends.
    void ToTheMenu()
    {
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_SPLASH);
        Frames(2);
        Click(Width() / 2, Height() / 2);
        Leave();
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    }
    void ToTheBrowser()
    {
        ClickCentre(GUI_GetMainMenu()->Buttons8[GUI_MainMenu::NEWGAME]->Rect);
        Leave();
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CHOOSEMISSION);
        ASSERT_NE(GUI_MissionBrowser::PTheWindow, nullptr);
    }
    // The icon is an index into ShownIcons, so 1 picks Norvalia. The first click selects the
    // mission, and the second presses the play button of the details shown for it.
    void ToCustomise(int icon)
    {
        ClickCentre(GUI_MissionBrowser::PTheWindow->ShownIcons[icon]->Rect);
        ClickCentre(GUI_MissionBrowser::PTheWindow->PDetails->PPlay->Rect);
        Leave();
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CUSTOMISEMISSION);
        ASSERT_NE(GUI_CustomiseDialog::PTheWindow, nullptr);
    }
};

TEST_F(NewGameRoadTest, FromTheSplashToTheFirstTurnOfNorvalia)
{
    ToTheMenu();
    GUI_MainMenu* menu = GUI_GetMainMenu();
    Screenshot("road_main_menu");
    EXPECT_EQ(GetGame()->VersionString, "1.14");
    EXPECT_EQ(menu->CreditsText, "Credits");
    // Each button's right edge must be the next one's left edge, with no gap or overlap. The loop
    // stops one short so that i + 1 stays in range.
    for (int i = 0; i + 1 < GUI_MainMenu::kButtonCount; ++i)
        EXPECT_EQ(menu->Buttons8[i]->Rect.right, menu->Buttons8[i + 1]->Rect.left) << i;

    ClickCentre(menu->CreditsArea);
    ASSERT_NE(GUI_Credits::PTheWindow, nullptr);
    // Escape closes only the credits here. The main menu would quit on it, so the mode is checked
    // as well.
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GUI_Credits::PTheWindow, nullptr);
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);

    ToTheBrowser();
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"Calvera", "Norvalia", "Sarento"}));
    // The first mission's details are shown before any icon has been clicked.
    EXPECT_EQ(GUI_MissionBrowser::PTheWindow->PDetails->PMission->name, "Calvera");
    ClickCentre(GUI_MissionBrowser::PTheWindow->ShownIcons[1]->Rect);
    EXPECT_EQ(GUI_MissionBrowser::PTheWindow->PDetails->PMission->name, "Norvalia");
    Screenshot("road_browser_norvalia");

    ToCustomise(1);
    GUI_CustomiseDialog* dialog = GUI_CustomiseDialog::PTheWindow;
    ASSERT_NE(dialog->PMission, nullptr);
    EXPECT_EQ(dialog->PMission->guiname, "The Kingdom of Norvalia");
    EXPECT_TRUE(dialog->PTermLength->Options[1]->BChecked); // 4 years
    EXPECT_TRUE(dialog->PTermLimit->Options.back()->BChecked);
    EXPECT_STREQ(dialog->PTermLimit->Options.back()->Label, "None");
    EXPECT_TRUE(dialog->POptions[kMonarchy]->BChecked);
    // The test accepts any name from the file and does not depend on which ones the dialog
    // proposes.
    const std::vector<std::string> names = PartyNames();
    EXPECT_NE(std::find(names.begin(), names.end(), dialog->PPlayerParty->GetText()), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), dialog->POppositionParty->GetText()), names.end());
    // Copied as a string because the dialog is gone by the time the simulation's name is compared
    // with it.
    const std::string opposition = dialog->POppositionParty->GetText();
    Screenshot("road_customise");

    // The box starts checked, so this click clears it, and MONARCHY must be missing from the
    // options at the end.
    ClickCentre(dialog->POptions[kMonarchy]->BoxRect());
    GUI_OptionsSlider* difficulty = dialog->PSliders[GUI_CustomiseDialog::DIFFICULTY];
    const int handleY = static_cast<int>(difficulty->Handle.GetCenterY());
    // The drag is split over frames, so that hovering, pressing, moving and releasing are each
    // seen in turn.
    MoveMouse(static_cast<int>(difficulty->Handle.GetCenterX()), handleY);
    Frame();
    ButtonDown();
    Frame();
    // Going 100 pixels past the slider's edge must stop at its maximum, labelled 200%.
    MoveMouse(difficulty->Rect.right + 100, handleY);
    Frames(2);
    ButtonUp();
    Frames(2);
    EXPECT_EQ(difficulty->Label, "Difficulty (200%)");
    ClickCentre(dialog->PPlayerParty->Rect); // the column opens and the name takes the keys
    // The size is read once, before the first backspace, so the count does not shrink along with
    // the text.
    for (std::size_t i = dialog->PPlayerParty->GetText().size(); i > 0; --i)
        Key(SDL_SCANCODE_BACKSPACE);
    Text("Lighthouse");
    Key(SDL_SCANCODE_SPACE);
    Text("Party");
    Key(SDL_SCANCODE_ESCAPE); // closes the column
    Frames(2);
    // The column took the Escape, so the dialog itself is still open.
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CUSTOMISEMISSION);
    EXPECT_EQ(dialog->PPlayerParty->GetText(), "Lighthouse Party");

    ClickCentre(dialog->PPlay->Rect); // deletes the dialog inside the click
    EXPECT_EQ(GUI_CustomiseDialog::PTheWindow, nullptr);
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    // Each turn waits at least 2 ms and draws a frame, which gives loading six seconds or more of
    // real time before the test gives up.
    for (int i = 0; i < 3000 && !loading->BReady.load(); ++i)
    {
        SDL_Delay(2);
        Frame();
    }
    ASSERT_TRUE(loading->BReady.load()) << "the new game was never set up";
    Screenshot("road_loading");
    Click(Width() / 2, Height() / 2);
    Leave();
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    ASSERT_NE(GUI_StartScreen::PTheWin, nullptr);
    // This refers to text inside the dialog, so it may be used only until the OK click below
    // closes the screen.
    const std::string& briefing = GUI_StartScreen::PTheWin->PDialog->Text;
    // The spaces around the 4 keep it from matching a digit inside a larger number.
    for (const char* part : {"Prime Minister", "8,000,000", " 4 "})
        EXPECT_NE(briefing.find(part), std::string::npos) << part << " in: " << briefing;
    Screenshot("road_start_screen");
    ASSERT_NE(GUI_StartScreen::PTheWin->PDialog->PIndicators, nullptr);
    EXPECT_EQ(GUI_StartScreen::PTheWin->PDialog->PIndicators->Children.size(), 6u); // our data has all six

    ClickCentre(GUI_StartScreen::PTheWin->PDialog->POK->Rect);
    EXPECT_EQ(GUI_StartScreen::PTheWin, nullptr);
    Leave();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    EXPECT_EQ(SIM_GetGameplay()->CurrentTurn, 0);
    EXPECT_EQ(SIM_GetMissions()->GetCurrent()->name, "Norvalia");
    const SIM_MissionOptions* options = SIM_GetMissionOptions();
    // Terms are held in turns, four to a year, so the dialog's 4 years arrive as 16.
    EXPECT_EQ(options->termlength, 16);
    EXPECT_EQ(SIM_GetElections()->TermLength, 16);
    // The choice labelled None is held as -1.
    EXPECT_EQ(options->termlimit, -1);
    // The slider's far end, shown as 200%, is held as 1.0.
    EXPECT_FLOAT_EQ(options->difficulty, 1.0f);
    EXPECT_EQ(std::find(options->options.begin(), options->options.end(), "MONARCHY"),
              options->options.end());
    EXPECT_EQ(options->PlayerPartyName, "Lighthouse Party");
    EXPECT_EQ(options->OppositionPartyName, opposition);
    Screenshot("road_first_turn");
}

TEST_F(NewGameRoadTest, EscapeWalksBackOutAndOnlyAFreshPressQuits)
{
    ToTheMenu();
    ToTheBrowser();
    ToCustomise(0);
    // Opens the party column so that the first Escape has something to close before the dialog
    // itself.
    ClickCentre(GUI_CustomiseDialog::PTheWindow->POppositionParty->Rect);
    ASSERT_TRUE(GUI_GetWindowManager()->DialogActive()); // the party column
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CUSTOMISEMISSION);

    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CHOOSEMISSION);

    // Held down in the browser: the press leads back to the menu, and its repeats, which
    // reach the menu, do not quit.
    KeyDown(SDL_SCANCODE_ESCAPE);
    Frame();
    // The repeats are built by hand and pushed one per frame, as a held key would send them. Only
    // the repeat field marks them as different from a fresh press.
    for (int i = 0; i < 5; ++i)
    {
        SDL_Event repeat{};
        repeat.type = SDL_KEYDOWN;
        repeat.key.state = SDL_PRESSED;
        repeat.key.repeat = 1;
        repeat.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        repeat.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&repeat);
        Frame();
    }
    KeyUp(SDL_SCANCODE_ESCAPE);
    Leave();
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_FALSE(GetGame()->BReleased);
    // The key was released above, so this counts as a new press, and on the main menu that quits.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(GetGame()->BReleased);
    EXPECT_EQ(StartStatus, 0); // the program's status once its loop has ended
}
} // namespace
