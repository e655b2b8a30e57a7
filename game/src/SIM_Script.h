// The script interpreter that events, dilemmas, attacks and missions run.
#pragma once

#include <string>

/*
 * The least the simulation core calls of SIM_Script; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_Script
{
public:
    void RunScript(std::string script);
};

SIM_Script* SIM_GetScript();
