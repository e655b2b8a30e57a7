// A test fixture that runs the whole program in the test process: the real start-up, a real SDL
// window with OpenGL under Xvfb, and the event loop one pass at a time on a fake clock.
#pragma once

/*
 * Every screen test derives from qvtest::AppLoopTest. SetUp:
 *   - points XDG_DATA_HOME at a fresh temporary folder (the user folder is UserFolder(),
 *     "<tmp>/quorvane3", with its logs, prefs.ini, savegames ...) and QV_RESOURCE_DIR at the
 *     build's resource folder (QV_BINARY_DIR "/res": data/ and the baked fonts);
 *   - installs a fake clock for every GTimer (Now(), Advance(ms)); the loop's frame pacing
 *     advances it instead of sleeping, so each frame takes 16 ms of fake time;
 *   - records message boxes (Boxes, answered with the first button) and launches (Launches)
 *     instead of showing or starting anything;
 *   - registers the program's screens and starts it with Arguments, as main does
 *     (StartStatus holds APP_StartUp's result; the case fails when it is not 0).
 * MakeTexture gives a screen's texture a picture of the case's own, whatever the art in the
 * resource folder holds, so pixel checks do not depend on the art.
 *
 * A case that must prepare files first (prefs.ini, a crash guard, textures of its own in
 * UserFolder(), which the texture search covers) sets BStartInSetUp = false in its
 * constructor and calls StartApp() itself.
 *
 * Driving the loop: Pass() runs one pass (one SDL poll); Frame() runs passes until one frame
 * has been drawn; Frames(n) n of them. Input is pushed with SDL_PushEvent, so it goes through
 * the loop's queue and reaches the screen in the next frame's input batch, in order.
 * Pushed events do not move SDL's mouse: MoveMouse(x, y) warps the real pointer, lets SDL see
 * it and then pushes the motion event; Click(x, y) moves, draws a frame (a press is tested at
 * the position read by the frame before) and pushes press and release. Tests that move the
 * pointer live in a folder named "serial": each runs under an X server of its own.
 *
 * Where the cases go: a folder named "serial" with a tests.cmake of two lines (see
 * tests/game/app/serial/tests.cmake) runs each case under an X server of its own
 * (tests/support/own-xvfb.sh), in parallel with everything else, label "serial", once on a
 * 1024 x 768 screen and once on 1366 x 768 (cases named "1366.<case>"). Use it for
 * every case of this fixture: the window's focus belongs to the X server, and a window of a
 * case running beside it on a shared server could take it.
 *
 * Screenshot(name) saves the window as it was last presented to
 * "<build>/screens/<name>_<width>x<height>.png"
 * and returns its path; Pixel(x, y) reads one pixel of it (both read the back buffer after
 * the swap, which Mesa's software driver under Xvfb keeps as presented).
 *
 * A case may put screens of its own into the mode table by overriding RegisterScreens (call
 * the base first); they are in place before start-up's first switch.
 *
 * TearDown shuts the program down the way a window close does (unless the case did), runs
 * the loop to its quit event, ends it (SDL_Quit) and restores the environment. Run under
 * ASan with detect_leaks=0 (Mesa leaks at exit); a case that must end without a leak of ours
 * is run once more with leak checks by qv_own_display_leak_check (OwnDisplay.cmake).
 * ctest runs each case as a process of its own, and each program once more whole
 * ("<program>.whole"): every case in one process, one start-up and shut-down after another.
 * Singletons live on between them; the program's start-up after a complete shut-down
 * begins afresh (APP_Game::InitApp, APP_StartUp), so a case must not rely on a fresh
 * process, nor leave behind what the program's shut-down would not release.
 */

#include "QVPlatformHooks.h"
#include "QVTestSupport.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GUI_BaseElement;

namespace qvtest
{
class AppLoopTest : public ::testing::Test
{
public:
    // Fills the mode table during start-up: the program's screens; a case may add its own
    // after calling this (a screen for a mode number replaces the program's).
    virtual void RegisterScreens();
    // The fake clock, in milliseconds; screens of a case may move it while they draw.
    static double Now();
    static void Advance(double ms);

protected:
    void SetUp() override;
    void TearDown() override;

