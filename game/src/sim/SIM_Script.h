// The script interpreter that events, dilemmas, attacks, ministers, missions and the tutorial run.
#pragma once

/*
 * Game data act on the running game through a small command language. A script is a
 * sequence of instructions "Name(arg1,arg2,...);", given as literal text or as the name of a
 * ".txt" file (any text containing ".txt" is a file name; its lines are joined without a
 * separator). ";" and "," inside double quotes neither end an instruction nor split an
 * argument; an instruction takes at most six arguments. Each instruction runs one of the
 * fourteen built-in commands (or a registered one) before the next is read; an unknown name
 * is reported (one box a run, every one logged; from a file with the file and the line of the
 * instruction) and skipped. StoreTargets walks a script without running it and collects the
 * targets of its "CreateGrudge" instructions for the change log.
 *
 * Users: events, dilemma options, attacks, firing and reshuffling ministers, a new game's
 * mission scripts, the tutorial; the event window parses instructions itself and reads the
 * current name and arguments.
 * Threading: scripts run on the worker during a turn or a new game, and on the main thread
 * otherwise, never both at once; no lock. Scripts nest ("TriggerEvent" runs the event's
 * script inside the running one): each run keeps its own text and position, and commands
 * copy the arguments they need before they call out. Nesting is bounded (kMaxScriptDepth).
 */

#include <string>
#include <vector>

struct SIM_ChangeEvent;

struct SIM_ScriptableFunction
{
    std::string Name;
    void (*PFunction)(unsigned long) = nullptr;
};

constexpr int kMaxScriptArguments = 6;
// Runs nested deeper than this are reported and skipped; it only stops chains of
// different events, since an event triggered inside its own script is refused earlier.
constexpr int kMaxScriptDepth = 16;

class SIM_Script
{
public:
    void RunScript(std::string script);
    // Collects the third argument of every "CreateGrudge" into the record; runs nothing.
    void StoreTargets(std::string script, SIM_ChangeEvent* record);
    // The script text: the file's lines joined when the argument names a ".txt" file (a
    // missing file is reported and gives ""), otherwise the argument itself.
    std::string GetRawScript(std::string script);
    void ParseInstruction(std::string& instruction);
    void Execute();
    void SaveTargets(SIM_ChangeEvent* record);
    void ClearVariables();
    // The first registration of a name wins over the built-in commands.
    void AddScriptableFunction(void (*function)(unsigned long), std::string name);

    std::string CurrentFunction;                // the name of the instruction last parsed
    std::string Arguments[kMaxScriptArguments]; // empty when not given
    std::vector<SIM_ScriptableFunction> Functions;

private:
    // Parses every instruction of the script and hands each to the action; inside a script
    // file, reports name the file and the line where the instruction begins.
    template <class Action> void ForEachInstruction(const std::string& script, Action action);
    // GetRawScript, also noting where each line of a file begins in the joined text.
    std::string ReadScript(const std::string& script, std::vector<size_t>* lineStarts);

    int Depth = 0; // runs in progress, the outermost included
};

SIM_Script* SIM_GetScript();
