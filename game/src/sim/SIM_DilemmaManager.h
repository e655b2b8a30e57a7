// The dilemmas the player may be asked to decide.
#pragma once

/*
 * One dilemma per file of "data/simulation/dilemmas" and of the same folder in every enabled
 * mod (each folder's files in file-name order, which decides ties). Each turn, after the
 * network has been recalculated, at most one dilemma is raised: the viable one of the
 * highest value, if above 0.5, the earlier on a tie; none while the option
 * "OPTIONS_DILEMMAS" is off or when an event fired this turn (such turns do not count down
 * the block either). A raised dilemma stays pending until an option is implemented.
 *
 * Users: the simulation (Initialise, ResolveConnections, NextTurn, Release), the saved-game
 * reader (Initialise, ResolveConnections, GetDilemma), the notices and the dilemma window.
 * Threading: NextTurn on the worker during a job; options are implemented on the main thread.
 * Ownership: the manager owns its dilemmas.
 */

#include "SIM_RecordNames.h"

#include <list>
#include <string>
#include <vector>

class SIM_Dilemma;

constexpr float kDilemmaRaiseThreshold = 0.5f; // the value a dilemma must exceed

class SIM_DilemmaManager
{
public:
    void Initialise();
    // Reads one dilemma from each file, in order, but one whose name no saved game could find
    // it by (none, a comma in it, or a dilemma's before it): that file is reported and left
    // out. Reports "!All.empty()" when none exists.
    void LoadDilemmas(const std::vector<std::string>& files);
    void ResolveConnections();
    void Release();
    // The first dilemma of exactly that name, or null.
    SIM_Dilemma* GetDilemma(std::string name);
    void NextTurn();

    std::list<SIM_Dilemma*> Dilemmas; // in the order read; owned
    SIM_RecordNames Names;            // of the dilemmas read since the last Release
};

SIM_DilemmaManager* SIM_GetDilemmaManager();