    // The program's start-up with Arguments; 0 when the loop may run.
    int StartApp();
    // Runs the loop to its quit event and ends it as main does (the relaunch, SDL_Quit).
    void EndLoop();
    // One pass of the loop; false once it has polled the quit event.
    bool Pass();
    // Passes until one more frame has been drawn (or the loop has ended); false if it ended.
    bool Frame();
    void Frames(int count);
    // Passes until the loop polls its quit event; false if it has not after many passes.
    bool RunUntilQuit();
    // Waits (in real time: the worker runs) for the job behind the loading screen, clicks the
    // screen and runs frames until the loading screen has handed over. Fails the case when
    // the job never ends.
    void ClickPastLoadingScreen();
    // Runs frames, a millisecond apart, until `done` holds or `seconds` of wall time pass; true
    // when it held. Jobs on the worker go at the pace a loaded machine gives them, so waits on
    // them are bounded by time, not by a count of frames.
    bool FramesUntil(const std::function<bool()>& done, int seconds = 120);
    // The steps by which a case reaches the map. StartFirstMission sets the data's first
    // mission (reading the missions when none are) and starts a new game of it: the loading
    // screen comes up. The party names a new game draws come from one fixed seed, so two games
    // of a case are alike. ContinueToTheMap passes the loading screen onto the game screen and
    // draws three frames there.
    void StartFirstMission();
    void ContinueToTheMap();
    // Clicks the element's centre, then draws `frames` frames.
    void ClickOn(const GUI_BaseElement* element, int frames = 1);
    // Frames until the screen transition has run out (200 at the most).
    void WaitForTransition();

    // Input through the loop's queue.
    void MoveMouse(int x, int y);
    void ButtonDown(int button = SDL_BUTTON_LEFT);
    void ButtonUp(int button = SDL_BUTTON_LEFT);
    void Click(int x, int y, int button = SDL_BUTTON_LEFT);
    void KeyDown(SDL_Scancode key);
    void KeyUp(SDL_Scancode key);
    void Key(SDL_Scancode key); // press and release
    void Text(const char* text);
    void Wheel(int steps);
    // A window event straight into SDL's queue (focus gained or lost, close).
    void PushWindowEvent(SDL_WindowEventID id);
    void DropFile(const std::string& path);

    // The window's size as the device has it (Xvfb may make it the screen's).
    int Width() const;
    int Height() const;
    // A texture of the case's own under that name (the file type follows the extension:
    // ".jpg", ".dds" or PNG), w x h texels from texel(x, y) (packed, red in the low byte),
    // put into the device's registry at once so it wins over any file of that name in the
    // resource folder. Screens load their textures at their first drawn frame.
    template <typename F> void MakeTexture(const std::string& name, int w, int h, F texel)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = texel(x, y);
        AddTexture(name, w, h, pixels);
    }
    std::string Screenshot(const std::string& name);
    std::array<uint8_t, 4> Pixel(int x, int y);

    std::string UserFolder() const { return Home / "quorvane3"; }
    std::string DebugLog() const;

    std::vector<std::string> Arguments; // after the program's name, e.g. {"-silent"}
    bool BStartInSetUp = true;
    // Every tutorial message counts as seen once started, so no advisor's window lies over a
    // case's screens; the tutorial's own cases clear it.
    bool BTutorialSeen = true;
    int StartStatus = -1;
    bool BLoopEnded = false;
    TempDir Home;     // XDG_DATA_HOME
    TempDir Textures; // the files of MakeTexture
    BoxRecorder Boxes{0};
    LaunchRecorder Launches;

private:
    void AddTexture(const std::string& name, int w, int h, const std::vector<uint32_t>& rgba);
    void Push(SDL_Event& event);
    std::vector<uint32_t> ReadFrontBuffer();
    std::string PreviousFolder;
    bool BStarted = false;
    bool BEnded = false;
};
} // namespace qvtest
