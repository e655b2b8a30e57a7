// The game held in memory: its turn counter, the statistics it started with, and the steps that
// release it and rebuild it around a load.
#pragma once

/*
 * The turn driver (SIM_Gameplay, play/) keeps the game going; what the simulation, its records
 * and its saved games read of it lives here, below them: the turn counter the model dates its
 * records by (attacks, the changelog, cynicism, events, ministers, the year), the statistics
 * recorded when the game started (saved with the game, shown by the polls' changes), and the
 * steps a load takes around its sections (Release, PreLoadGame, PostLoadGame, RebuildGUI).
 * SIM_Gameplay names the same fields and steps for the screens.
 *
 * Threading: as the turn driver's: the counter and the inherited values are written on the
 * worker during a job (a new game, a turn, a load) and read on the main thread between jobs.
 * The load's steps run on the worker inside the load job; screen work goes through the
 * notices, which take the renderer lock there. Singleton through SIM_GetGameState().
 */

#include <list>
#include <string>

class SIM_GameState
{
public:
    struct InheritedValue
    {
        std::string name;
        float value = 0.0f;
    };

    // The game screen's parts go before a load replaces the game, and come back after it.
    void ReleaseGUI();
    void RebuildGUI();
    // Before a load reads its sections: the screen's parts go, the simulation readies itself and
    // the achievements' catalogue is read (once).
    void PreLoadGame();
    // After the sections: what the simulation and its managers derive from what was read.
    void PostLoadGame();
    // The game goes: its screen first (an icon's destructor clears its neuron's icon pointer, so
    // the neurons must still exist), then the simulation and the reports.
    void Release();
    // Keeps each active statistic of a policy group as it stands (a new game's start).
    void PopulateInheritedValues();
    // The statistic as the game started, 0 for one not kept.
    float GetInheritedValue(std::string name) const;

    std::list<InheritedValue> InheritedValues; // statistics when the game started
    int CurrentTurn = 0;                       // turns played
};

SIM_GameState* SIM_GetGameState();
