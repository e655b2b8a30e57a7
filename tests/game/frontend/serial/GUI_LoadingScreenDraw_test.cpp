// The loading screen through the real program with a job on a real worker thread: turning
// gears and typed messages while it works, then the band with "Click to continue".
#include "GUI_LoadingScreen.h"

#include "GUI_Cursor.h"
#include "QVAppLoop.h"
#include "SIM_ThreadManager.h"
#include "app_game.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <vector>

namespace
{
std::atomic<bool> MayFinish{false};
int Continued = 0;

// The job's side of the hand-over: clear the ready flag first, raise the finished flag last.
int FakeJob(void*)
{
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    loading->BReady.store(false, std::memory_order_release);
    while (!MayFinish.load())
        SDL_Delay(1);
    loading->BFinished.store(true, std::memory_order_release);
    return 0;
}

void OnContinue(unsigned long)
{
    ++Continued;
}

class LoadingDrawTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        MayFinish = false;
        Continued = 0;
        MakeTexture("cityscape.jpg", 32, 32, [](int, int) { return 0xFFFFFFFFu; });
        // A gear with one long tooth to the right, so its turn shows.
        MakeTexture("loading_gear.dds", 64, 64,
                    [](int x, int y)
                    {
                        const int dx = x - 32, dy = y - 32;
                        const bool hub = dx * dx + dy * dy < 14 * 14;
                        const bool tooth = dx > 0 && std::abs(dy) < 5;
                        return hub || tooth ? 0xFFFFFFFFu : 0x00FFFFFFu;
                    });
    }
    // A case that stops early still lets its job end, so the program's shut-down need not wait.
    void TearDown() override
    {
        MayFinish = true;
        AppLoopTest::TearDown();
    }
    void StartJob()
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_LOADINGSCREEN);
        GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
        loading->Initialise(nullptr, OnContinue);
        loading->BFinished.store(false, std::memory_order_release);
        ASSERT_NE(SIM_GetThreadManager()->StartNewThread(FakeJob, "Fake Job", nullptr), nullptr);
    }
    // Frames until the worker's flag has been seen.
    void FinishJob()
    {
        MayFinish = true;
        for (int i = 0; i < 200 && !GUI_GetLoadingScreen()->BReady.load(); ++i)
        {
            SDL_Delay(1);
            Frame();
        }
        ASSERT_TRUE(GUI_GetLoadingScreen()->BReady.load());
        Frame();
    }
    // The first rows of the text lines that lie right of the gears.
    std::vector<int> MessageLineTops()
    {
        GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
        std::vector<int> tops;
        bool inLine = false;
        for (int y = static_cast<int>(loading->GearY) - 100; y < Height(); ++y)
        {
            // Light letters on the messages' dark plate: a row holds both.
            bool light = false, plate = false;
            for (int x = static_cast<int>(loading->GearX) + 140; x < static_cast<int>(loading->GearX) + 400;
                 ++x)
            {
                const int red = Pixel(x, y)[0];
                light = light || red > 200;
                plate = plate || red < 140;
            }
            const bool ink = light && plate;
            if (ink && !inLine) tops.push_back(y);
            inLine = ink;
        }
        return tops;
    }
};

TEST_F(LoadingDrawTest, GearsTurnAndMessagesTypeWhileTheJobRunsThenTheClickPromptShows)
{
    StartJob();
    Frame();
    EXPECT_EQ(GUI_GetCursor()->Shown, GUI_Cursor::CURSOR_WAIT);
    const float small = GUI_GetLoadingScreen()->SmallGearAngle;
    const float big = GUI_GetLoadingScreen()->BigGearAngle;
    Screenshot("loading_working_1");
    Frames(60);
    // Opposite directions, 0.64 degrees a frame each.
    EXPECT_NEAR(std::fmod(GUI_GetLoadingScreen()->SmallGearAngle - small + 720.0f, 360.0f), 60 * 0.64f,
                0.05f);
    EXPECT_NEAR(std::fmod(big - GUI_GetLoadingScreen()->BigGearAngle + 720.0f, 360.0f), 60 * 0.64f, 0.05f);
    // A new message each second; with one character a frame at most, the older ones are whole.
    Frames(200);
    Screenshot("loading_working_2");
    const std::vector<int> tops = MessageLineTops();
    ASSERT_GE(tops.size(), 3u);
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_NEAR(tops[i] - tops[i - 1], 24, 2) << "line " << i;

    // A click before the job is done does nothing.
    ButtonDown();
    Frame();
    EXPECT_EQ(Continued, 0);

    FinishJob();
    EXPECT_EQ(GUI_GetCursor()->Shown, GUI_Cursor::CURSOR_ARROW);
    const float stopped = GUI_GetLoadingScreen()->SmallGearAngle;
    Frames(3);
    EXPECT_EQ(GUI_GetLoadingScreen()->SmallGearAngle, stopped);
    const auto band = Pixel(5, Height() / 2 - 20);
    EXPECT_LT(band[0] + band[1] + band[2], 10);
    int white = 0;
    for (int x = Width() / 2 - 100; x < Width() / 2 + 100; ++x)
        if (Pixel(x, Height() / 2 - 18)[0] > 200) ++white;
    EXPECT_GT(white, 10); // "Click to continue"
    Screenshot("loading_ready");

    ButtonDown();
    Frame();
    EXPECT_EQ(Continued, 1);
}

TEST_F(LoadingDrawTest, AJobEndingInItsFirstFrameStillWaitsForAClick)
{
    MayFinish = true;
    StartJob();
    for (int i = 0; i < 200 && !GUI_GetLoadingScreen()->BReady.load(); ++i)
    {
        SDL_Delay(1);
        Frame();
    }
    Frames(30);
    EXPECT_TRUE(GUI_GetLoadingScreen()->BReady.load());
    EXPECT_EQ(Continued, 0);
    ButtonDown();
    Frame();
    EXPECT_EQ(Continued, 1);
}
} // namespace
