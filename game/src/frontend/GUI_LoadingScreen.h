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
 * from the simulation's random table, so every job moves both sequences the same way
 * (SIM_Notices::DrawLoadingScreenRandoms, which the headless runner makes as well).
 * Singleton through GUI_GetLoadingScreen(), built on first use.
 *
 * Drawing: while the job runs, the city backdrop, two gears turning in opposite directions
 * and the loading messages typed out one character per frame at most (a new message each
 * second, the last eight shown); once ready, a black band with "Click to continue". Draw
 * hands over first and draws only once the drawing device runs, so the headless runner and
 * tests drive the hand-over through Draw without a window; the textures load at the first
 * drawn frame.
 */

#include "CTexturedSprite.h"
#include "GTimer.h"
#include "GUI_GameModeBase.h"

#include <atomic>
#include <string>
#include <vector>

class GUI_LoadingScreen : public GUI_GameModeBase
{
public:
    using Callback = void (*)(unsigned long);

    static constexpr float kGearStep = 0.64f;    // degrees per frame
    static constexpr int kVisibleMessages = 8;   // the oldest drop off the top
    static constexpr float kLineSpacing = 24.0f; // pixels between message lines
    static constexpr double kMessageMs = 1000.0; // a new message each second
    static constexpr double kCharacterMs = 30.0; // at least this long per typed character
    // The messages stand over the skyline's dark buildings: the panels' near-white (250, 251, 252)
    // on a plate of the night blue (20, 33, 58) at alpha 192. Packed with red in the low byte.
    static constexpr uint32_t kMessageColour = 0xFFFCFBFAu;
    static constexpr uint32_t kPlateColour = 0xC03A2114u;
    static constexpr int kPlateMargin = 12; // the plate's room round the lines

    GUI_LoadingScreen();
    virtual ~GUI_LoadingScreen() = default;

    void Initialise(Callback finish, Callback onContinue);
    void Draw() override;
    void CheckClick() override;
    // The total length of messages 0 to the message index (all of them past the last).
    int GetTotalText() const;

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
    CTexturedSprite Backdrop;
    CTexturedSprite BigGear;
    CTexturedSprite SmallGear;
    float GearX = 0.0f; // both gears turn about this point
    float GearY = 0.0f;
    bool BSpritesReady = false; // the sprites are placed and their textures asked for

private:
    // Collects a finished job; Draw runs it first every frame.
    void HandOver();
    // Places the sprites and loads their textures; the first drawn frame does it.
    void PrepareSprites();
    void Animate();
    void DrawGears();
    void DrawMessages();
};

GUI_LoadingScreen* GUI_GetLoadingScreen();
