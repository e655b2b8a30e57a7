// Protest and extremist groups: their strength, threat and attacks.
#pragma once

/*
 * The least the simulation core calls of SIM_PressureGroupManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_PressureGroupManager
{
public:
    virtual ~SIM_PressureGroupManager() = default;
    void Open();
    void Close();
    void NextTurn();
};

SIM_PressureGroupManager* SIM_GetPressureGroups();
