// A test fixture that runs the whole program in the test process: the real start-up, a real SDL
// window with OpenGL under Xvfb, and the event loop one pass at a time on a fake clock.
#include "QVAppLoop.h"

#include "APP_MainLoop.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_BaseElement.h"
#include "GUI_LoadingScreen.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "GTimer.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "app_game.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace qvtest
{
namespace
{
// Runs the program's loop under test control: start-up gets a hand-moved clock and sleep hook,
// input goes into SDL's queue, and passes run until the count of drawn frames rises. Starting,
// looping and ending form one sequence, tracked by BStarted, BLoopEnded and BEnded, so a case may
// quit or end the loop early and TearDown still finishes just what is left. Pixels come back from
// the window under the renderer lock. The fake time belongs to the process and carries on from one
// case to the next.
constexpr int kMaxPassesPerFrame = 1000; // a frame that never comes is a failure, not a hang
constexpr int kMaxPassesToQuit = 1000;

// Microseconds of fake time.
uint64_t FakeMicros = 1000000;

uint32_t FakeTicks()
{
    // The division drops part milliseconds: 1,016,999 microseconds read as 1016 ticks.
    return static_cast<uint32_t>(FakeMicros / 1000);
}
uint64_t FakeCounter()
{
    return FakeMicros;
}
uint64_t FakeFrequency()
{
    // One count is one microsecond, so a counter difference of 16000 is 16 ms and agrees with
    // FakeTicks.
    return 1000000;
}
const GTimerClock kFakeClock{FakeTicks, FakeCounter, FakeFrequency};

Uint32 WindowID()
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    return window ? SDL_GetWindowID(window) : 0;
}

AppLoopTest* Running = nullptr; // the case whose start-up is filling the mode table

// The start-up callback takes no argument, so Running carries the fixture to it and the virtual
// call reaches the case's own override.
void RegisterRunningScreens()
{
    if (Running) Running->RegisterScreens();
}

void FakeSleep(uint32_t ms)
{
    // Widened before multiplying, since a 32-bit product would overflow above 4,294,967 ms.
    FakeMicros += static_cast<uint64_t>(ms) * 1000;
}
} // namespace

void AppLoopTest::SetUp()
{
    char* previous = getcwd(nullptr, 0);
    // getcwd with a null buffer allocates the string, hence the free below once it is copied.
    PreviousFolder = previous ? previous : ".";
    free(previous);
    setenv("XDG_DATA_HOME", Home.Path().c_str(), 1);
    setenv("QV_RESOURCE_DIR", QV_BINARY_DIR "/res", 1);
    // The clock and the sleep hook go in before the early return, so a case that calls StartApp
    // itself has them too.
    GTimer::SetClock(&kFakeClock);
    APP_Game::PSleep = &FakeSleep;
    if (!BStartInSetUp) return;
    ASSERT_EQ(StartApp(), 0) << "start-up failed; boxes shown: " << Boxes.Boxes.size();
}

int AppLoopTest::StartApp()
{
    std::vector<const char*> argv{"quorvane3"};
    for (const std::string& argument : Arguments)
        argv.push_back(argument.c_str());
    // Set before start-up runs, so that EndLoop still calls APP_EndLoop after a failed start.
    BStarted = true;
    Running = this;
    StartStatus = APP_StartUp(static_cast<int>(argv.size()), argv.data(), &RegisterRunningScreens);
    Running = nullptr;
    if (StartStatus == 0 && BTutorialSeen)
        for (GUI_TutorialEvent* event : GUI_GetTutorial()->Events)
            GUI_GetTutorial()->Seen.push_back(event);
    return StartStatus;
}

void AppLoopTest::RegisterScreens()
{
    APP_RegisterScreens();
}

