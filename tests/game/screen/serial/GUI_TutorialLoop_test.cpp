// The tutorial in the whole program: the first new game's "Welcome" led through by clicks, what
// "tut_seen.ini" keeps of it, a sequence that waits for one button, quitting with the interface
// restricted, the highlight over the map, and the advisor's typing on the fake clock.
#include "GUI_BaseElement.h"
#include "GUI_ButtonText.h"
#include "GUI_ControlPanel.h"
#include "GUI_FeatureManager.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_LoadingScreen.h"
#include "GUI_NewPolicies.h"
#include "GUI_NextTurn.h"
#include "GUI_OptionsDialog.h"
#include "GUI_SimValueDetails.h"
#include "GUI_PolicyDetails.h"
#include "GUI_StartScreen.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "QVQuietGameLoop.h"
#include "QVSoundFiles.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValueManager.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class TutorialLoopTest : public qvtest::QuietGameLoopTest
{
protected:
    TutorialLoopTest() { BTutorialSeen = false; }
    void NewGame()
    {
        StartFirstMission();
        if (HasFatalFailure()) return;
        ContinueToTheMap();
        GUI_StartScreen::Close(); // the briefing over the new game, as its OK does
    }
    // A game on the map with the "Welcome" sequence put away and these messages in place of ours.
    void GameWithMessages(std::vector<std::string> const& rows)
    {
        NewGame();
        if (HasFatalFailure()) return;
        GUI_Tutorial* tutorial = GUI_GetTutorial();
        tutorial->CancelTutorial();
        tutorial->Clear();
        for (const std::string& row : rows)
            tutorial->Events.push_back(GUI_TutorialEvent::FromRow(row));
        Frames(2);
    }

    // As the in-game options' "main menu" does.
    void BackToTheMenu()
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        SIM_GetGameplay()->Release();
        Frames(2);
    }
    void ClickOn(const GUI_BaseElement* e) { AppLoopTest::ClickOn(e, 2); }
    static GUI_TutorialWindow* Shown() { return GUI_TutorialWindow::PTheWindow; }
    static std::string ShownName() { return Shown() ? Shown()->PEvent->Name : std::string("(none)"); }
    static GUI_IconBase* FirstIcon(const char* name)
    {
        // Not one that the advisor's window covers.
        const GUI_TutorialWindow* over = Shown();
        for (GUI_IconBase* icon : GUI_GetIconManager()->All)
        {
            const float x = (icon->Rect.left + icon->Rect.right) / 2.0f,
                        y = (icon->Rect.top + icon->Rect.bottom) / 2.0f;
            if (icon->Name == name && icon->BVisible &&
                !(over && const_cast<GUI_TutorialWindow*>(over)->PtInside(x, y)))
                return icon;
        }
        return nullptr;
    }
    static GUI_BaseElement* Named(const char* name) { return GUI_BaseElement::GetByName(name); }
    // The screen sampled on a grid: the darkening shows over most of it, whatever lies where.
    std::vector<std::array<uint8_t, 4>> Sample()
    {
        Screenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::vector<std::array<uint8_t, 4>> pixels;
        for (int y = Height() / 16; y < Height(); y += Height() / 8)
            for (int x = Width() / 24; x < Width(); x += Width() / 12)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
    // The share of the samples for which the rule holds between the two screens.
    template <typename Rule>
    static double Share(const std::vector<std::array<uint8_t, 4>>& a,
                        const std::vector<std::array<uint8_t, 4>>& b, Rule rule)
    {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += rule(a[i], b[i]);
        return double(n) / a.size();
    }
    // The shade over a pixel: alpha 220 of (32, 32, 128).
    static bool Shaded(const std::array<uint8_t, 4>& clear, const std::array<uint8_t, 4>& dark)
    {
        const int shade[3] = {32, 32, 128};
        for (int c = 0; c < 3; ++c)
            if (std::abs(dark[c] - (shade[c] * 220 + clear[c] * 35) / 255) > 3) return false;
        return true;
    }
};

const char* const kWelcome[] = {"Welcome",        "WelcomeMap",     "WelcomeStatistics", "WelcomeSituations",
                                "WelcomeVoters",  "WelcomeLines",   "WelcomeClick",      "WelcomeDetails",
                                "WelcomeCapital", "WelcomeFinance", "WelcomeTimeline",   "WelcomePolicies",
                                "WelcomeTurn"};
} // namespace

