// The script interpreter that events, dilemmas, attacks, ministers, missions and the tutorial run.
#include "SIM_Script.h"

#include "CSV.h"
#include "GDataLocation.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GUtils.h"
#include "SIM_AttackManager.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_GrudgeManager.h"
#include "SIM_MissionManager.h"
#include "SIM_Notices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
// Reads a script as text, splits it at semicolons and parses one instruction at a time into
// CurrentFunction and Arguments, where a callback finds it. RunScript passes Execute as that
// callback and StoreTargets passes SaveTargets, so running a script and collecting its targets
// follow the same parsing rules. As those members are shared by every run, a callback must take
// what it needs from them before it calls anything that may parse another instruction.
constexpr int kScriptLineSize = 2048; // a script file's line holds at most 2047 characters

// Any text holding ".txt" names a script file rather than being the script.
bool IsScriptFile(const std::string& script)
{
    return script.find(".txt") != std::string::npos;
}

float WealthModifier()
{
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    // Without a current mission the factor is 1, which leaves amounts as written.
    return mission ? mission->wealth_mod : 1.0f;
}
} // namespace

template <class Action> void SIM_Script::ForEachInstruction(const std::string& script, Action action)
{
    std::vector<size_t> lineStarts;
    const std::string text = ReadScript(script, &lineStarts);
    // Stays empty for literal text, which has no file or row to name. For a file it lives until
    // the walk ends, so it also covers reports made by the commands.
    std::optional<GDataLocation> where;
    if (IsScriptFile(script)) where.emplace(script);
    CSV instructions;
    // The quotes must survive this first split, because ParseInstruction splits again at commas
    // and needs them to keep a quoted comma inside its argument.
    instructions.BKeepQuotes = true;
    instructions.Initialise(text.c_str(), ';');
    while (!instructions.Finished())
    {
        // The line holding the instruction's first character: the last line starting at or
        // before it (an emptied line starts where the next one does).
        const size_t at = static_cast<size_t>(instructions.GetPosition());
        // The position is read before GetNextString moves it on. Lines of 10, 0 and 5 characters
        // start at 0, 10 and 10: an instruction at 4 has one start at or before it and gets row 1,
        // one at 10 has three and gets row 3.
        if (where)
            where->SetRow(static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), at) -
                                           lineStarts.begin()));
        std::string instruction = instructions.GetNextString();
        ParseInstruction(instruction);
        action();
    }
}

void SIM_Script::RunScript(std::string script)
{
    // Sixteen runs may be in progress at once; the seventeenth is skipped. Returning before the
    // count is raised keeps it in balance.
    if (Depth >= kMaxScriptDepth)
    {
        char text[512];
        snprintf(text, sizeof(text), "Scripts nested too deeply, skipped: %s", script.c_str());
        G_ERROR_ONCE(text);
        return;
    }
    ++Depth;
    ForEachInstruction(script, [this] { Execute(); });
    --Depth;
}

void SIM_Script::StoreTargets(std::string script, SIM_ChangeEvent* record)
{
    // Runs no command, so it cannot nest and needs no depth count, but it does overwrite the
    // current name and arguments.
    ForEachInstruction(script, [this, record] { SaveTargets(record); });
}

std::string SIM_Script::GetRawScript(std::string script)
{
    return ReadScript(script, nullptr);
}

std::string SIM_Script::ReadScript(const std::string& script, std::vector<size_t>* lineStarts)
{
    if (!IsScriptFile(script)) return script;
    GBufferedFile file;
    if (!file.Load(script.c_str()))
    {
        char text[512];
        snprintf(text, sizeof(text), "Failed to find %s", script.c_str());
        G_ERROR_ONCE(text);
        return std::string();
    }
    std::string joined;
    char line[kScriptLineSize];
    while (!file.BEOF)
    {
        // Emptied first so that a read which yields nothing at the end of the file does not append
        // the previous line again.
        line[0] = '\0';
        file.FGets(line, sizeof(line));
        // Must come before the append, while the joined length is still the offset of this line's
        // first character. Blank lines get an entry too, which keeps the row numbers in step with
        // the file.
        if (lineStarts) lineStarts->push_back(joined.size());
        joined += TrimEnd(line);
    }
    return joined;
}

