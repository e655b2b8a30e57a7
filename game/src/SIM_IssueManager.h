// This turn's notices for the next-turn report.
#pragma once

/*
 * The least the simulation core calls of SIM_IssueManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_IssueManager
{
public:
    void Initialise();
    void Release();
};

SIM_IssueManager* SIM_GetIssueManager();
