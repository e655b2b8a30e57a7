// Fuzzes the equation text of neural effects from the tables and mods: parsing, then evaluating it.
#include "FuzzSupport.h"
#include "SIM_NeuralEffect.h"

#include <string>

namespace
{
constexpr float kInputs[] = {0.0f, 0.5f, 1.0f, -1.0f}; // inputs the network feeds an equation
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // An effect outside any game: names of neurons find nothing and count as 0.
    SIM_NeuralEffect effect;
    effect.SetFunction(text.c_str());
    qvfuzz::Check(effect.Function[kMaxEquationText] == '\0', "the equation text overruns its buffer");
    for (int k = 0; k < kMaxEquationElements; ++k)
        qvfuzz::Check(effect.Elements[k][kMaxElementText] == '\0', "an element overruns its buffer");
    for (const float x : kInputs)
    {
        effect.Throttle = x;
        effect.CalcEffectFunction();
    }
    return 0;
}
