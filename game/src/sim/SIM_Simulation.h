// The neural model as a whole: builds a new game's network, runs each turn in a fixed order, tears it down.
#pragma once

/*
 * SIM_Simulation keeps the lists that fix the order of recalculation (every neuron it
 * recalculates, sorted once per game into type buckets, and every effect the pool handed
 * out), owns the nine global neurons and the random neurons, and drives the managers: a new
 * game reads every table, links the neurons by name, applies the mission and the overrides
 * and warms the core up for 33 turns; a turn advances the managers, then every effect, then
 * every neuron, then the voter side; Release drops the whole model at once.
 *
 * Users: the turn driver (SIM_Gameplay) calls Initialise and NextTurn on the worker; the
 * saved-game code calls PreLoad and PostLoad around a load; managers register the neurons
 * they own with AddNeuron, and neuron destructors leave with RemoveNeuron.
 *
 * Threading: everything runs on the worker during a job, or on the main thread when a game
 * is left or the program shuts down, never on both at once; no lock.
 * Ownership: the lists hold plain pointers; only the globals and random neurons are owned.
 */

#include <list>
#include <string>
#include <vector>

class SIM_Neuron;
class SIM_NeuralEffect;
class SIM_RandomNeuron;

class SIM_Simulation
{
public:
    // Global neurons by slot; saved games store them by these numbers.
    enum GLOBALS
    {
        GLOBAL_SOCIALISM = 0,
        GLOBAL_LIBERALISM = 1,
        GLOBAL_SECURITY = 2,
        GLOBAL_WINNING = 3,
        GLOBAL_UNNAMED = 4,
        GLOBAL_EFFECTIVEDEBT = 5,
        GLOBAL_ECONOMY = 6,
        GLOBAL_INTEREST_RATES = 7,
        GLOBAL_YEAR = 8,
        NUM_GLOBALS = 9
    };

    SIM_Simulation() = default;
    ~SIM_Simulation() = default;
    SIM_Simulation(const SIM_Simulation&) = delete;
    SIM_Simulation& operator=(const SIM_Simulation&) = delete;

    void Initialise();
    void InitialiseGlobals();
    void ReleaseGlobals();
    void ClearRandomNeurons();
    void Release();
    void ApplyMissionSpecificData(bool runScripts);
    void ResortNeurons();
    void PreCalcCoreSimulation();
    void NextTurn();
    void PreLoad();
    void PostLoad();

    void AddNeuron(SIM_Neuron* neuron) { AllNeurons.push_back(neuron); }
    void RemoveNeuron(SIM_Neuron* neuron) { AllNeurons.remove(neuron); }
    void AddRandomNeuron(SIM_RandomNeuron* neuron);
    void AddNeuralEffect(SIM_NeuralEffect* effect) { AllEffects.push_back(effect); }
    void RemoveNeuralEffect(SIM_NeuralEffect* effect);
    SIM_Neuron* GetNeuronByName(std::string name);
    SIM_NeuralEffect* GetEffect(std::string host, std::string target);

    // Developer checks, not used in play.
    float CalcCRC();
    void DebugDumpData(std::string file);

    // Developer trace: when set, receives the name of every manager step of a new game, a
    // turn, a release and a load before it runs; the order of the steps matters to replays.
    using StepTrace = void (*)(const char* step);
    static StepTrace PTraceStep;
    static void Trace(const char* step)
    {
        if (PTraceStep) PTraceStep(step);
    }

    bool BInitialised = false;
    // The random tables' seed of a new game while "OPTIONS_RANDOMSTART" is off: the game
    // always plays the default, so every game replays the same numbers; developer tools (the
    // headless runner) may replay another.
    static constexpr int kDefaultSeed = 1;
    int NewGameSeed = kDefaultSeed;
    std::list<SIM_Neuron*> CoreNeurons; // warm-up order of the core types
    std::vector<SIM_NeuralEffect*> CoreEffects;
    std::list<SIM_Neuron*> VoterNeurons; // warm-up order of the voter side
    std::vector<SIM_NeuralEffect*> VoterEffects;
    std::list<SIM_Neuron*> AllNeurons;         // every recalculated neuron, in turn order
    std::vector<SIM_NeuralEffect*> AllEffects; // every effect handed out, in creation order
    std::list<SIM_RandomNeuron*> RandomNeurons;
    SIM_Neuron* PGlobals[NUM_GLOBALS] = {};
};

SIM_Simulation* SIM_GetSimulation();
