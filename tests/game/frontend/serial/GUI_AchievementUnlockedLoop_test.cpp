// Achievement pop-ups through the real program: made on a worker thread under the renderer
// lock, first drawn in the game mode with their cheer and fireworks, closed by their icon, by
// Escape and by the program's end.
#include "GUI_AchievementUnlocked.h"

#include "GEngine.h"
#include "GUI_AchievementProgress.h"
#include "GUI_LoadingScreen.h"
#include "GUI_Fireworks.h"
#include "GUI_GameModeBase.h"
#include "GUI_Sounds.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "QVWindowsMode.h"
#include "QVSoundFiles.h"
#include "SIM_Achievements.h"
#include "SIM_Simulation.h"
#include "SIM_ThreadManager.h"
#include "app_game.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

namespace
{
using Popup = GUI_AchievementUnlocked;

SIM_Achievement* JobUnlocks[2] = {nullptr, nullptr};

// A turn job's side of the loading screen: both achievements unlocked and announced in the
// turn, then the finished flag raised as its last act.
int UnlockingTurn(void*)
{
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    loading->BReady.store(false, std::memory_order_release);
    for (SIM_Achievement* a : JobUnlocks)
    {
        a->BUnlocked = true;
        Popup::Create(a);
    }
    loading->BFinished.store(true, std::memory_order_release);
    return 0;
}

// Counts the releases of the game through the simulation's step trace.
int GameReleases = 0;
void CountReleases(const char* step)
{
    if (std::string(step) == "SIM_Simulation::Release") ++GameReleases;
}

void BackToTheGame(unsigned long)
{
    GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
}

class AchievementPopupLoopTest : public qvtest::WindowsModeLoopTest
{
protected:
    void SetUp() override
    {
        // A device that plays into nothing, so the start-up's sound service opens one.
        qvtest::UseNullAudio();
        WindowsModeLoopTest::SetUp();
        if (HasFatalFailure()) return;
        GUI_GetSounds()->Initialise();
        ASSERT_TRUE(GUI_GetSounds()->BDeviceOpen);
        SIM_Achievements* achievements = SIM_GetAchievements();
        achievements->Initialise();
        ASSERT_GE(achievements->Achievements.size(), 2u);
        First = achievements->Achievements[0].get();
        Second = achievements->Achievements[1].get();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        Frame();
    }

    // As the turn job does: unlocked first, then the pop-up, on a thread of its own, both within
    // one turn (the loading screen meanwhile draws no windows).
    void UnlockBothOnAWorker()
    {
        std::thread worker(
            [this]
            {
                for (SIM_Achievement* a : {First, Second})
                {
                    a->BUnlocked = true;
                    Popup::Create(a);
                }
                // The renderer lock made the context current here, which SDL notes per
                // thread; its own threads free that note at their end, this one must.
                SDL_TLSCleanup();
            });
        worker.join();
    }

    // The close icon of the top pop-up, 10 pixels in from its top right corner.
    void ClickTopCloseIcon()
    {
        const RECT r = Popup::ActiveWindows.back()->Rect;
        Click(r.right - 42, r.top + 42);
        Frames(2);
    }

    SIM_Achievement* First = nullptr;
    SIM_Achievement* Second = nullptr;
};

TEST_F(AchievementPopupLoopTest, TwoPopupsFromTheWorkerCheerAndCloseOneAtATime)
{
    UnlockBothOnAWorker();
    Frames(2);
    ASSERT_EQ(Popup::ActiveWindows.size(), 2u);
    Popup* older = Popup::ActiveWindows.front();
    Popup* newer = Popup::ActiveWindows.back();
    EXPECT_EQ(older->PAchievement, First);
    EXPECT_EQ(newer->PAchievement, Second);
    // Only the top full-screen window is drawn: the older one waits beneath, unstarted.
    EXPECT_TRUE(newer->BStarted);
    EXPECT_FALSE(older->BStarted);
    EXPECT_GE(newer->CheerSound, 0);
    EXPECT_TRUE(GUI_GetFireworks()->BActive);
    EXPECT_FLOAT_EQ(GUI_GetFireworks()->Duration, Popup::kFireworksMs);
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(newer->CheerSound));
    // The newest is the top dialog: it is drawn last and takes the click.
    EXPECT_EQ(GUI_GetWindowManager()->ModalWindows.back(), newer);
    Screenshot("achievement_popups");

