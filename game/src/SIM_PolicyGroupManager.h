// The policy groups (departments): the sectors of the map and the cabinet posts.
#pragma once

/*
 * The least the simulation core calls of SIM_PolicyGroupManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_PolicyGroupManager
{
public:
    void Initialise();
    void Release();
};

SIM_PolicyGroupManager* SIM_GetPolicyGroupManager();
