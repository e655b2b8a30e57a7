// A weighted link that carries a host neuron's value into a target neuron through a short equation.
#include "SIM_NeuralEffect.h"

#include "GDebugEngine.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Turns a host neuron's value into a bounded contribution to a target neuron by evaluating a short
// parsed equation. SetFunction splits the text once into operators and elements, and later
// evaluations read only that parsed form. A host pushes its value into DesiredThrottle; Throttle,
// the equation's x, follows it at once or in steps through NextTurn. CalculateCurrentEffect then
// leaves the result in CurrentEffect, which GetEffect hands to the target. An effect needs
// OnCreate, Initialise and SetFunction before it is evaluated, because evaluation dereferences
// PHost and reads the parsed elements.
bool SIM_NeuralEffect::FirstCalc = false;

namespace
{
// The last equation text a thread read without a fault, and what it gave: a game links
// thousands of effects with the same few texts (every voter link reads "0+(x*1.0)").
struct ParsedFunction
{
    // The text as the caller passed it, before spaces and brackets are dropped, so "0+(x*1.0)" and
    // "0+x*1.0" count as different texts.
    std::string Text;
    bool BValid = false;
    char Function[kMaxEquationText + 1] = {};
    char Ops[kMaxEquationElements - 1] = {};
    char Elements[kMaxEquationElements][kMaxElementText + 1] = {};
    bool BHasFourth = false;
    bool BNumeric[kMaxEquationElements] = {};
    bool BThrottle[kMaxEquationElements] = {};
    float NumberValue[kMaxEquationElements] = {};
};
// One copy per thread, so the worker and the main thread can parse without a lock.
thread_local ParsedFunction LastParsed;
} // namespace

// Pool slots are handed out again after use, so values left by the previous effect are reset here
// before the effect joins the simulation's list.
void SIM_NeuralEffect::OnCreate()
{
    PHost = nullptr;
    PTarget = nullptr;
    Scale = 0.0f;
    Throttle = 0.0f;
    DesiredThrottle = 0.0f;
    InertialDrag = 0;
    CurrentEffect = 0.0f;
    Delay = 0;
    // Function and Elements are pointers into the store, so sizeof on them would give the size of
    // a pointer; the sizes come from the SIM_EffectStore arrays instead. Ops is a real array and
    // can be measured directly.
    std::memset(Function, 0, sizeof(SIM_EffectStore::Function));
    std::memset(Ops, 0, sizeof(Ops));
    std::memset(Elements, 0, sizeof(SIM_EffectStore::Elements));
    BHasFourth = false;
    std::fill(History, History + kEffectHistory, 0.0f);
    std::memset(BNumeric, 0, sizeof(BNumeric));
    SIM_GetSimulation()->AddNeuralEffect(this);
}

// Input seeds both the current and the desired throttle, so a delayed effect starts at rest
// instead of drifting from 0. Delay, inertia and the equation are left as they were.
void SIM_NeuralEffect::Initialise(SIM_Neuron* host, SIM_Neuron* target, float scale, float input)
{
    Scale = scale;
    Throttle = input;
    DesiredThrottle = input;
    PHost = host;
    PTarget = target;
    CurrentEffect = 0.0f;
    host->AddOutput(this);
    target->AddInput(this);
}

void SIM_NeuralEffect::SetDelay(int turns)
{
    // Zero and negative turns become 1, so this setter cannot bring back the undelayed state that
    // OnCreate leaves.
    Delay = turns > 0 ? turns : 1;
}

void SIM_NeuralEffect::SetInertialDrag(int turns)
{
    // The limit keeps the averaging loop inside History, which has one entry more than the largest
    // drag. A refused value leaves the previous drag in place.
    if (turns < 0 || turns > kMaxInertialDrag)
    {
        G_ERROR_ONCE("Invalid Inertial drag for neural effect");
        return;
    }
    InertialDrag = turns;
}

