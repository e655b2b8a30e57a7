// The polls: the share of voters who would vote for the player now, and its history.
#pragma once

/*
 * The least the simulation core calls of SIM_PollsManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_PollsManager
{
public:
    void Initialise();
    void NextTurn();
    float VoteRate = 0.0f; // 0..1
};

SIM_PollsManager* SIM_GetPollsManager();
