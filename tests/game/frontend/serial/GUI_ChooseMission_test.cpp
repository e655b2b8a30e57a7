// The mission browser as a player meets it: icons in GUID order with the first selected, a
// click selecting another, the scroll bar over a long strip, Play and Escape leaving it.
#include "GUI_ChooseMission.h"

#include "GUI_ButtonText.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_MissionBrowser.h"
#include "GUI_MissionDetails.h"
#include "GUI_ScrollingWindow.h"
#include "LibTextEngine.h"
#include "QVAppLoop.h"
#include "QVResourceFolder.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives the mission browser in the running program with simulated clicks, keys and wheel turns,
// then compares the browser's own objects with what should be on screen. Each case enters through
// Open(), and everything after that goes through the static PTheWindow pointer, because a change
// of game mode deletes the window and a later visit makes another. Cases that need particular
// GUIDs swap the global mission list and park the installed one in Kept. That list has to be put
// back before the next swap, and only after the browser showing the made missions has been left.
class ChooseMissionTest : public qvtest::AppLoopTest
{
protected:
    void Open()
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_CHOOSEMISSION);
        Frames(40); // past the transition
        ASSERT_NE(GUI_MissionBrowser::PTheWindow, nullptr);
    }
    GUI_MissionBrowser* Browser() { return GUI_MissionBrowser::PTheWindow; }
    // Reads Icons, which still holds the icons scrolled out of view, so the result is the order of
    // the whole strip.
    std::vector<std::string> IconNames()
    {
        std::vector<std::string> names;
        for (GUI_Mission* icon : Browser()->Icons)
            names.push_back(icon->PMission->name);
        return names;
    }
    // The index counts from the first visible icon, not from the start of the strip, and must be
    // below ShownIcons.size().
    void ClickIcon(int shown)
    {
        const RECT r = Browser()->ShownIcons[shown]->Rect;
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frames(2);
    }
    // A catalogue of the case's own: missions of the GUIDs given, in that load order.
    void Catalogue(const std::vector<int>& guids)
    {
        SIM_MissionManager* missions = SIM_GetMissions();
        // Loading on demand makes sure there is a front mission to borrow from.
        if (missions->Missions.empty()) missions->LoadMissions();
        SIM_Mission* model = missions->Missions.front();
        std::vector<SIM_Mission*> made;
        for (std::size_t i = 0; i < guids.size(); ++i)
        {
            auto* mission = new SIM_Mission();
            // The name records the load position, so an expected order can be written even when
            // GUIDs repeat: {5, 5, 1} makes M0 and M1 with 5 and M2 with 1.
            mission->name = "M" + std::to_string(i);
            mission->guiname = model->guiname;
            mission->details_image = model->details_image;
            mission->GUID = guids[i];
            made.push_back(mission);
        }
        // Only pointers are copied, so the installed missions stay alive while out of the list. A
        // second call without restoring would overwrite Kept with made missions and lose the
        // installed ones.
        Kept = missions->Missions;
        missions->Missions = made;
    }
    void TearDown() override
    {
        // Kept still has entries only when a case stopped before its own restore. The main menu
        // comes first because the browser's icons point at the missions deleted next.
        if (!Kept.empty())
        {
            GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
            for (SIM_Mission* m : SIM_GetMissions()->Missions)
                delete m;
            SIM_GetMissions()->Missions = Kept;
        }
        AppLoopTest::TearDown();
    }
    // Empty means the installed catalogue is in place.
    std::vector<SIM_Mission*> Kept;
};

TEST_F(ChooseMissionTest, TheInstalledMissionsInGuidOrderAClickSelectsAnother)
{
    Open();
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"Calvera", "Norvalia", "Sarento"}));
    ASSERT_NE(Browser()->PDetails->PMission, nullptr);
    // Compares pointers: the mission set-up and the browser must agree on the very same object as
    // the first.
    EXPECT_EQ(Browser()->PDetails->PMission, SIM_MissionSetup::FirstInBrowser());
    EXPECT_EQ(Browser()->PDetails->PMission->name, "Calvera");
    Screenshot("choose_mission");

    ClickIcon(1);
    EXPECT_EQ(Browser()->PDetails->PMission->name, "Norvalia");
    Screenshot("choose_mission_norvalia");
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CHOOSEMISSION);
}

TEST_F(ChooseMissionTest, PlayHandsOnTheSelectedMissionAndEscapeLeadsToTheMenu)
{
    Open();
    ClickIcon(2);
    // A copy, so nothing reads the browser's button once the click has deleted it.
    const RECT play = Browser()->PDetails->PPlay->Rect;
    Click((play.left + play.right) / 2, (play.top + play.bottom) / 2); // deletes the browser inside the click
    Frames(40);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CUSTOMISEMISSION);
    EXPECT_EQ(GUI_MissionBrowser::PTheWindow, nullptr);
    // PChosen is static and so outlives the browser in which the choice was made.
    ASSERT_NE(GUI_MissionDetails::PChosen, nullptr);
    EXPECT_EQ(GUI_MissionDetails::PChosen->name, "Sarento");
    ASSERT_NE(GUI_CustomiseDialog::PTheWindow, nullptr); // filled before its first frame
    ASSERT_NE(GUI_CustomiseDialog::PTheWindow->PMission, nullptr);
    EXPECT_EQ(GUI_CustomiseDialog::PTheWindow->PMission->name, "Sarento");

    Open(); // a new browser: the first mission again
    EXPECT_EQ(Browser()->PDetails->PMission->name, "Calvera");
    Key(SDL_SCANCODE_ESCAPE);
    Frames(40);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_FALSE(GetGame()->BReleased);
}