void AppLoopTest::EndLoop()
{
    // A case may call this itself; the call from TearDown then does nothing.
    if (!BStarted || BEnded) return;
    // After a failed start-up no pass is run and control goes straight to APP_EndLoop.
    if (StartStatus == 0 && !BLoopEnded)
    {
        if (!GetGame()->BReleased) GetGame()->ReleaseResources();
        for (int i = 0; i < kMaxPassesToQuit && !BLoopEnded; ++i)
            BLoopEnded = !APP_LoopPass();
        EXPECT_TRUE(BLoopEnded) << "the loop did not reach its quit event";
    }
    APP_EndLoop();
    BEnded = true;
}

void AppLoopTest::TearDown()
{
    // The loop ends while the fake clock, the sleep hook and the environment are still in place,
    // because its last passes use them.
    EndLoop();
    APP_Game::PSleep = nullptr;
    GTimer::SetClock(nullptr);
    unsetenv("QV_RESOURCE_DIR");
    unsetenv("XDG_DATA_HOME");
    (void)!chdir(PreviousFolder.c_str());
}

bool AppLoopTest::Pass()
{
    // Once the quit event has been polled, further calls leave the loop alone and keep returning
    // false.
    if (BLoopEnded) return false;
    BLoopEnded = !APP_LoopPass();
    return !BLoopEnded;
}

bool AppLoopTest::Frame()
{
    // A pass need not draw, so progress is judged by the counter: from 7, passes repeat until it
    // exceeds 7.
    const long before = GetGame()->FramesDrawn;
    for (int i = 0; i < kMaxPassesPerFrame; ++i)
    {
        if (!Pass()) return false;
        if (GetGame()->FramesDrawn > before) return true;
    }
    ADD_FAILURE() << "no frame drawn in " << kMaxPassesPerFrame << " passes";
    return false;
}

void AppLoopTest::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        if (!Frame()) return;
}

bool AppLoopTest::RunUntilQuit()
{
    // The work is done by Pass in the condition. A loop that had already ended runs no pass and
    // returns true.
    for (int i = 0; i < kMaxPassesToQuit && Pass(); ++i)
    {
    }
    return BLoopEnded;
}

double AppLoopTest::Now()
{
    return static_cast<double>(FakeMicros) / 1000.0;
}

void AppLoopTest::Advance(double ms)
{
    // Rounded to the nearest microsecond: 16.6667 ms adds 16667, where a plain cast would add
    // 16666.
    FakeMicros += static_cast<uint64_t>(std::llround(ms * 1000.0));
}

void AppLoopTest::Push(SDL_Event& event)
{
    event.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so just 1 passes.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void AppLoopTest::MoveMouse(int x, int y)
{
    SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), x, y);
    // Pumping brings the warp's own motion event into the queue; without it the flush below could
    // miss that event.
    SDL_PumpEvents();
    // The motion the warp caused is replaced by one of ours, so the queue holds only what
    // the case pushed, in its order.
    SDL_FlushEvent(SDL_MOUSEMOTION);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowID();
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
}

void AppLoopTest::ButtonDown(int button)
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = WindowID();
    event.button.button = static_cast<Uint8>(button);
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    Push(event);
}

void AppLoopTest::ButtonUp(int button)
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowID();
    event.button.button = static_cast<Uint8>(button);
    event.button.state = SDL_RELEASED;
    event.button.clicks = 1;
    Push(event);
}

void AppLoopTest::Click(int x, int y, int button)
{
    // The press and release are queued together after the frame and wait there: the caller must
    // run a frame for them to take effect.
    MoveMouse(x, y);
    Frame();
    ButtonDown(button);
    ButtonUp(button);
}

void AppLoopTest::KeyDown(SDL_Scancode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowID();
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = key;
    // The key code follows the current keyboard layout. The modifier field stays zero, so the
    // event itself reports no Shift or Ctrl.
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(event);
}

void AppLoopTest::KeyUp(SDL_Scancode key)
{
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.windowID = WindowID();
    event.key.state = SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(event);
}

