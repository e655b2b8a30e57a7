// The world economy: the global cycle that lifts or drags the country's economy.
#pragma once

/*
 * The least the simulation core calls of SIM_GlobalEconomy; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_GlobalEconomy
{
public:
    void Initialise();
    void BackProjectHistory();
    void NextTurn();
};

SIM_GlobalEconomy* SIM_GetGlobalEconomy();
