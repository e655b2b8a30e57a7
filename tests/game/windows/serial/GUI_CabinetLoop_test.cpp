// The cabinet screens through the real loop: a new game's pool composed on the worker, the posts row,
// reshuffling, firing and hiring by clicks, and the hiring list's scrolling.
#include "GUI_Cabinet.h"

#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_ControlPanel.h"
#include "GUI_InGameOptions.h"
#include "GUI_LoadingScreen.h"
#include "GUI_Minister.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SelectedMinister.h"
#include "GUI_StartScreen.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SaveGame.h"
#include "SIM_SimulationConfig.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Fixture for the tests below. Input goes through the loop's mouse helpers, while setup such as
// points or vacant posts is written straight into the simulation's objects. An ASSERT leaves only
// the function it stands in, so each helper that can fail fatally is followed by a HasFatalFailure
// check in its caller.
class CabinetLoopTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        // Set after the base SetUp. Political capital is on for every test here, and the one that
        // needs it off sets it to 0 again before its game starts.
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 1.0f);
    }

    // Reads the rectangle before clicking and doesn't touch the button afterwards, because the
    // click may close the window that owns it. Pointers a caller still holds into that window need
    // the same care.
    void ClickButton(GUI_ButtonBase* button)
    {
        Click((button->Rect.left + button->Rect.right) / 2, (button->Rect.top + button->Rect.bottom) / 2);
        Frame();
    }
    void ClickRect(const RECT& r)
    {
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frame();
    }

    void FinishLoadingScreen()
    {
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        Frames(2);
    }

    // The mission list is loaded only when empty, so a second game in one test reuses it. The
    // mission is made current before NewGame, and the game mode is checked only once the loading
    // screen has been passed.
    void StartGame(size_t mission = 0)
    {
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_GT(missions->Missions.size(), mission);
        missions->SetCurrent(missions->Missions[mission]);
        SIM_GetGameplay()->NewGame();
        FinishLoadingScreen();
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        GUI_StartScreen::Close(); // the briefing over the new game
    }

    // As the in-game options' quit button: the game goes and the main menu shows.
    void QuitToMenu()
    {
        GUI_InGameOptions::MainMenu(0);
        // The mode is checked after these frames, not straight after the call, so the change to
        // the menu has time to happen.
        Frames(40);
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    }

    // Copies pointers in the manager's order. The tests use the same index here and in the cabinet
    // window's Posts, so both must keep that order; PMinister read through a pointer is the live
    // value.
    static std::vector<SIM_PolicyGroup*> Posts()
    {
        const auto& groups = SIM_GetPolicyGroupManager()->Groups;
        return {groups.begin(), groups.end()};
    }

    // Relies on the order of the status enum: whatever comes before STATUS_RESIGNED counts as
    // available. PCurrentJob isn't looked at, so ministers in posts and those without one both
    // belong.
    static std::vector<SIM_Minister*> Pool()
    {
        std::vector<SIM_Minister*> pool;
        for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
            if (minister->Status < SIM_Minister::STATUS_RESIGNED) pool.push_back(minister);
        return pool;
    }

    // Every minister of the pool shows a composite made from his own description, and no
    // composite is left over from another game.
    void ExpectOwnFaces(const char* when)
    {
        SCOPED_TRACE(when);
        // Gathered from all ministers, not only the pool, so a composite of someone who has left
        // the pool but is still listed isn't taken for a leftover.
        std::set<std::string> names;
        for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
            names.insert(minister->Portrait.CachedFilename);
        for (SIM_Minister* minister : Pool())
        {
            const SIM_MinisterPortrait& portrait = minister->Portrait;
            EXPECT_TRUE(portrait.BCached) << minister->FullName;
            auto known = GUI_MinisterPortrait::Composites.find(portrait.CachedFilename);
            // Fatal, because the next line reads through the iterator.
            ASSERT_NE(known, GUI_MinisterPortrait::Composites.end()) << minister->FullName;
            EXPECT_EQ(known->second, GUI_MinisterPortrait::DescriptionOf(portrait)) << minister->FullName;
        }
        for (const auto& [name, description] : GUI_MinisterPortrait::Composites)
            EXPECT_EQ(names.count(name), 1u) << "a composite no minister names: " << name;
        // An upper bound, not an equality: names also holds the files of ministers outside the
        // pool, who need not have a composite.
        EXPECT_LE(GUI_MinisterPortrait::Composites.size(), names.size());
    }

    // Reads the static pointer afresh on each call, so it gives null once the window has closed.
    // Selected() goes through it and may be used only while the cabinet is open.
    static GUI_Cabinet* Cabinet() { return GUI_Cabinet::PTheWindow; }
    static GUI_SelectedMinister* Selected() { return Cabinet()->PSelectedMinister; }
};

