// A simulated quantity: a named value recalculated each turn from the effects that point into it.
#pragma once

/*
 * Every policy, statistic, situation, voter group, voter, minister, event, dilemma, grudge
 * and global figure is a SIM_Neuron or derives from it. A neuron's value is the sum (or,
 * in product mode, the product) of its input effects plus its base, forced to 0 while a
 * prerequisite is inactive and clamped to [Min, Max]; calculating it pushes the new value
 * into its output effects at once.
 *
 * Every neuron constructed registers in SIM_Neuron::All, the list that equations and data
 * cells search by name (the oldest neuron of a name wins). Owners (the managers) create and
 * delete their neurons; the effects belong to the effect pool. Destroying a neuron during
 * play unlinks and frees every effect into and out of it. While SIM_Neuron::BIgnoreAll is
 * set (the release of a whole game, and the destructors of neuron pools at exit) a
 * destructor touches no effect and no list.
 *
 * Threading: neurons are calculated on the worker during a job and read by the screens
 * only while no job runs; nothing here is locked.
 */

#include "GDataLocation.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

class SIM_NeuralEffect;
class GUI_IconBase;

// Neuron type codes: they fix the order of recalculation and are stored in saved games.
enum SIM_NeuronType
{
    NEURON_PLAIN = 0,
    NEURON_POLICY_INPUT = 1,
    NEURON_POLICY_COSTINCOME = 2,
    NEURON_VOTER = 3,
    NEURON_SITUATION = 4,
    NEURON_SIMVALUE = 5,
    NEURON_DILEMMA = 6,
    NEURON_VOTERTYPE = 7,
    NEURON_RANDOM = 8,
    NEURON_GRUDGE = 9,
    NEURON_POLICY = 10,
    NEURON_UNUSED = 11, // no neuron carries it; it keeps its place in the order
    NEURON_EVENT = 12,
    NEURON_VOTERTYPE_FREQUENCY = 13,
    NEURON_VOTERTYPE_INCOME = 14,
    NEURON_MINISTER = 15,
    NEURON_VOTER_INCOME = 16,
    NEURON_VOTERTYPE_CYNICISM = 17,
    NEURON_NUM_TYPES = 18
};

constexpr int kNeuronHistory = 33; // turns of history kept by every neuron and effect

class SIM_Neuron
{
    template <class T> static void EraseAll(std::vector<T*>& list, T* item)
    {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

public:
    SIM_Neuron();
    virtual ~SIM_Neuron();
    SIM_Neuron(const SIM_Neuron&) = delete;
    SIM_Neuron& operator=(const SIM_Neuron&) = delete;

    virtual float CalculateValue();
    virtual bool IsApplicable(SIM_NeuralEffect* effect);

    // Unlinks and frees every effect into and out of this neuron and leaves the simulation's list.
    void DeleteMidSimulation();
    // Empties the effect and prerequisite lists without touching the effects: for pooled
    // neurons that are reused, whose effects the pool of effects has already freed.
    void ForgetLinks();

    void AddOutput(SIM_NeuralEffect* effect) { Outputs.push_back(effect); }
    void AddInput(SIM_NeuralEffect* effect) { Inputs.push_back(effect); }
    void RemoveOutput(SIM_NeuralEffect* effect) { EraseAll(Outputs, effect); }
    void RemoveInput(SIM_NeuralEffect* effect)
    {
        EraseAll(Inputs, effect);
        ++InputsRemoved;
    }

    bool PreRequisitesOk() const;
    void UpdateOutputs();
    SIM_NeuralEffect* GetInputFromHost(SIM_Neuron* host) const;
    SIM_NeuralEffect* GetInputFromName(const std::string& name) const;
    static SIM_Neuron* GetNeuronFromName(const std::string& name);

    // Data cells: "host,equation[,inertia]", "_random_,lo,hi", "_default_,v", "_prereq_,name".
    void AddInputFromString(const std::string& cell);
    // AddInputFromString for each cell, reports naming the place the cell was read from
    // (places parallel to cells; a missing place names nothing).
    void AddInputsFromCells(const std::vector<std::string>& cells, const std::vector<GDataPlace>& places);
    // Output cells: "target,equation[,inertia]".
    void AddEffectFromString(std::string cell);

    void UpdateHistory();
    void SetHistory(int i, float v);
    void BackProjectHistory(float noise);

    // Vectors, walked every turn: order-preserving removal keeps the order a list had.
    std::vector<SIM_NeuralEffect*> Outputs;
    std::vector<SIM_NeuralEffect*> Inputs;
    std::vector<SIM_Neuron*> PreRequisites;
    float Value = 0.0f;
    std::string Name;
    GDataPlace Source; // the table row it was read from, named by reports on its connections
    std::string GUIName;
    bool BActive = false;
    bool BHidden = false; // screens list no effects to or from it
    float Min = -1.0f;
    float Max = 1.0f;
    float Base = 0.0f;
    int Mode = 0; // 1: inputs multiplied; otherwise summed
    float History[kNeuronHistory] = {};
    bool ActiveHistory[kNeuronHistory] = {};
    int Type = NEURON_PLAIN;
    GUI_IconBase* PIcon = nullptr; // set by the map icon bound to it; never read here

    static std::list<SIM_Neuron*> All;
    static bool BIgnoreAll;
    // Counts every removal of an input anywhere: tables that remember effects rebuild on a change.
    static unsigned long InputsRemoved;
};

// A source of noise: each calculation draws a fresh value between its bounds.
class SIM_RandomNeuron : public SIM_Neuron
{
public:
    SIM_RandomNeuron(float lower, float upper);
    float CalculateValue() override;

    float Upper;
    float Lower;
};
