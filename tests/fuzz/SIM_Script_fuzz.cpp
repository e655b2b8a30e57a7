// Fuzzes the script language of events, dilemmas, attacks and missions: instructions and their
// quoted arguments, read from literal texts and from script files.
#include "FuzzSupport.h"
#include "SIM_Changelog.h"
#include "SIM_Script.h"

#include <string>

namespace
{
// The built-in commands, each registered as a command that does nothing, so that every
// instruction is parsed and dispatched without a running game behind it.
constexpr const char* kCommands[] = {"SpendAdjusted",       "PlaySound",     "CreateGrudge",
                                     "TriggerEvent",        "GameOver",      "ClearHighlights",
                                     "Highlight",           "WaitFor",       "WaitForButton",
                                     "DisableFeature",      "EnableFeature", "AddAllowedButton",
                                     "ClearAllowedButtons", "QuitTutorial"};
constexpr const char* kScriptFile = "data/scripts/fuzz.txt";

SIM_Script Script;

void Ignore(unsigned long) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    for (const char* command : kCommands)
        Script.AddScriptableFunction(Ignore, command);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    qvfuzz::WriteInput(kScriptFile, text);
    // As a file, which is how missions and the tutorial give their scripts...
    Script.RunScript(kScriptFile);
    SIM_ChangeEvent record;
    Script.StoreTargets(kScriptFile, &record);
    // ...and as the literal text an event or a dilemma option holds.
    const std::string literal = text.c_str();
    Script.RunScript(literal);
    Script.StoreTargets(literal, &record);
    return 0;
}