void SIM_Script::ParseInstruction(std::string& instruction)
{
    // Otherwise an instruction with two arguments would still show the third to sixth of the one
    // before.
    ClearVariables();
    const size_t open = instruction.find('(');
    std::string argumentText = instruction;
    if (open == std::string::npos)
        CurrentFunction = instruction;
    else
    {
        CurrentFunction = instruction.substr(0, open);
        // Searching from the end keeps brackets inside the arguments: "A(b(c),d)" gives "b(c),d".
        // If no closing bracket follows the opening one, the rest of the text is taken.
        const size_t close = instruction.rfind(')');
        argumentText = close == std::string::npos || close < open
                           ? instruction.substr(open + 1)
                           : instruction.substr(open + 1, close - open - 1);
    }
    CSV arguments;
    arguments.Initialise(argumentText.c_str(), ',');
    // Arguments beyond the sixth are ignored.
    for (int k = 0; k < kMaxScriptArguments && !arguments.Finished(); ++k)
        Arguments[k] = arguments.GetNextString();
}

void SIM_Script::Execute()
{
    // Registered functions are searched first, so one can replace a built-in command of the same
    // name. It is called with 0 and finds its arguments in the shared members.
    for (const SIM_ScriptableFunction& function : Functions)
        if (function.Name == CurrentFunction)
        {
            function.PFunction(0);
            return;
        }

    // Copies: a command may run a nested script, which parses over the shared fields.
    const std::string name = CurrentFunction;
    const std::string a1 = Arguments[0];
    if (name == "SpendAdjusted")
    {
        // Truncated towards zero, as the amount the dilemma text shows is a whole number.
        const int amount = static_cast<int>(static_cast<float>(atoi(a1.c_str())) * WealthModifier());
        // An argument of 7 with a wealth factor of 0.5 gives 3.5 and spends 3.
        SIM_GetFinanceManager()->SpendMoney(static_cast<float>(amount));
    }
    else if (name == "CreateGrudge")
    {
        const std::string guiName = a1, grudgeName = Arguments[1], target = Arguments[2];
        // The last two arguments are numbers; atof turns a missing one into 0.
        const float value = static_cast<float>(atof(Arguments[3].c_str()));
        const float decay = static_cast<float>(atof(Arguments[4].c_str()));
        SIM_GetGrudgeManager()->SCR_CreateGrudge(guiName, grudgeName, target, value, decay);
    }
    else if (name == "TriggerEvent")
    {
        SIM_Event* event = SIM_GetEventManager()->GetEvent(a1);
        G_ASSERT(event != nullptr, "pevent");
        // Triggering may run a nested script that overwrites the shared fields, so nothing below
        // this call may read them.
        if (event) event->Trigger();
    }
    else if (name == "GameOver")
    {
        SIM_Attack* attack = SIM_GetAttackManager()->GetByName(a1);
        G_ASSERT(attack != nullptr, "pattack");
        if (attack)
        {
            // Attack scripts run on the turn worker: the window takes the renderer lock.
            SIM_GetNotices()->ShowGameOver(attack);
        }
    }
    else if (SIM_Notices::IsScreenCommand(name)) // sounds, the tutorial, features
        SIM_GetNotices()->RunScreenCommand(name, a1);
    else
        G_ERROR_ONCE("Unknown scripted function");
}

void SIM_Script::SaveTargets(SIM_ChangeEvent* record)
{
    // Index 2 is the argument Execute passes on as the grudge's target, so the two must change
    // together. A null record collects nothing.
    if (record && CurrentFunction == "CreateGrudge") record->targets.push_back(Arguments[2]);
}

void SIM_Script::ClearVariables()
{
    CurrentFunction.clear();
    for (std::string& argument : Arguments)
        argument.clear();
}

void SIM_Script::AddScriptableFunction(void (*function)(unsigned long), std::string name)
{
    Functions.push_back({std::move(name), function});
}

SIM_Script* SIM_GetScript()
{
    static SIM_Script instance;
    return &instance;
}
