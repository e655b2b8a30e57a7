// The pool from which every neural effect of a game is taken.
#pragma once

/*
 * The network holds tens of thousands of effects (most of them linking voters to their
 * groups), so they come from one array allocated once. Hand-out is a counter until it runs
 * out; then the lowest freed slot is taken, as a scan from the front would find it. A full
 * pool refuses: CreateEffect returns null, so a mod's table of a million effect rows costs a
 * few milliseconds past the pool and not a search of it per row, and the data readers ask
 * IsFull before they look up the neurons a line names. Each data file that meets the full
 * pool is reported once in a run (the first in a box, naming the file and row being read,
 * later files in the error log), since every load of the game reads it again. Every caller
 * steps round a null effect quietly: the effect is left out of the network.
 * Clear() frees every slot at once when a game is released; DeleteEffect frees one effect
 * whose callers have already unlinked it from its neurons and the simulation.
 *
 * Singleton through SIM_GetNeuralFactory(); used on the worker during a job and on the main
 * thread otherwise, never both at once.
 */

#include <functional>
#include <queue>
#include <set>
#include <string>
#include <vector>

class SIM_NeuralEffect;

constexpr int kEffectPoolSize = 200000;

class SIM_NeuralFactory
{
public:
    SIM_NeuralFactory();
    virtual ~SIM_NeuralFactory();
    SIM_NeuralFactory(const SIM_NeuralFactory&) = delete;
    SIM_NeuralFactory& operator=(const SIM_NeuralFactory&) = delete;

    // A prepared effect, already in the simulation's list; null when every slot is in use.
    SIM_NeuralEffect* CreateEffect();
    // Every slot is in use: the next CreateEffect would refuse.
    bool IsFull() const { return NextFree >= kEffectPoolSize - 1 && FreeSlots.empty(); }
    // The report of an effect refused by the full pool (see above).
    void Refuse();
    void DeleteEffect(SIM_NeuralEffect* effect);
    void Clear();

    std::vector<bool> BInUse; // one flag per slot
    int NextFree = 0;         // next slot the counter hands out
    SIM_NeuralEffect* PPool = nullptr;
    std::set<std::string> RefusedFiles; // the data files reported as meeting the full pool in this run

private:
    SIM_NeuralEffect* HandOut(int slot);
    void ResetFreeSlots();

    // The slots free once the counter has stopped: those freed since the last Clear and the
    // last slot, which the counter never reaches. The lowest on top.
    std::priority_queue<int, std::vector<int>, std::greater<int>> FreeSlots;
};

SIM_NeuralFactory* SIM_GetNeuralFactory();
