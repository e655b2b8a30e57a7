// The script interpreter that events, dilemmas, attacks and missions run.
#include "SIM_Script.h"

void SIM_Script::RunScript(std::string) {}

SIM_Script* SIM_GetScript()
{
    static SIM_Script instance;
    return &instance;
}
