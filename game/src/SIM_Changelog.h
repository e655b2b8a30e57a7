// The history of the player's and the world's changes, oldest first.
#pragma once

/*
 * The least the simulation core calls of SIM_Changelog; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_Changelog
{
public:
    virtual ~SIM_Changelog() = default;
    void Clear();
};

SIM_Changelog* SIM_GetChangelog();