TEST_F(CabinetLoopTest, TheNewGamePoolIsComposedOnceAndTheScreenShowsEveryPost)
{
    StartGame();
    if (HasFatalFailure()) return;
    ExpectOwnFaces("after the new game");
    // The baseline for the comparisons below. Only the difference matters, so it makes no odds how
    // many pictures were composed before.
    const int composed = GUI_MinisterPortrait::Compositions;

    GUI_Cabinet::Create();
    Frames(3);
    ASSERT_NE(Cabinet(), nullptr);
    EXPECT_EQ(GUI_MinisterPortrait::Compositions, composed) << "the cabinet composes nothing";
    // Two more pictures of one minister compose nothing either.
    SIM_Minister* someone = Pool().front();
    {
        GUI_Minister first(someone), second(someone);
    }
    EXPECT_EQ(GUI_MinisterPortrait::Compositions, composed);

    const std::vector<GUI_CabinetPost*>& posts = Cabinet()->PCurrentCabinet->Posts;
    ASSERT_EQ(posts.size(), Posts().size());
    // Also guards the fixed index 4 used further down.
    ASSERT_GE(posts.size(), 10u);
    const RECT panel = Cabinet()->PanelRect;
    for (GUI_CabinetPost* post : posts)
    {
        SCOPED_TRACE(post->PGroup->Name);
        EXPECT_GE(post->Rect.left, panel.left);
        EXPECT_LE(post->Rect.right, panel.right - 76);
        EXPECT_LE(post->CapitalStrip.bottom, post->Rect.bottom);
        ASSERT_NE(post->PMinister, nullptr); // a new game fills every post
        char expected[16];
        // One decimal with a leading plus: 1.5 gives "+1.5" and 2 gives "+2.0". A vacant post
        // shows "+0" without a decimal, as the later tests expect.
        std::snprintf(expected, sizeof(expected), "+%.1f",
                      static_cast<double>(post->PMinister->GetPoliticalCapital()));
        EXPECT_EQ(post->CapitalText, expected);
    }
    EXPECT_EQ(Selected()->PGroup, Posts().front()) << "no vacancy: the first filled post";
    // The pictures' tooltips: name and post for a minister in a post, the name alone otherwise,
    // none without a minister.
    GUI_CabinetPost* firstPost = posts.front();
    ASSERT_NE(firstPost->PPicture->PTooltip, nullptr);
    EXPECT_EQ(firstPost->PPicture->PTooltip->Lines.front(),
              firstPost->PMinister->FullName + " (" + firstPost->PGroup->CabinetTitle + ")");
    // One minister without a post is enough of a sample, hence the break.
    for (SIM_Minister* minister : Pool())
        if (!minister->PCurrentJob)
        {
            GUI_Minister free(minister);
            ASSERT_NE(free.PTooltip, nullptr);
            EXPECT_EQ(free.PTooltip->Lines.front(), minister->FullName);
            break;
        }
    GUI_Minister nobody(nullptr);
    EXPECT_EQ(nobody.PTooltip, nullptr);
    ASSERT_NE(Cabinet()->PCapital, nullptr);
    Frames(40); // past the transition
    Screenshot("cabinet");

    // A click on a post selects it; a click outside every post does nothing.
    ClickRect(posts[4]->NameStrip);
    // Opening had selected the first post, so finding the fifth here proves that the click changed
    // the selection.
    EXPECT_EQ(Selected()->PGroup, posts[4]->PGroup);
    Click(panel.left + 5, panel.top + 400);
    Frame();
    EXPECT_EQ(Selected()->PGroup, posts[4]->PGroup);
}

