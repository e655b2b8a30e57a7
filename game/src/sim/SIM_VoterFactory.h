// The fixed pool of individual voters.
#pragma once

/*
 * All 2000 voters of every game are made once, in one array, the first time the pool is
 * used, and reused for every game: CreateVoter hands slots out in order, Clear (the
 * simulation's release) makes every slot free again. There is no way to give one slot back.
 *
 * Users: the voter manager at a new game and the saved-game reader at a load; the
 * simulation's release calls Clear. Threading: the worker during a job, or the main thread
 * when a game is left; never both.
 * Ownership: the factory owns every voter; managers, groups, parties and organisations hold
 * plain pointers. At exit the pool goes while SIM_Neuron::BIgnoreAll is set, so nothing
 * it destroys unlinks from effects that may already be gone.
 */

constexpr int kVoterPoolSize = 2000; // voters of every game

class SIM_Voter;

class SIM_VoterFactory
{
public:
    SIM_VoterFactory();
    // Voters may outlive the simulation at exit: they are destroyed without unlinking.
    virtual ~SIM_VoterFactory();
    SIM_VoterFactory(const SIM_VoterFactory&) = delete;
    SIM_VoterFactory& operator=(const SIM_VoterFactory&) = delete;

    // The next free voter, prepared for a game; null and an error once all are handed out.
    SIM_Voter* CreateVoter();
    // Every slot, used or not, is cleaned and free again.
    void Clear();

    bool BInUse[kVoterPoolSize] = {};
    int NextFree = 0; // next slot to hand out, 0..kVoterPoolSize
    SIM_Voter* PPool = nullptr;
};

SIM_VoterFactory* SIM_GetVoterFactory();
