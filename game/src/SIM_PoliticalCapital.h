// Political capital: the points the player spends on policy changes.
#pragma once

/*
 * The least the simulation core calls of SIM_PoliticalCapital; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_PoliticalCapital
{
public:
    void Initialise();
    void NextTurn();
};

SIM_PoliticalCapital* SIM_GetPoliticalCapital();