bool SIM_NeuralEffect::IsOp(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// Empty text passes as numeric, so an element the equation does not use becomes the number 0 and
// is never looked up as a neuron name.
bool SIM_NeuralEffect::IsBufferNumeric(const char* text)
{
    for (const char* p = text; *p; ++p)
        if (!((*p >= '0' && *p <= '9') || *p == '+' || *p == '-' || *p == '.')) return false;
    return true;
}

float SIM_NeuralEffect::DoOp(float a, char op, float b)
{
    switch (op)
    {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case '/':
        return a / b;
    case '^':
        return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
    // Reached with a zero character when an equation has fewer than three elements, since the
    // unused entries of Ops stay zero.
    default:
        G_ERROR_ONCE("unknown operator");
        return 0.0f;
    }
}

void SIM_NeuralEffect::SetFunction(const char* text)
{
    // Null is handled as empty text, which then fails the check of the first character.
    if (!text) text = "";
    ParsedFunction& last = LastParsed;
    if (last.BValid && last.Text == text)
    {
        std::memcpy(Function, last.Function, sizeof(SIM_EffectStore::Function));
        std::memcpy(Ops, last.Ops, sizeof(Ops));
        std::memcpy(Elements, last.Elements, sizeof(SIM_EffectStore::Elements));
        BHasFourth = last.BHasFourth;
        std::memcpy(BNumeric, last.BNumeric, sizeof(BNumeric));
        std::memcpy(BThrottle, last.BThrottle, sizeof(BThrottle));
        std::memcpy(NumberValue, last.NumberValue, sizeof(NumberValue));
        return;
    }

    std::memset(Function, 0, sizeof(SIM_EffectStore::Function));
    int stored = 0;
    // The limit counts only the characters kept. Brackets can go because the order of evaluation
    // is fixed: "0+(0.25*x)" is stored as "0+0.25*x".
    for (const char* p = text; *p && stored < kMaxEquationText; ++p)
        if (*p != ' ' && *p != '(' && *p != ')') Function[stored++] = *p;
    const char first = Function[0];
    const bool validStart = (first >= '0' && first <= '9') || first == '+' || first == '-';
    if (!validStart) G_ERROR_ONCE("Invalid neural Function");
    const bool whole = CacheFunctionElements();

    // Only a text read without a report is reused, so a faulty one is logged every time.
    last.BValid = validStart && whole;
    // BValid is already false here, so the older text still held in the cache cannot match a later
    // call.
    if (!last.BValid) return;
    last.Text = text;
    std::memcpy(last.Function, Function, sizeof(SIM_EffectStore::Function));
    std::memcpy(last.Ops, Ops, sizeof(Ops));
    std::memcpy(last.Elements, Elements, sizeof(SIM_EffectStore::Elements));
    last.BHasFourth = BHasFourth;
    std::memcpy(last.BNumeric, BNumeric, sizeof(BNumeric));
    std::memcpy(last.BThrottle, BThrottle, sizeof(BThrottle));
    std::memcpy(last.NumberValue, NumberValue, sizeof(NumberValue));
}

// "0+0.25*x" gives the elements "0", "0.25" and "x" with the operators '+' and '*'. In "0+-0.5*x"
// the minus comes when length is 0, so it stays in the element "-0.5".
bool SIM_NeuralEffect::CacheFunctionElements()
{
    std::memset(Ops, 0, sizeof(Ops));
    std::memset(Elements, 0, sizeof(SIM_EffectStore::Elements));
    BHasFourth = false;

    // Texts beyond four elements or fifteen characters an element do not fit the buffers:
    // they are reported once and cut (the extra characters or elements are dropped).
    bool cut = false;
    int element = 0;
    int length = 0;
    for (const char* p = Function; *p; ++p)
    {
        // A sign that opens an element belongs to its number, so only later operators split.
        if (length > 0 && IsOp(*p))
        {
            if (element == kMaxEquationElements - 1)
            {
                cut = true;
                break;
            }
            Ops[element++] = *p;
            length = 0;
            continue;
        }
        if (length < kMaxElementText)
            Elements[element][length] = *p;
        else
            cut = true;
        // Counted even for a dropped character, so the next operator still ends an overlong
        // element.
        ++length;
    }
    if (cut) G_ERROR_ONCE("Invalid neural Function");
    // element is the index of the last element begun, so 3 means that four were found.
    BHasFourth = element == kMaxEquationElements - 1;
    for (int k = 0; k < kMaxEquationElements; ++k)
    {
        BThrottle[k] = std::strcmp(Elements[k], "x") == 0;
        BNumeric[k] = IsBufferNumeric(Elements[k]);
        NumberValue[k] = BNumeric[k] ? static_cast<float>(std::atof(Elements[k])) : 0.0f;
    }
    return !cut;
}

// A named neuron is searched for at each evaluation, so no pointer to it is kept that could
// outlive it; the cost is a walk over the neuron list.
float SIM_NeuralEffect::ElementValue(int k)
{
    if (BThrottle[k]) return Throttle;
    if (BNumeric[k]) return NumberValue[k];
    SIM_Neuron* neuron = SIM_Neuron::GetNeuronFromName(Elements[k]);
    G_ASSERT(neuron != nullptr, "pnamedvar");
    // A missing neuron counts as 0 so the rest of the network keeps working.
    return neuron ? neuron->Value : 0.0f;
}

// For "0+(0.25*x)" with x at 0.8 the inner part is 0.2 and the result 0.2. With four elements the
// inner part runs left to right: "0.1+0.5*x^2" at x = 0.4 is 0.1 + (0.5*0.4)^2 = 0.14, not 0.18.
float SIM_NeuralEffect::CalcEffectFunction()
{
    const float v0 = ElementValue(0);
    const float v1 = ElementValue(1);
    const float v2 = ElementValue(2);
    float m = DoOp(v1, Ops[1], v2);
    if (BHasFourth) m = DoOp(m, Ops[2], ElementValue(3));
    return DoOp(v0, Ops[0], m);
}

float SIM_NeuralEffect::RawEffect()
{
    if (!PHost->BActive) return 0.0f;
    // Must come before the evaluation, which reads Throttle as x.
    if (FirstCalc || Delay == 0) Throttle = DesiredThrottle;
    return CalcEffectFunction() * Scale;
}

void SIM_NeuralEffect::CalculateCurrentEffect()
{
    CurrentEffect = 0.0f;
    // This branch does not ask whether the host is active now, so an inertial effect fades out
    // over later turns instead of stopping at once. With a drag of 4 and raw values 0.4, 0.4, 0.2,
    // 0.2, of which the third was inactive, the result is (0.4 + 0.4 + 0.2) / 4 = 0.25.
    if (InertialDrag > 0)
    {
        // Turns in which the host was inactive count as 0 but still divide.
        float sum = 0.0f;
        for (int i = 0; i < InertialDrag; ++i)
            if (PHost->ActiveHistory[i]) sum += History[i];
        CurrentEffect = sum / static_cast<float>(InertialDrag);
    }
    else if (PHost->BActive)
        CurrentEffect = RawEffect();
    if (PHost->Type == NEURON_POLICY)
    {
        // History holds raw effects without these factors, so today's minister and implementation
        // scale the whole average. The clamp follows, so it bounds the scaled value.
        const SIM_Policy* policy = static_cast<const SIM_Policy*>(PHost);
        CurrentEffect *= policy->GetMinisterialEffect();
        CurrentEffect *= policy->Implementation;
    }
    if (CurrentEffect < -1.0f) CurrentEffect = -1.0f;
    if (CurrentEffect > 1.0f) CurrentEffect = 1.0f;
}

void SIM_NeuralEffect::NextTurn()
{
    if (Delay == 0) Throttle = DesiredThrottle; // without a delay the input arrives at once
    // With a Delay of 4 an input going from 0 to 1 passes 0.25, 0.5 and 0.75. The checks below
    // stop it at the target when the last step would overshoot.
    const float step = Delay > 0 ? 1.0f / static_cast<float>(Delay) : 0.0f;
    if (DesiredThrottle > Throttle)
    {
        Throttle += step;
        if (Throttle > DesiredThrottle) Throttle = DesiredThrottle;
    }
    else if (DesiredThrottle < Throttle)
    {
        Throttle -= step;
        if (Throttle < DesiredThrottle) Throttle = DesiredThrottle;
    }
    // The average uses earlier turns only, so an inertial effect lags its raw value a turn.
    CalculateCurrentEffect();
    if (InertialDrag > 0)
    {
        // Runs from the oldest entry down, so each value is copied before it is overwritten.
        for (int i = kEffectHistory - 1; i > 0; --i)
            History[i] = History[i - 1];
        History[0] = RawEffect();
    }
}

void SIM_NeuralEffect::BackProjectHistory()
{
    const float raw = RawEffect();
    std::fill(History, History + kEffectHistory, raw);
}

void SIM_NeuralEffect::SetOutputThrottle(float x)
{
    Throttle = x;
    CalculateCurrentEffect();
}

// Leaves out the inertia only: the present throttle and the policy's actual implementation still
// count. The second calculation puts CurrentEffect back to its normal value.
float SIM_NeuralEffect::PredictInertialessEffect()
{
    const int drag = InertialDrag;
    InertialDrag = 0;
    CalculateCurrentEffect();
    const float predicted = CurrentEffect;
    InertialDrag = drag;
    CalculateCurrentEffect();
    return predicted;
}

// Works on the live effect and its host policy, then restores them. Both throttles are set because
// RawEffect copies DesiredThrottle over Throttle when there is no delay.
float SIM_NeuralEffect::PredictAt(float throttle, float desired)
{
    const float savedThrottle = Throttle;
    const float savedDesired = DesiredThrottle;
    const int savedDrag = InertialDrag;
    Throttle = throttle;
    DesiredThrottle = desired;
    InertialDrag = 0;
    // A prediction shows the policy fully in force.
    SIM_Policy* policy = PHost->Type == NEURON_POLICY ? static_cast<SIM_Policy*>(PHost) : nullptr;
    float savedImplementation = 0.0f;
    if (policy)
    {
        savedImplementation = policy->Implementation;
        policy->Implementation = 1.0f;
    }
    CalculateCurrentEffect();
    // Read through the virtual GetEffect, so a subclass's override shapes the prediction too.
    const float predicted = GetEffect();
    if (policy) policy->Implementation = savedImplementation;
    Throttle = savedThrottle;
    DesiredThrottle = savedDesired;
    InertialDrag = savedDrag;
    // Has to follow all the restores, or CurrentEffect would keep a predicted value.
    CalculateCurrentEffect();
    return predicted;
}

// The effect once the input has reached the value it is heading for and inertia has run out.
float SIM_NeuralEffect::PredictFinalEffect()
{
    return PredictAt(DesiredThrottle, DesiredThrottle);
}

float SIM_NeuralEffect::PredictEffectFromInput(float x)
{
    return PredictAt(x, x);
}
