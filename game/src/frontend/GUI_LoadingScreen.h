// The loading screen (game mode 7): shown while a worker job runs, and the job's hand-over to the main
// thread.
#pragma once

/*
 * While "New Game", "Next Turn", "Load Game" or "Save Game" runs on the worker, the main
 * thread shows only this screen. The hand-over:
 *   1. the job's starter (main thread) calls Initialise with the job's finish and continue
 *      callbacks, clears BFinished and starts the worker;
 *   2. the worker clears BReady first and sets BFinished as its very last act;
 *   3. Draw (main thread) sees BFinished, clears it, collects the job
 *      (SIM_ThreadManager::EndThread runs the job's end callback), calls the finish
 *      callback and sets BReady;
 *   4. a click while BReady calls the continue callback.
 * The two flags are the only data both threads touch during a job: BFinished is set with
 * release and read with acquire ordering, so the job's results are visible to step 3.
 *
 * Initialise also shuffles the loading messages with rand() and draws the gears' angles
 * from the simulation's random table, so every job moves both sequences the same way.
 * Singleton through GUI_GetLoadingScreen(), built on first use.
 */

#include "GTimer.h"

#include <atomic>
#include <string>
#include <vector>

class GUI_LoadingScreen
{
public:
    using Callback = void (*)(unsigned long);

    GUI_LoadingScreen();

    void Initialise(Callback finish, Callback onContinue);
    void Draw();
    void CheckClick();

    std::atomic<bool> BFinished{false}; // the job is done; set by the worker last
    std::atomic<bool> BReady{false};    // the job is collected; a click goes on
    Callback PFinishFunc = nullptr;
    Callback PContinueFunc = nullptr;
    float SmallGearAngle = 0.0f; // degrees
    float BigGearAngle = 0.0f;
    GTimer MessageTimer; // since the last new message
    int MessageIndex = 0;
    std::vector<std::string> Messages;
    int CharactersShown = 0;
    int CharactersToShow = 0;
    GTimer TypingTimer; // since the last character

private:
    // Collects a finished job; Draw runs it first every frame.
    void HandOver();
};

GUI_LoadingScreen* GUI_GetLoadingScreen();
