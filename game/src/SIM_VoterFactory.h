// The fixed pool of individual voters.
#pragma once

/*
 * The least the simulation core calls of SIM_VoterFactory; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_VoterFactory
{
public:
    SIM_VoterFactory() = default;
    // Voters may outlive the simulation at exit: they are destroyed without unlinking.
    virtual ~SIM_VoterFactory();
    void Clear();
};

SIM_VoterFactory* SIM_GetVoterFactory();