// Two posts are vacated, the fourth and the seventh, so selecting the fourth shows that the first
// vacancy wins over both a later one and the first filled post.
TEST_F(CabinetLoopTest, OpeningSelectsTheFirstVacancyAndWithoutCapitalNoneOfItShows)
{
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 0.0f);
    StartGame();
    if (HasFatalFailure()) return;
    std::vector<SIM_PolicyGroup*> posts = Posts();
    // Safe to dereference only because a new game fills every post. Both posts are emptied before
    // the window is created, since the selection is made on opening.
    posts[3]->PMinister->Reshuffle();
    posts[6]->PMinister->Reshuffle();
    // With no points at all, an enabled reshuffle button can only mean that its cost isn't
    // applied.
    SIM_GetPoliticalCapital()->CurrentPoints = 0;
    GUI_Cabinet::Create();
    Frames(2);
    ASSERT_NE(Cabinet(), nullptr);
    EXPECT_EQ(Selected()->PGroup, posts[3]);
    EXPECT_TRUE(Selected()->PHireButton->BVisible);
    EXPECT_FALSE(Selected()->PFireButton->BVisible);
    EXPECT_EQ(Cabinet()->PCapital, nullptr);
    for (GUI_CabinetPost* post : Cabinet()->PCurrentCabinet->Posts)
        EXPECT_FALSE(post->BCapital);
    EXPECT_EQ(Cabinet()->PCurrentCabinet->Posts[3]->CapitalText, "+0");
    GUI_ButtonText* reshuffle = Cabinet()->PCurrentCabinet->PReshuffleButton;
    EXPECT_TRUE(reshuffle->BEnabled) << "free without political capital";
    EXPECT_EQ(reshuffle->Text.find('('), std::string::npos) << reshuffle->Text;
}

TEST_F(CabinetLoopTest, AReshuffleAtExactlyItsCostEmptiesTheCabinetAndTheNextTurnLeadsBackToIt)
{
    StartGame();
    if (HasFatalFailure()) return;
    // The cost comes from the configuration, so the test follows the data. If it were 10, then 9
    // points must leave the button disabled, 10 must enable it, and 0 must remain after the click.
    const int cost = static_cast<int>(SIM_GetSimConfig()->Get("CABINET_RESHUFFLE_COST"));
    SIM_GetPoliticalCapital()->CurrentPoints = cost - 1;
    GUI_Cabinet::Create();
    Frames(2);
    ASSERT_NE(Cabinet(), nullptr);
    GUI_ButtonText* reshuffle = Cabinet()->PCurrentCabinet->PReshuffleButton;
    EXPECT_FALSE(reshuffle->BEnabled);
    SIM_GetPoliticalCapital()->CurrentPoints = cost;
    // The points were written directly into the simulation, so the window is told to look at them
    // again.
    Cabinet()->Refresh();
    ASSERT_TRUE(reshuffle->BEnabled);

    ClickButton(reshuffle);
    ASSERT_NE(Cabinet(), nullptr);
    for (GUI_CabinetPost* post : Cabinet()->PCurrentCabinet->Posts)
    {
        EXPECT_EQ(post->PMinister, nullptr);
        EXPECT_EQ(post->CapitalText, "+0");
    }
    EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, 0) << "the cost is taken once";
    // With every post empty no minister contributes, so the next turn brings nothing.
    EXPECT_EQ(SIM_PoliticalCapital::CalcNewPoints(), 0);
    EXPECT_EQ(Cabinet()->PCapital->PerTurnValue, "0");
    EXPECT_FALSE(reshuffle->BEnabled);

    // The next-turn button diverts to the cabinet while posts are vacant.
    ClickButton(Cabinet()->PCloseButton);
    Frames(40);
    ASSERT_EQ(Cabinet(), nullptr);
    ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
    ClickButton(GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_NEXTTURN]);
    EXPECT_NE(Cabinet(), nullptr);
    // The mode is unchanged: the click opened the cabinet in place of starting the turn.
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
}

