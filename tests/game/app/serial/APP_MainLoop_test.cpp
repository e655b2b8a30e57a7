// The event loop through the real program: input order and timing, focus, close, drops, quits,
// relaunch, screenshots and frame pacing.
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GTimer.h"
#include "GUI_GameModeBase.h"
#include "QVAppLoop.h"
#include "SIM_Statistics.h"
#include "app_game.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Log;

// A screen that writes down what reaches it, and optionally takes time to draw.
struct RecordingScreen : GUI_GameModeBase
{
    explicit RecordingScreen(const char* name) : Name(name) {}
    void Draw() override
    {
        Log.push_back("frame");
        if (DrawMs > 0) qvtest::AppLoopTest::Advance(DrawMs);
    }
    void HandleKey(unsigned int key) override { Log.push_back("key " + std::to_string(key)); }
    void HandleCharacter(char c) override { Log.push_back(std::string("char ") + c); }
    void CheckClick() override
    {
        Log.push_back("click at " + std::to_string(static_cast<int>(GetInput()->MouseX)) + "," +
                      std::to_string(static_cast<int>(GetInput()->MouseY)));
        if (BQuitOnClick) GetGame()->ReleaseResources();
    }
    void CheckRightClick() override { Log.push_back("right click"); }
    void MouseWheelUp() override { Log.push_back("wheel up"); }
    void MouseWheelDown() override { Log.push_back("wheel down"); }
    void Activate() override { Log.push_back(std::string("activate ") + Name); }
    void Deactivate() override { Log.push_back(std::string("deactivate ") + Name); }

    const char* Name;
    double DrawMs = 0;
    bool BQuitOnClick = false;
};

RecordingScreen Menu("menu");
RecordingScreen Options("options");

// The recording screens stand in for the main menu and the options screen.
class MainLoopTest : public qvtest::AppLoopTest
{
public:
    void RegisterScreens() override
    {
        AppLoopTest::RegisterScreens();
        GetGame()->RegisterMode(APP_Game::GAMEMODE_MAINMENU,
                                [] { return static_cast<GUI_GameModeBase*>(&Menu); });
        GetGame()->RegisterMode(APP_Game::GAMEMODE_OPTIONS,
                                [] { return static_cast<GUI_GameModeBase*>(&Options); });
    }

protected:
    void SetUp() override
    {
        Log.clear();
        AppLoopTest::SetUp();
    }
    // Leaves the splash for the recording menu and starts the log afresh.
    void ToMenu()
    {
        Frame();
        Key(SDL_SCANCODE_ESCAPE);
        Frame();
        ASSERT_EQ(GetGame()->PCurrentMode, &Menu);
        Log.clear();
    }
};

TEST_F(MainLoopTest, QueuedInputReachesTheScreenInOrderBeforeTheNextFrame)
{
    ToMenu();
    KeyDown(SDL_SCANCODE_A);
    Text("a");
    KeyUp(SDL_SCANCODE_A);         // releases reach no screen
    Text("\xC3\xA9");              // UTF-8 arrives as its Windows-1252 byte
    ButtonDown(SDL_BUTTON_MIDDLE); // nor the middle button
    ButtonDown(SDL_BUTTON_RIGHT);
    ButtonUp(SDL_BUTTON_RIGHT);
    Wheel(1);
    Wheel(-2);
    Frame();
    EXPECT_EQ(Log, (std::vector<std::string>{"key 4", "char a", "char \xE9", "right click", "wheel up",
                                             "wheel down", "frame"}));
}

// A hand that jumps to a button and clicks before the next frame clicks that button: a press
// is tested where the moves queued before it ended, not where the last frame left the pointer;
// a move queued after it does not carry it along.
TEST_F(MainLoopTest, APressIsTestedWhereTheMovesBeforeItInItsBatchEnded)
{
    ToMenu();
    MoveMouse(100, 120);
    Frame();
    MoveMouse(600, 400); // in the same batch as the press
    ButtonDown();
    ButtonUp();
    Frame();
    ButtonDown();
    MoveMouse(300, 200);
    Frame();
    EXPECT_EQ(Log,
              (std::vector<std::string>{"frame", "click at 600,400", "frame", "click at 600,400", "frame"}));
}

