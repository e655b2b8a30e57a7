// The polls: the share of voters who would vote for the player now, and its history.
#pragma once

/*
 * The vote rate is the share of the voter manager's voters who would vote for the player
 * today (SIM_Voter::WillVoteForPlayer). It is worked out at the end of a new game's set-up
 * (with an invented 20-quarter past around it) and after the voters' turn every turn.
 *
 * Users: the simulation (new game, turn), the saved game, the music mood, the poll screens
 * and the turn report. Threading: the worker during a job; screens read while no job runs.
 */

constexpr int kPollHistory = 20; // quarters of vote rates kept

class SIM_PollsManager
{
public:
    void Initialise();
    void CalculateVoteRate();
    void NextTurn();

    float History[kPollHistory] = {}; // newest first; saved as "history"
    float VoteRate = 0.0f;            // 0..1; saved as "potentialvoterate"
    float Peak = 0.0f;                // highest vote rate of this game; saved as "peakvoterate"
};

SIM_PollsManager* SIM_GetPollsManager();