void AppLoopTest::Key(SDL_Scancode key)
{
    KeyDown(key);
    KeyUp(key);
}

void AppLoopTest::Text(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowID();
    // SDL's text field holds 32 bytes, so at most 31 are copied and the zeroed event supplies the
    // terminator. Longer text is cut.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    Push(event);
}

void AppLoopTest::Wheel(int steps)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowID();
    // One event carries the whole count, positive for scrolling away from the user.
    event.wheel.y = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(event);
}

void AppLoopTest::PushWindowEvent(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowID();
    event.window.event = static_cast<Uint8>(id);
    Push(event);
}

void AppLoopTest::DropFile(const std::string& path)
{
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path.c_str()); // the loop frees it, as SDL's own
    event.drop.windowID = WindowID();
    Push(event);
}

int AppLoopTest::Width() const
{
    return GEngine::GetEngine()->CurrentMode.Width;
}

int AppLoopTest::Height() const
{
    return GEngine::GetEngine()->CurrentMode.Height;
}

std::vector<uint32_t> AppLoopTest::ReadFrontBuffer()
{
    const int w = Width(), h = Height();
    std::vector<uint32_t> bottomUp(static_cast<size_t>(w) * h), rows(bottomUp.size());
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK); // llvmpipe keeps the presented frame in the back buffer
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glReadBuffer(GL_BACK);
    engine->UnlockRenderer();
    // OpenGL returns the bottom row first, so rows are swapped end for end: at height 768, row 0
    // is taken from row 767.
    for (int y = 0; y < h; ++y)
        std::memcpy(rows.data() + static_cast<size_t>(y) * w,
                    bottomUp.data() + static_cast<size_t>(h - 1 - y) * w,
                    static_cast<size_t>(w) * sizeof(uint32_t));
    for (uint32_t& p : rows)
        p |= 0xFF000000u; // the window has no alpha of its own
    return rows;
}

void AppLoopTest::AddTexture(const std::string& name, int w, int h, const std::vector<uint32_t>& rgba)
{
    const std::string path = Textures / name;
    const std::string extension = std::filesystem::path(name).extension().string();
    bool written = false;
    if (extension == ".jpg")
    {
        std::vector<uint8_t> rgb;
        // JPEG has no alpha, so the top byte is dropped: 0xFF102030 becomes 0x30, 0x20, 0x10 in
        // red, green, blue order.
        for (uint32_t p : rgba)
            for (int shift : {0, 8, 16})
                rgb.push_back(static_cast<uint8_t>(p >> shift));
        written = stbi_write_jpg(path.c_str(), w, h, 3, rgb.data(), 95) != 0;
    }
    else if (extension == ".dds")
    {
        // Uncompressed 32-bit BGRA: the 128-byte header, then the texels.
        uint32_t header[32] = {};
        header[0] = 0x20534444;               // "DDS "
        header[1] = 124;                      // header size
        header[2] = 0x1 | 0x2 | 0x4 | 0x1000; // caps, height, width, pixel format
        header[3] = static_cast<uint32_t>(h);
        header[4] = static_cast<uint32_t>(w);
        // Bytes in a row: a width of 64 gives 256.
        header[5] = static_cast<uint32_t>(w) * 4;
        header[19] = 32;         // pixel-format size
        header[20] = 0x40 | 0x1; // RGB with alpha
        header[22] = 32;
        header[23] = 0xff0000;
        header[24] = 0xff00;
        header[25] = 0xff;
        header[26] = 0xff000000u;
        header[27] = 0x1000; // a texture
        std::string bytes(reinterpret_cast<const char*>(header), sizeof(header));
        for (uint32_t p : rgba)
        {
            // Swaps red and blue to match the masks in the header: 0xFF112233 is written as 0x11,
            // 0x22, 0x33, 0xFF.
            const uint8_t bgra[4] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                     static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
            bytes.append(reinterpret_cast<const char*>(bgra), 4);
        }
        written = WriteFile(path, bytes);
    }
    else
        written = stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
    // Checked before the lock is taken, because a failed assertion returns at once and would leave
    // the renderer locked.
    ASSERT_TRUE(written) << path;
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    engine->CreateTexture(name, Textures.Path());
    engine->UnlockRenderer();
}

