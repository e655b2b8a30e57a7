// The simulation's table of notices to the screens, silent until the application installs its own.
#include "SIM_Notices.h"

#include <algorithm>
#include <iterator>

namespace
{
// The script functions the screens carry out (SIM_Script runs the rest itself).
const char* const kScreenCommands[] = {
    "PlaySound",           "ClearHighlights", "Highlight",     "WaitFor",
    "WaitForButton",       "DisableFeature",  "EnableFeature", "AddAllowedButton",
    "ClearAllowedButtons", "QuitTutorial",
};

SIM_Notices* PInstalled = nullptr;
} // namespace

bool SIM_Notices::IsScreenCommand(const std::string& name)
{
    return std::find(std::begin(kScreenCommands), std::end(kScreenCommands), name) !=
           std::end(kScreenCommands);
}

SIM_Notices* SIM_GetNotices()
{
    static SIM_Notices silent;
    return PInstalled ? PInstalled : &silent;
}

void SIM_SetNotices(SIM_Notices* notices)
{
    PInstalled = notices;
}
