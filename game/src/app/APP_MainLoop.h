// The program's one loop: SDL events, the queue of input between frames, and one frame per idle pass.
#pragma once

/*
 * The executable's main (app_sdlmain.cpp) is APP_StartUp, then APP_LoopPass until it returns
 * false, then APP_EndLoop. Tests run the same functions one pass at a time.
 *
 * A pass polls one SDL event. Keyboard, text and mouse events are copied into a first-in
 * first-out queue; window events and dropped files are handled at once (HandleSDLEvent);
 * the quit event ends the loop. A pass that finds SDL's queue empty hands the queued input to
 * the input manager under the renderer lock, in arrival order, while the program is active
 * (an event that makes it inactive stops the batch; the rest wait), then draws one frame
 * (APP_Game::GameProc) and shows the frame's cursor. While inactive (no focus, or after
 * shut-down) a pass sleeps 100 ms and input waits.
 *
 * Main thread only.
 */

#include "app_game.h" // the flags the loop reads and sets: BActive, BSilentRestart, BDispatchingInput

#include <SDL.h>

#include <cstddef>

// Names the screen of every game mode in the application's mode table: the built screens,
// and a placeholder on the shared backdrop for those still to come.
void APP_RegisterScreens();
// Everything before the loop: user folder, crash handler, SDL's video, the command line, the
// mode table (registerScreens; tests add screens of their own) and the application's
// start-up. Returns 0 when the loop may run, else the process's exit status (1, after a
// one-line reason on stderr).
int APP_StartUp(int argc, const char** argv, void (*registerScreens)() = &APP_RegisterScreens);
// One pass of the loop; false once the quit event has been polled.
bool APP_LoopPass();
// After the loop: the relaunch when one was asked for, then SDL's shut-down.
void APP_EndLoop();
// Handles one event at once (window events, dropped files) or from the input batch.
void HandleSDLEvent(SDL_Event const& event);
// Starts a new instance of this program with "-silent", without waiting for it.
void RestartGame();
// Input events waiting for the next batch.
std::size_t APP_QueuedInput();