TEST_F(CabinetLoopTest, FiringAtItsCostVacatesThePostAndHiringFillsItAgain)
{
    StartGame();
    if (HasFatalFailure()) return;
    SIM_PolicyGroup* post = Posts()[2];
    SIM_Minister* fired = post->PMinister;
    ASSERT_NE(fired, nullptr);
    // Taken while he is still in office, as is the pool's size, since firing changes both his
    // status and the pool.
    const int cost = fired->GetFireCost();
    const size_t poolBefore = Pool().size();
    SIM_GetPoliticalCapital()->CurrentPoints = cost - 1;
    GUI_Cabinet::Create();
    Frames(2);
    ClickRect(Cabinet()->PCurrentCabinet->Posts[2]->NameStrip);
    ASSERT_EQ(Selected()->PGroup, post);
    EXPECT_FALSE(Selected()->PFireButton->BEnabled) << "a point short";
    SIM_GetPoliticalCapital()->CurrentPoints = cost;
    Cabinet()->Refresh();
    ASSERT_TRUE(Selected()->PFireButton->BEnabled);

    const int composed = GUI_MinisterPortrait::Compositions;
    ClickButton(Selected()->PFireButton);
    EXPECT_EQ(post->PMinister, nullptr);
    // The minister object outlives his dismissal; only his status and post change.
    EXPECT_EQ(fired->Status, SIM_Minister::STATUS_FIRED);
    EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, 0);
    ASSERT_NE(SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::MINISTER_FIRED), nullptr);
    // Firing takes one out of the pool and the top-up may add some. From 20, anything from 19
    // upwards passes.
    EXPECT_GE(Pool().size(), poolBefore - 1) << "the pool is topped up";
    EXPECT_EQ(Selected()->PGroup, post);
    EXPECT_TRUE(Selected()->PHireButton->BVisible);
    EXPECT_FALSE(Selected()->PFireButton->BVisible);
    EXPECT_EQ(Cabinet()->PCurrentCabinet->Posts[2]->CapitalText, "+0");

    // Hire opens the list for this post; a newcomer of the top-up is composed when first shown.
    ClickButton(Selected()->PHireButton);
    EXPECT_EQ(Cabinet(), nullptr);
    GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PHiringGroup, post);
    EXPECT_NE(list->Title.find(post->GUIName), std::string::npos) << list->Title;
    for (SIM_Minister* minister : Pool())
    {
        EXPECT_TRUE(minister->Portrait.BCached) << minister->FullName;
        EXPECT_TRUE(GEngine::GetEngine()->HasTexture(minister->Portrait.CachedFilename))
            << minister->FullName;
    }
    // Not strictly greater, because the top-up may have brought no newcomer to compose.
    EXPECT_GE(GUI_MinisterPortrait::Compositions, composed);
    Frames(2);

    // A hire into a post that is no longer vacant is refused and keeps the list.
    ASSERT_FALSE(list->Panels.empty());
    // Hire is called directly because the list was opened for a vacant post. Another minister is
    // put there behind its back, and the post is emptied again afterwards so that the real click
    // can succeed.
    SIM_Minister* chosen = list->Panels.front()->PMinister;
    post->SetMinister(Posts()[0]->PMinister);
    list->Hire(chosen);
    EXPECT_EQ(GUI_PotentialMinisters::PTheWindow, list);
    EXPECT_EQ(chosen->PCurrentJob, nullptr);
    post->SetMinister(nullptr);

    // This click closes the list, so from here on list isn't read through; only the static pointer
    // is compared.
    ClickButton(list->Panels.front()->PHireButton);
    EXPECT_EQ(GUI_PotentialMinisters::PTheWindow, nullptr);
    ASSERT_NE(Cabinet(), nullptr);
    EXPECT_EQ(post->PMinister, chosen);
    EXPECT_EQ(chosen->PCurrentJob, post);
    EXPECT_EQ(Cabinet()->PCurrentCabinet->Posts[2]->PMinister, chosen);
}