TEST_F(ChooseMissionTest, TheStripOrdersByGuidAndScrollsOverWhatDoesNotFit)
{
    struct Case
    {
        std::vector<int> Guids;
        std::vector<std::string> Order; // by load name
        // Scroll steps are whole icons: twelve less the five that fit gives 7, and three icons
        // give 0.
        int MaxScroll;
    };
    // Five icons of 175 pixels fit fully in the 1024-pixel frame's strip.
    const Case cases[] = {
        {{3, 1, 2}, {"M1", "M2", "M0"}, 0},
        {{5, 5, 1}, {"M2", "M0", "M1"}, 0}, // equal GUIDs keep catalogue order
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Guids.size());
        Catalogue(c.Guids);
        Open();
        // An empty Order means the order is not checked for this case.
        if (!c.Order.empty())
        {
            EXPECT_EQ(IconNames(), c.Order);
        }
        EXPECT_EQ(Browser()->PScrollBar->MaxScrollPos, c.MaxScroll);
        EXPECT_EQ(Browser()->PDetails->PMission, Browser()->Icons.front()->PMission);
        if (c.MaxScroll > 0)
        {
            Screenshot("choose_mission_long_strip");
            // One step moves the visible part only. Icons keeps its order, so the first shown icon
            // becomes Icons[1].
            Browser()->PScrollBar->ScrollDown();
            Frame();
            ASSERT_FALSE(Browser()->ShownIcons.empty());
            EXPECT_EQ(Browser()->ShownIcons.front(), Browser()->Icons[1]); // one icon further on
        }
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
        for (SIM_Mission* m : SIM_GetMissions()->Missions)
            delete m;
        SIM_GetMissions()->Missions = Kept;
        // Tells TearDown that nothing is left to restore. With entries still here it would delete
        // the installed missions and then put their dangling pointers back.
        Kept.clear();
    }
}

TEST_F(ChooseMissionTest, FactsWiderThanTheirColumnAreCut)
{
    Open();
    struct Case
    {
        std::string Text;
        float Width;
        bool Cut;
    };
    const Case cases[] = {
        {"8,000,000", 300, false},
        {"An economy driven by fishing, shipbuilding, tourism and a little banking", 200, true},
        {"", 100, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        const std::string shown = GUI_MissionDetails::FitText(c.Text, c.Width);
        // The limit holds for the finished text, dots included.
        EXPECT_LE(GetTextEngine()->GetStringLength(shown.c_str()), c.Width);
        if (c.Cut)
        {
            // Guards the substr below, where size() - 3 would wrap round for a shorter string.
            ASSERT_GE(shown.size(), 3u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        }
        else
        {
            EXPECT_EQ(shown, c.Text);
        }
    }
}
// An installation without a single mission.
class NoMissionsTest : public ChooseMissionTest
{
protected:
    // Holds back the start in the base SetUp, so the resource folder can be set first.
    NoMissionsTest() { BStartInSetUp = false; }
    void SetUp() override
    {
        AppLoopTest::SetUp();
        // Has to come before StartApp, so that the program starts with this folder; the 1 replaces
        // a value already set.
        setenv("QV_RESOURCE_DIR", Resources.Path().c_str(), 1);
        ASSERT_EQ(StartApp(), 0);
    }
    qvtest::ResourceFolder Resources{{{"data/missions/", std::nullopt}}};
};

TEST_F(NoMissionsTest, AnEmptyCatalogueShowsAnEmptyStripAndCannotBePlayed)
{
    Open();
    Screenshot("choose_mission_empty");
    EXPECT_TRUE(Browser()->Icons.empty());
    EXPECT_TRUE(Browser()->ShownIcons.empty());
    EXPECT_EQ(Browser()->PScrollBar->MaxScrollPos, 0);
    EXPECT_EQ(Browser()->PDetails->PMission, nullptr);
    EXPECT_FALSE(Browser()->PDetails->PPlay->BEnabled);
    EXPECT_TRUE(Boxes.Boxes.empty()); // no assertion raised
    const RECT play = Browser()->PDetails->PPlay->Rect;
    // With no mission selected, neither a click on the disabled button nor the wheel over an empty
    // strip may change the game mode.
    Click((play.left + play.right) / 2, (play.top + play.bottom) / 2);
    Wheel(1);
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CHOOSEMISSION);
    Key(SDL_SCANCODE_ESCAPE);
    Frames(40);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
}
} // namespace