TEST_F(TutorialLoopTest, TheFirstNewGameIsLedThroughWelcomeOnceUntilTheReset)
{
    const std::string seenFile = UserFolder() + "/tut_seen.ini";
    ASSERT_FALSE(std::filesystem::exists(seenFile));
    NewGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ShownName(), "Welcome");
    EXPECT_FALSE(Shown()->BModal);
    Screenshot("tutorial_welcome");

    for (const char* expected : kWelcome)
    {
        ASSERT_EQ(ShownName(), expected);
        const std::string name = expected;
        if (name == "WelcomeClick")
            ClickOn(FirstIcon("SIMICON"));
        else if (name == "WelcomeDetails")
        {
            ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr)
                << "the statistic's click went on to its window";
            ClickOn(Named("SIM_QUIT"));
            EXPECT_EQ(GUI_SimValueDetails::PTheWindow, nullptr);
        }
        else if (name == "WelcomeTurn")
        {
            // Only the awaited button responds now.
            EXPECT_EQ(GUI_GetFeatureManager()->AllowedButtons, std::vector<std::string>{"NEXTTURNBUTTON"});
            const int policies = GUI_NewPolicies::Opened;
            ClickOn(Named("NEWPOLICYBUTTON"));
            EXPECT_EQ(GUI_NewPolicies::Opened, policies);
            ASSERT_EQ(ShownName(), "WelcomeTurn");
            ClickOn(Named("NEXTTURNBUTTON"));
            // The awaited click ends "Welcome" at its last message, frees the interface and
            // starts the turn; the turn's report, however soon it comes, starts a sequence of
            // its own straight after "WelcomeTurn".
            ASSERT_TRUE(FramesUntil([] { return GUI_GetLoadingScreen()->BReady.load(); }))
                << "the turn never ended";
            std::vector<std::string> seen;
            for (const GUI_TutorialEvent* event : GUI_GetTutorial()->Seen)
                seen.push_back(event->Name);
            std::vector<std::string> expected(std::begin(kWelcome), std::end(kWelcome));
            expected.push_back("Report");
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(ShownName(), "Report");
            EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "");
            EXPECT_TRUE(GUI_GetFeatureManager()->AllowedButtons.empty());
            EXPECT_EQ(GUI_GetTutorialHighlighter()->HighlightedName, "");
            ContinueToTheMap();
            ASSERT_FALSE(HasFatalFailure());
        }
        else
        {
            ASSERT_TRUE(Shown()->PNext->BVisible) << name;
            ClickOn(Shown()->PNext);
        }
        if (name != "WelcomeTurn")
        {
            EXPECT_NE(ShownName(), name) << "still showing";
        }
    }
    EXPECT_EQ(ShownName(), "Report") << "the turn's report starts its own sequence";

    std::string expected = "[seen]\n";
    for (const char* name : kWelcome)
        expected += std::string(name) + "\n";
    // The first report starts a sequence of its own.
    const std::string seen = qvtest::ReadFile(seenFile);
    ASSERT_EQ(seen.substr(0, expected.size()), expected);
    EXPECT_EQ(seen.back(), '\n');
    EXPECT_EQ(seen.substr(seen.size() - 2), "\n\n");
    BackToTheMenu();
    EXPECT_EQ(Shown(), nullptr) << "the game screen closed it with its dialogs";
    EXPECT_FALSE(GUI_GetTutorial()->BRunning);

    NewGame();
    EXPECT_EQ(Shown(), nullptr) << ShownName();
    // Read back at start-up as well.
    GUI_GetTutorial()->Initialise();
    BackToTheMenu();
    NewGame();
    EXPECT_EQ(Shown(), nullptr) << ShownName();

    BackToTheMenu();
    GUI_OptionsDialog::ResetTutorial(0);
    EXPECT_FALSE(std::filesystem::exists(seenFile));
    NewGame();
    EXPECT_EQ(ShownName(), "Welcome");
}

TEST_F(TutorialLoopTest, AMessageThatWaitsForOneButtonHearsOnlyThatOne)
{
    GameWithMessages(
        {"#,10,Ten,Ten,0,20,90,460,1,,,First.",
         "#,11,Eleven,Eleven,0,20,90,460,0,Highlight(DONE11),WaitForButton(NEWPOLICYBUTTON),Second.",
         "#,12,Twelve,Twelve,0,20,90,460,1,,,Third."});
    ASSERT_FALSE(HasFatalFailure());
    GUI_GetTutorial()->StartTutorial("Ten");
    Frames(2);
    ClickOn(Shown()->PNext);
    ASSERT_EQ(ShownName(), "Eleven");
    EXPECT_FALSE(Shown()->PNext->BVisible);
    EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "NEWPOLICYBUTTON");

    // Other elements: an icon, another control-panel button, the window itself.
    ClickOn(FirstIcon("POLICYICON"));
    GUI_PolicyDetails::Close(0); // the icon's own work: its details, put away untouched
    Frames(2);
    ClickOn(FirstIcon("SIMICON"));
    GUI_SimValueDetails::Close(0);
    Frames(2);
    ClickOn(Shown());
    EXPECT_EQ(ShownName(), "Eleven");
    EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "NEWPOLICYBUTTON");
    EXPECT_EQ(GUI_GetTutorialHighlighter()->HighlightedName, "") << "an end script ran";

    const int policies = GUI_NewPolicies::Opened;
    ClickOn(Named("NEWPOLICYBUTTON"));
    EXPECT_EQ(ShownName(), "Twelve");
    EXPECT_EQ(GUI_GetTutorialHighlighter()->HighlightedName, "DONE11") << "the end script of 11";
    EXPECT_EQ(GUI_NewPolicies::Opened, policies + 1) << "the click still did its own work";
    EXPECT_EQ(GUI_GetTutorial()->CurrentID, 12);
}

