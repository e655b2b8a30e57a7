// The end-of-turn report: summaries of what changed in the turn.
#pragma once

/*
 * The least the simulation core calls of SIM_ReportManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_ReportManager
{
public:
    void Initialise();
    void Release();
    void GenerateReport();
};

SIM_ReportManager* SIM_GetReports();
