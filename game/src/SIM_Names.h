// The name lists of the running mission, from which ministers and voters take their names.
#pragma once

/*
 * The least the simulation core calls of SIM_Names; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_Names
{
public:
    void Initialise();
};

SIM_Names* SIM_GetNames();