    // A sound the player hears meanwhile must survive both closes (the first pop-up's cheer
    // was replaced by the second's, so its handle is stale).
    const int other = GUI_GetSounds()->Play2DSound("qv_crowd_angry_2.ogg", 1.0f, false, false);
    const int newerCheer = newer->CheerSound;
    ClickTopCloseIcon();
    ASSERT_EQ(Popup::ActiveWindows.size(), 1u);
    EXPECT_EQ(Popup::ActiveWindows.front(), older);
    Frame();
    GUI_GetSounds()->Process(); // forgets the sources that have stopped
    // Stopped, unless the source was taken again for the older one's cheer.
    if (newerCheer != older->CheerSound)
    {
        EXPECT_FALSE(GUI_GetSounds()->IsPlaying(newerCheer));
    }
    // Now on top, the older one has its first draw: its own cheer and a new show.
    EXPECT_TRUE(older->BStarted);
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(older->CheerSound));
    EXPECT_TRUE(GUI_GetFireworks()->BActive);
    Screenshot("achievement_popup_second");
    ClickTopCloseIcon();
    EXPECT_FALSE(GUI_GetFireworks()->BActive); // any close stops the one shared show
    GUI_GetSounds()->Process();
    EXPECT_TRUE(Popup::ActiveWindows.empty());
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(other));
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME); // no quit was asked for
}

TEST_F(AchievementPopupLoopTest, PopupsOfATurnWaitThroughTheLoadingScreenAndCountBothUnlocks)
{
    JobUnlocks[0] = First;
    JobUnlocks[1] = Second;
    GetGame()->SetGameMode(APP_Game::GAMEMODE_LOADINGSCREEN);
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    loading->Initialise(nullptr, &BackToTheGame);
    loading->BFinished.store(false, std::memory_order_release);
    ASSERT_NE(SIM_GetThreadManager()->StartNewThread(UnlockingTurn, "Unlocking turn", nullptr), nullptr);
    for (int i = 0; i < 200 && !loading->BReady.load(); ++i)
    {
        SDL_Delay(1);
        Frame();
    }
    ASSERT_TRUE(loading->BReady.load());
    Frames(3);
    // The loading screen draws no windows: nothing has started yet.
    ASSERT_EQ(Popup::ActiveWindows.size(), 2u);
    for (Popup* popup : Popup::ActiveWindows)
        EXPECT_FALSE(popup->BStarted);
    EXPECT_FALSE(GUI_GetFireworks()->BActive);

    ButtonDown();
    Frame();
    ButtonUp();
    Frames(2);
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    Popup* top = Popup::ActiveWindows.back();
    EXPECT_EQ(top->PAchievement, Second);
    EXPECT_TRUE(top->BStarted);
    EXPECT_TRUE(GUI_GetFireworks()->BActive);
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(top->CheerSound));
    EXPECT_EQ(top->IconSprite.Texture.GetTextureName(), Second->Icon);
    // The strip already counts both achievements of the turn.
    const GUI_AchievementProgress* strip = nullptr;
    for (GUI_WindowBase* child : top->Children)
        if (auto* p = dynamic_cast<GUI_AchievementProgress*>(child)) strip = p;
    ASSERT_NE(strip, nullptr);
    char percent[16];
    std::snprintf(percent, sizeof(percent), " %.0f%%", 200.0 / SIM_GetAchievements()->Achievements.size());
    EXPECT_EQ(strip->Text.substr(strip->Text.size() - std::string(percent).size()), percent);
    Screenshot("achievement_popups_after_loading");
}

TEST_F(AchievementPopupLoopTest, TheLastPopupToCloseTakesThePlayerToTheMainMenuOnce)
{
    UnlockBothOnAWorker();
    Frames(2);
    GameReleases = 0;
    SIM_Simulation::PTraceStep = &CountReleases;
    Popup::BQuitToMain = true;
    ClickTopCloseIcon();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    EXPECT_TRUE(Popup::BQuitToMain);
    EXPECT_EQ(GameReleases, 0);

    Key(SDL_SCANCODE_ESCAPE); // the window manager's CloseTopDialog deletes the last one
    Frames(2);
    EXPECT_TRUE(Popup::ActiveWindows.empty());
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_FALSE(Popup::BQuitToMain);
    EXPECT_EQ(GameReleases, 1);

    // A later game: its pop-up closes and the player stays.
    GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
    Popup::Create(First);
    Frames(2);
    ClickTopCloseIcon();
    EXPECT_TRUE(Popup::ActiveWindows.empty());
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    EXPECT_EQ(GameReleases, 1);
    SIM_Simulation::PTraceStep = nullptr;
}

// Under ASan: the pop-up's destructor reaches the sound service and the window manager, so it
// must run in the shell's release, while they are still there; nothing switches modes.
TEST_F(AchievementPopupLoopTest, QuittingWithPopupsOpenClosesThemBeforeTheRelease)
{
    UnlockBothOnAWorker();
    Frames(2);
    Popup::BQuitToMain = true;
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    ASSERT_TRUE(RunUntilQuit());
    EXPECT_EQ(GEngine::IManaged::Live.load(), 0);
    EXPECT_TRUE(Popup::ActiveWindows.empty());
    EXPECT_FALSE(Popup::BQuitToMain);
    EXPECT_NE(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
}
} // namespace