TEST_F(TutorialLoopTest, AWaitForNextIsEndedByNextAlone)
{
    GameWithMessages(
        {"#,20,A,A,0,20,90,460,1,,WaitFor(TUTORIAL_NEXT),First.", "#,21,B,B,0,20,90,460,1,,,Second."});
    ASSERT_FALSE(HasFatalFailure());
    GUI_GetTutorial()->StartTutorial("A");
    Frames(2);
    ClickOn(Shown()->PNext);
    EXPECT_EQ(ShownName(), "B");
    EXPECT_EQ(GUI_GetTutorial()->CurrentID, 21) << "advanced once";
    EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "");
}

TEST_F(TutorialLoopTest, QuittingOrEscapeLeavesEveryButtonResponding)
{
    enum Way
    {
        QUIT,
        ESCAPE,
    };
    for (Way way : {QUIT, ESCAPE})
    {
        SCOPED_TRACE(way == QUIT ? "Quit" : "Escape");
        if (way == QUIT)
            GameWithMessages(
                {"#,30,Locked,Locked,1,20,90,460,0,,Highlight(NEXTTURNBUTTON);DisableFeature(polls);"
                 "AddAllowedButton(NEXTTURNBUTTON);WaitForButton(NEXTTURNBUTTON),Only next turn.",
                 "#,31,After,After,0,20,90,460,1,,,Never shown."});
        ASSERT_FALSE(HasFatalFailure());
        const auto before = Sample();
        GUI_GetTutorial()->StartTutorial("Locked");
        Frames(2);
        ASSERT_EQ(ShownName(), "Locked");
        EXPECT_GT(Share(before, Sample(), Shaded), 0.5) << "darkened";

        if (way == QUIT)
            ClickOn(Shown()->PQuit); // it answers while only the next-turn button is allowed
        else
        {
            Key(SDL_SCANCODE_ESCAPE);
            Frames(2);
        }
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_FALSE(GUI_GetTutorial()->BRunning);
        EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "");
        EXPECT_TRUE(GUI_GetFeatureManager()->AllowedButtons.empty());
        EXPECT_TRUE(GUI_GetFeatureManager()->DisabledFeatures.empty());
        EXPECT_LT(Share(before, Sample(), Shaded), 0.1) << "undarkened";
        const int policies = GUI_NewPolicies::Opened;
        ClickOn(Named("NEWPOLICYBUTTON"));
        EXPECT_EQ(GUI_NewPolicies::Opened, policies + 1);
        GUI_NewPolicies::Close(0); // the browser it opened goes before the other way is tried
        Frames(2);
        GUI_GetTutorial()->Seen.clear(); // the same message again, the other way
    }
}

TEST_F(TutorialLoopTest, TheHighlightDarkensAndRedrawsOnlyWhatIsOnScreen)
{
    GameWithMessages({"#,40,Look,Look,0,-480,-20,460,1,,Highlight(POLICYICON),Policies."});
    ASSERT_FALSE(HasFatalFailure());
    const auto clear = Sample();
    GUI_GetTutorial()->StartTutorial("Look");
    Frames(2);
    EXPECT_GT(Share(clear, Sample(), Shaded), 0.5);

    int policyIcons = 0;
    for (GUI_IconBase* icon : GUI_GetIconManager()->All)
        policyIcons += icon->Name == "POLICYICON" && icon->BVisible;
    ASSERT_GT(policyIcons, 0);
    EXPECT_EQ(GUI_GetTutorialHighlighter()->Redrawn, policyIcons);

    // Under a full-screen window the map's icons are not drawn, so nothing of them comes back.
    GUI_SimValueDetails::Create(SIM_GetSimValueManager()->Values.front());
    Frames(2);
    EXPECT_EQ(GUI_GetTutorialHighlighter()->Redrawn, 0);
    GUI_SimValueDetails::Close(0);
    Frames(2);
    EXPECT_EQ(GUI_GetTutorialHighlighter()->Redrawn, policyIcons);
}

TEST_F(TutorialLoopTest, TheAdvisorTypesAHundredCharactersASecond)
{
    GameWithMessages(
        {"#,50,Typed,Typed,0,20,90,460,1,,,A message long enough to be typed out over more than a "
         "second: one hundred characters a second, the title first and then the text.",
         "#,51,Again,Again,0,20,90,460,1,,,Typed again from the start."});
    ASSERT_FALSE(HasFatalFailure());
    GUI_GetTutorial()->StartTutorial("Typed");
    Frame();
    const int first = Shown()->CharactersShown;
    EXPECT_LE(first, 2);
    Advance(500);
    Frame();
    // Half a second, give or take the frames' own 16 ms each.
    EXPECT_GE(Shown()->CharactersShown, 50);
    EXPECT_LE(Shown()->CharactersShown, 54);
    ClickOn(Shown()->PNext);
    ASSERT_EQ(ShownName(), "Again");
    EXPECT_LE(Shown()->CharactersShown, 5) << "a new message types from the start";
}