TEST_F(CabinetLoopTest, BrowsingHasNoHireButtonsAndOneWheelNotchMovesOneRow)
{
    StartGame();
    if (HasFatalFailure()) return;
    GUI_Cabinet::Create();
    Frames(2);
    ClickButton(Cabinet()->PShowPotentialButton);
    EXPECT_EQ(Cabinet(), nullptr);
    GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PHiringGroup, nullptr);
    ASSERT_GE(list->Panels.size(), 5u);
    for (GUI_PotentialMinister* panel : list->Panels)
        EXPECT_EQ(panel->PHireButton, nullptr);
    Frames(2);
    // The scroll bar is the first child and the shown panels follow, so Children[1] is the first
    // panel on view.
    EXPECT_EQ(list->Children.front(), list->PScrollBar);
    const GUI_WindowBase* firstShown = list->Children[1];
    EXPECT_EQ(firstShown, list->Panels[0]);

    MoveMouse(Width() / 2, Height() / 2);
    Frame();
    Wheel(-1); // one notch down
    Frames(2);
    EXPECT_EQ(list->PScrollBar->ScrollPos, 1);
    // ScrollPos counts rows and a row holds two panels, so position 1 starts at Panels[2].
    EXPECT_EQ(list->Children[1], list->Panels[2]);
    Frames(40);
    Screenshot("hiring_list");

    // The close button brings the cabinet back.
    ClickButton(list->PCloseButton);
    EXPECT_EQ(GUI_PotentialMinisters::PTheWindow, nullptr);
    EXPECT_NE(Cabinet(), nullptr);
}

TEST_F(CabinetLoopTest, NewGamesAndALoadOfAnotherGameKeepEveryoneHisOwnFace)
{
    StartGame(0);
    if (HasFatalFailure()) return;
    ExpectOwnFaces("first game");
    ASSERT_TRUE(SIM_GetSaveGame()->MultithreadSaveGame("cabinet faces"));
    // The save has a loading screen of its own, which must be passed before the game is quit.
    FinishLoadingScreen();
    if (HasFatalFailure()) return;
    const size_t missions = SIM_GetMissions()->Missions.size();
    for (int game = 1; game <= 5; ++game)
    {
        QuitToMenu();
        if (HasFatalFailure()) return;
        // Wraps round the missions: with three of them the five games play 1, 2, 0, 1, 2.
        StartGame(static_cast<size_t>(game) % missions);
        if (HasFatalFailure()) return;
        ExpectOwnFaces(("new game " + std::to_string(game)).c_str());
    }
    QuitToMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SIM_GetLoadGame()->LoadGame("cabinet faces"));
    FinishLoadingScreen();
    if (HasFatalFailure()) return;
    ExpectOwnFaces("after the load");

    // A device rebuild loses every composite; the live portraits compose again, identically.
    GUI_Cabinet::Create();
    Frames(2);
    std::vector<std::string> before;
    for (SIM_Minister* minister : Pool())
        before.push_back(GUI_MinisterPortrait::Composites[minister->Portrait.CachedFilename]);
    GEngine* engine = GEngine::GetEngine();
    // Nothing between lock and unlock can leave the function early, so keep assertions out of this
    // stretch or the renderer stays locked.
    engine->LockRenderer(__FILE__, __LINE__); // the shell's device restore runs under it too
    SIM_GetMinisters()->RestorePortraits();
    GUI_MinisterPortrait::RestoreAll();
    engine->UnlockRenderer();
    Frames(2);
    for (GUI_CabinetPost* post : Cabinet()->PCurrentCabinet->Posts)
        EXPECT_TRUE(post->PMinister->Portrait.BCached) << post->PMinister->FullName;
    // Nobody is hired or fired since before was filled, so index i still means the same minister
    // in both lists.
    const std::vector<SIM_Minister*> pool = Pool();
    for (size_t i = 0; i < pool.size(); ++i)
    {
        if (!pool[i]->Portrait.BCached) continue; // not on screen: composed when next shown
        // Compares the stored descriptions, not the pixels.
        EXPECT_EQ(GUI_MinisterPortrait::Composites[pool[i]->Portrait.CachedFilename], before[i]);
    }
}
} // namespace
