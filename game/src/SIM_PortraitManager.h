// Minister portraits: composes each minister's picture from its layers.
#pragma once

/*
 * The least the simulation core calls of SIM_PortraitManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_PortraitManager
{
public:
    void PreCacheMinisters();
};

SIM_PortraitManager* SIM_GetPortraitManager();