std::string AppLoopTest::Screenshot(const std::string& name)
{
    std::vector<uint32_t> pixels = ReadFrontBuffer();
    const std::string folder = std::string(QV_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(folder);
    // The size in the name: the same case runs on screens of two sizes at once.
    const std::string path =
        folder + "/" + name + "_" + std::to_string(Width()) + "x" + std::to_string(Height()) + ".png";
    // A failed write is reported but does not stop the case, and the path is returned all the
    // same.
    EXPECT_NE(stbi_write_png(path.c_str(), Width(), Height(), 4, pixels.data(), Width() * 4), 0) << path;
    return path;
}

std::array<uint8_t, 4> AppLoopTest::Pixel(int x, int y)
{
    std::array<uint8_t, 4> pixel{};
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Callers count y from the top and OpenGL from the bottom: y = 0 at height 768 reads row 767.
    // Alpha is returned as read, not forced to opaque.
    glReadPixels(x, Height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glReadBuffer(GL_BACK);
    engine->UnlockRenderer();
    return pixel;
}

std::string AppLoopTest::DebugLog() const
{
    // Lines still buffered in the open log would otherwise be absent from the file read next.
    if (GetDebug()->PDebugFile) fflush(GetDebug()->PDebugFile);
    return ReadFile(UserFolder() + "/debug/debug.txt");
}
void AppLoopTest::ClickPastLoadingScreen()
{
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    FramesUntil([&] { return loading->BReady.load(); });
    // The wait can also stop because time ran out or the loop ended, so the flag is tested again.
    ASSERT_TRUE(loading->BReady.load()) << "the job behind the loading screen never ended";
    Click(Width() / 2, Height() / 2);
    // Gives up quietly after 200 frames; ContinueToTheMap checks the mode it arrives in.
    for (int i = 0; i < 200 && GetGame()->GameMode == APP_Game::GAMEMODE_LOADINGSCREEN; ++i)
        Frame();
}

bool AppLoopTest::FramesUntil(const std::function<bool()>& done, int seconds)
{
    // Wall time, since the fake clock jumps ahead with each paced frame whatever the worker has
    // managed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline) return false;
        SDL_Delay(1);
        // If the loop has ended, the condition gets one last look.
        if (!Frame()) return done();
    }
    return true;
}

void AppLoopTest::StartFirstMission()
{
    SIM_MissionManager* missions = SIM_GetMissions();
    // The mission list may survive from an earlier case in the same process, so it is loaded just
    // when empty.
    if (missions->Missions.empty()) missions->LoadMissions();
    ASSERT_FALSE(missions->Missions.empty());
    // Seeded before the mission is set and the game created, so both start from the same random
    // sequence.
    std::srand(1);
    SIM_MissionSetup::SetMission(missions->Missions[0]);
    SIM_GetGameplay()->NewGame();
}

void AppLoopTest::ContinueToTheMap()
{
    ClickPastLoadingScreen();
    // A failed assertion in the helper returns from the helper alone, so it has to be tested here.
    if (HasFatalFailure()) return;
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    Frames(3);
}

void AppLoopTest::ClickOn(const GUI_BaseElement* element, int frames)
{
    ASSERT_NE(element, nullptr);
    Click((element->Rect.left + element->Rect.right) / 2, (element->Rect.top + element->Rect.bottom) / 2);
    Frames(frames);
}

void AppLoopTest::WaitForTransition()
{
    // Running out of frames is not reported; a case that depends on the end must check BRunning.
    for (int i = 0; i < 200 && GUI_GetTransition()->BRunning; ++i)
        Frame();
}
} // namespace qvtest
