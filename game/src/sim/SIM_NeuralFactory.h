// The pool from which every neural effect of a game is taken.
#pragma once

/*
 * The network holds tens of thousands of effects (most of them linking voters to their
 * groups), so they come from one array allocated once. Hand-out is a counter until it runs
 * out; then freed slots are searched, and past that effects are made on the heap.
 * Clear() frees every slot at once when a game is released; DeleteEffect frees one effect
 * whose callers have already unlinked it from its neurons and the simulation.
 *
 * Singleton through SIM_GetNeuralFactory(); used on the worker during a job and on the main
 * thread otherwise, never both at once.
 */

#include <memory>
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

    SIM_NeuralEffect* CreateEffect();
    void DeleteEffect(SIM_NeuralEffect* effect);
    void Clear();

    std::vector<bool> BInUse; // one flag per slot
    int NextFree = 0;         // next slot the counter hands out
    SIM_NeuralEffect* PPool = nullptr;

private:
    std::vector<SIM_NeuralEffect*> HeapEffects; // made past the pool, freed by Clear
};

SIM_NeuralFactory* SIM_GetNeuralFactory();
