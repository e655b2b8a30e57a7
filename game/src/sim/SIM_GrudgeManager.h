// Grudges: decaying effects left by fired ministers, scandals and broken promises.
#pragma once

/*
 * The manager keeps every grudge of the game in the order of creation and advances them
 * once per turn, after every neuron has been recalculated: each value is multiplied by its
 * decay, and a grudge whose value is then near zero (strictly between -0.01 and 0.01, but
 * not exactly 0) is deleted, unless a minister holds it (SIM_Grudge::BHeld).
 *
 * Users: the simulation (Initialise at a new game and a load, NextTurn each turn,
 * ClearGrudges at release), scripts and the saved-game reader (SCR_CreateGrudge), cynicism
 * and ministers. Threading: the worker during a job, the main thread otherwise (dilemma
 * options, firing a minister), never both at once; no lock.
 * Ownership: the manager deletes the grudges; a grudge enters and leaves the list only
 * through its own constructor and destructor.
 */

#include <list>
#include <string>

class SIM_Grudge;

constexpr float kGrudgeRemovalBound = 0.01f; // values nearer zero than this end the grudge

class SIM_GrudgeManager
{
public:
    void Initialise();
    void NextTurn();
    void ClearGrudges();
    void AddGrudge(SIM_Grudge* grudge);
    void RemoveGrudge(SIM_Grudge* grudge);
    // A grudge named `name` ("_hidden_" makes it hidden) acting on the neuron `target`; it
    // belongs to the manager.
    SIM_Grudge* SCR_CreateGrudge(std::string guiName, std::string name, std::string target, float value,
                                 float decay);

    std::list<SIM_Grudge*> Grudges; // in the order of creation
};

SIM_GrudgeManager* SIM_GetGrudgeManager();
