// A weighted link that carries a host neuron's value into a target neuron through a short equation.
#pragma once

/*
 * An effect turns its input x (the host's value as the effect sees it) into an effect on its
 * target with an equation of three or four elements such as "0+(0.25*x)", times a scale, and
 * clamps it to [-1, 1]. The input may follow the host slowly (Delay: turns to move by 1) and
 * the effect may be the average of its recent raw values (InertialDrag: turns averaged).
 *
 * Equations have no operator precedence: e0 op0 ((e1 op1 e2) op2 e3). An element is "x",
 * a number, or the name of a neuron whose current value is used.
 *
 * Effects are made only by the effect pool (SIM_NeuralFactory), which owns them; neurons and
 * the simulation keep plain pointers. Calculated on the worker during a job and on the main
 * thread for the screens' predictions, never both at once.
 */

#include <memory>

class SIM_Neuron;

constexpr int kMaxEquationText = 31; // characters of an equation that count
constexpr int kMaxEquationElements = 4;
constexpr int kMaxElementText = 15; // characters of one element
constexpr int kEffectHistory = 33;  // turns of raw effects kept for inertia
constexpr int kMaxInertialDrag = 32;

// What an effect keeps beside the fields every evaluation reads: its text, and the history that
// only effects with inertia use.
struct SIM_EffectStore
{
    char Function[kMaxEquationText + 1] = {};
    char Elements[kMaxEquationElements][kMaxElementText + 1] = {};
    float History[kEffectHistory] = {};
};

class SIM_NeuralEffect
{
public:
    SIM_NeuralEffect()
        : Store(new SIM_EffectStore), Function(Store->Function), Elements(Store->Elements),
          History(Store->History)
    {
    }
    SIM_NeuralEffect(const SIM_NeuralEffect&) = delete;
    SIM_NeuralEffect& operator=(const SIM_NeuralEffect&) = delete;
    virtual float GetEffect() { return CurrentEffect; }
    virtual ~SIM_NeuralEffect() = default;

    void OnCreate();
    void Initialise(SIM_Neuron* host, SIM_Neuron* target, float scale, float input);
    void SetDelay(int turns);
    void SetInertialDrag(int turns);
    void SetFunction(const char* text);
    float CalcEffectFunction();
    void CalculateCurrentEffect();
    void NextTurn();
    void BackProjectHistory();
    void SetOutputThrottle(float x);
    void SetDesiredOutputThrottle(float x) { DesiredThrottle = x; }

    float PredictInertialessEffect();
    float PredictFinalEffect();
    float PredictEffectFromInput(float x);

    static bool IsOp(char c);
    static bool IsBufferNumeric(const char* text);
    static float DoOp(float a, char op, float b);

    SIM_Neuron* PHost = nullptr;
    SIM_Neuron* PTarget = nullptr;
    float Scale = 0.0f;
    float Throttle = 0.0f;        // the equation's x
    float DesiredThrottle = 0.0f; // the host value Throttle moves towards
    int InertialDrag = 0;         // past turns averaged, 0 for none
    float CurrentEffect = 0.0f;
    int Delay = 0; // turns to move the input by 1; 0 follows at once
    // What evaluating the equation reads sits together up front: a turn evaluates every effect.
    char Ops[kMaxEquationElements - 1] = {};
    bool BHasFourth = false;
    bool BNumeric[kMaxEquationElements] = {};
    // Read once from Elements by SetFunction: whether an element is the x, and a number's value.
    bool BThrottle[kMaxEquationElements] = {};
    float NumberValue[kMaxEquationElements] = {};
    int PoolIndex = -1; // slot in the pool, -1 for an effect on the heap

private:
    // Outside the effect, so the walk over every effect each turn reads far less memory.
    std::unique_ptr<SIM_EffectStore> Store;

public:
    char* const Function;                        // the equation as stored: no spaces or brackets
    char (*const Elements)[kMaxElementText + 1]; // kMaxEquationElements texts
    float* const History;                        // kEffectHistory raw effects, entry 0 newest; inertia only

    // Set during the new-game warm-up: every input follows its host at once.
    static bool FirstCalc;

private:
    // Splits Function into its elements; false when the text did not fit and was cut.
    bool CacheFunctionElements();
    float ElementValue(int k);
    float RawEffect();
    float PredictAt(float throttle, float desired);
};