TEST_F(MainLoopTest, F8WritesAJpegOfTheNextFrameAndNeverReachesTheScreen)
{
    ToMenu();
    Key(SDL_SCANCODE_F8);
    Frame();
    EXPECT_EQ(Log, (std::vector<std::string>{"frame"}));
    std::vector<std::string> shots;
    for (const auto& entry : std::filesystem::directory_iterator(GetGame()->ScreenshotFolder))
        shots.push_back(entry.path().filename().string());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(std::regex_match(shots[0], std::regex(R"(screenshot_\d\d-\d\d-\d{4}_\d\d-\d\d-\d\d\.jpg)")))
        << shots[0];
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        stbi_load((GetGame()->ScreenshotFolder + "/" + shots[0]).c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    stbi_image_free(pixels);
    EXPECT_EQ(w, Width());
    EXPECT_EQ(h, Height());
}

TEST_F(MainLoopTest, WithoutFocusNoFrameIsDrawnThePlayClockStopsAndInputWaits)
{
    ToMenu();
    SIM_GetStatistics()->PauseAppTimer(false);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Key(SDL_SCANCODE_B);
    const long frames = GetGame()->FramesDrawn;
    for (int i = 0; i < 4; ++i)
        Pass();
    EXPECT_EQ(GetGame()->FramesDrawn, frames);
    EXPECT_TRUE(SIM_GetStatistics()->AppTimer.BPaused);
    EXPECT_EQ(APP_QueuedInput(), 2u);
    EXPECT_TRUE(Log.empty());

    // A close request without the focus is not obeyed.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    for (int i = 0; i < 3; ++i)
        Pass();
    EXPECT_FALSE(GetGame()->BReleased);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(SIM_GetStatistics()->AppTimer.BPaused);
    EXPECT_EQ(Log, (std::vector<std::string>{"key 5", "frame"}));

    // With the focus it is: the screen leaves and the loop ends on the posted quit.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(GetGame()->BReleased);
    EXPECT_EQ(Log.back(), "deactivate menu");
}

TEST_F(MainLoopTest, AClickThatQuitsLeavesTheInputBehindItUndelivered)
{
    ToMenu();
    Menu.BQuitOnClick = true;
    ButtonDown();
    Key(SDL_SCANCODE_C);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_EQ(APP_QueuedInput(), 2u); // the key's press and release
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.front().rfind("click at", 0), 0u);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "key 6"), 0);
    EndLoop();
    EXPECT_TRUE(Launches.Launches.empty()); // an ordinary quit starts nothing
}

TEST_F(MainLoopTest, AQuitFromTheSystemReleasesAsACloseDoes)
{
    ToMenu();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(GetGame()->BReleased);
    EXPECT_EQ(Log, (std::vector<std::string>{"deactivate menu"}));
}

TEST_F(MainLoopTest, ASilentRestartEndsTheLoopAndStartsTheProgramWithSilent)
{
    ToMenu();
    GetGame()->SilentRestart();
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(Launches.Launches.empty()); // the relaunch follows the loop's end
    EndLoop();
    ASSERT_EQ(Launches.Launches.size(), 1u);
    EXPECT_EQ(Launches.Launches[0],
              (std::vector<std::string>{PlatformUtils::GetSelfExecutable(), "-silent"}));
}

TEST_F(MainLoopTest, ADroppedFileThatIsNoModNamesOnlyItsBaseName)
{
    const std::string picture = Home / "some/long/folder/x.png";
    qvtest::WriteFile(picture, "\x89PNG\r\n\x1a\n");
    DropFile(picture);
    Frame();
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Title, "Importing mod failed");
    EXPECT_EQ(Boxes.Boxes[0].Text, "Importing qvmod x.png failed");
    EXPECT_NE(DebugLog().find("User Dropped file: " + picture), std::string::npos);
}

TEST_F(MainLoopTest, AShortFrameSleepsTheRestOfSixteenMilliseconds)
{
    ToMenu();
    static std::vector<uint32_t> sleeps;
    APP_Game::PSleep = [](uint32_t ms) { sleeps.push_back(ms); };
    const std::pair<double, std::vector<uint32_t>> cases[] = {{10, {6}}, {20, {}}, {0, {16}}};
    for (const auto& [drawMs, expected] : cases)
    {
        sleeps.clear();
        Menu.DrawMs = drawMs;
        Frame();
        EXPECT_EQ(sleeps, expected) << "a frame of " << drawMs << " ms";
    }
    Menu.DrawMs = 0;
}

class SilentStartTest : public MainLoopTest
{
protected:
    SilentStartTest() { Arguments = {"-silent"}; }
};

TEST_F(SilentStartTest, ActivatesTheMenuThenTheOptions)
{
    EXPECT_EQ(Log, (std::vector<std::string>{"activate menu", "deactivate menu", "activate options"}));
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_OPTIONS);
    EXPECT_EQ(GetGame()->PCurrentMode, &Options);
}
} // namespace

namespace
{
class PrefsStartTest : public qvtest::AppLoopTest
{
protected:
    PrefsStartTest() { BStartInSetUp = false; }
};

TEST_F(PrefsStartTest, ASmallWindowAfterAFailedStartOpensWindowedAndTheGuardGoes)
{
    qvtest::WriteFile(UserFolder() + "/prefs.ini",
                      "[prefs]\nwidth = 800\nheight = 600\ndisplay = 0\nwindowed = 0\n");
    qvtest::WriteFile(UserFolder() + "/firstruncrash.txt", "");
    ASSERT_EQ(StartApp(), 0);
    EXPECT_EQ(qvtest::ReadFile(UserFolder() + "/prefs.ini"),
              "[prefs]\nwidth = 1024\nheight = 768\ndisplay = 0\nwindowed = 1\n");
    EXPECT_FALSE(std::filesystem::exists(UserFolder() + "/firstruncrash.txt"));
    EXPECT_EQ(GetGame()->RenderTargetWidth, APP_Game::GetRenderTargetSize(Width()));
    EXPECT_EQ(GetGame()->RenderTargetHeight, APP_Game::GetRenderTargetSize(Height()));
    GEngine::ITexture* transition = GEngine::GetEngine()->GetTexture("rt_transition");
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->Width, static_cast<unsigned>(GetGame()->RenderTargetWidth));
    transition->Release(); // the reference the look-up added
    EXPECT_TRUE(Frame());
}
} // namespace
