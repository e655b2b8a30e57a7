// The game in play: starts a new game and each turn as a worker job; the screens are rebuilt after it.
#pragma once

/*
 * SIM_Gameplay is the turn driver. NewGame and NextTurn (main thread, from the mission
 * screen's play button and the game screen's next-turn button) switch to the loading
 * screen and start one job on the worker through SIM_ThreadManager; the job runs the
 * simulation and the managers in a fixed order and raises the loading screen's finished
 * flag last. The job's end callback then has the application's turn road rebuild the game
 * screen on the main thread (SIM_Notices) and the player's click on the loading screen goes
 * back to the game. A new game started while
 * another is still held releases that one first, as leaving through the main menu does.
 * It also keeps whether an election falls due this turn and the balance of the hidden
 * "_winning_" figure. The turn counter, the statistics recorded at the start of the game and
 * the steps around a load live below the records and the saved games, which read them
 * (SIM_GameState); the turn driver names them for the screens.
 *
 * It stands above the simulation, its records and its saved games (play/ in qv_play): a turn
 * checks the achievements, moves the compass, autosaves and autoloads.
 *
 * Threading: the Multithread* bodies, PreLoadGame, PostLoadGame, ProcessAutobalance and
 * PopulateInheritedValues run on the worker; the rest on the main thread. While a job runs
 * the main thread touches neither this object nor the simulation. Screen work that a
 * worker does (Release and PreLoadGame inside a load) takes the renderer lock.
 * Singleton through SIM_GetGameplay().
 */

#include "SIM_GameState.h"

#include <list>
#include <string>

class SIM_Gameplay
{
public:
    using InheritedValue = SIM_GameState::InheritedValue;

    SIM_Gameplay() = default;
    SIM_Gameplay(const SIM_Gameplay&) = delete;
    SIM_Gameplay& operator=(const SIM_Gameplay&) = delete;

    void NewGame();
    void NextTurn();

    static int NewGameThread(void*);
    static int NextTurnThread(void*);
    void MultithreadNewGame();
    void MultithreadNextTurn();

    static void StaticPrepareNewGameGUI();
    static void StaticPrepareNextTurnGUI();
    void PrepareNewGameGUI();
    void PrepareNextTurnGUI();
    static void NewGameFunc(unsigned long);
    static void NextTurnFunc(unsigned long);

    void ReleaseGUI();
    void RebuildGUI();
    void PreLoadGame();
    void PostLoadGame();
    void Release();
    void ProcessAutobalance();
    void PopulateInheritedValues();
    float GetInheritedValue(std::string name) const;
    void ChooseMusic();

    // The game state's statistics when the game started and turns played, by these names for
    // the screens and the turn.
    std::list<InheritedValue>& InheritedValues = SIM_GetGameState()->InheritedValues;
    int& CurrentTurn = SIM_GetGameState()->CurrentTurn;
    bool BElectionDue = false; // an election falls due in this turn

private:
    // Starts one job behind the loading screen unless one runs already. With releaseHeld, a
    // game still held (a new game started without leaving through the main menu) is released
    // once the game screen has gone, before the job frees the neurons its screen points to.
    void StartJob(int (*job)(void*), const char* name, void (*onEnd)(), void (*onContinue)(unsigned long),
                  bool releaseHeld = false);
};

SIM_Gameplay* SIM_GetGameplay();
