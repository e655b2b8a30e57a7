// The simulation's table of notices to the screens, silent until the application installs its own.
#include "SIM_Notices.h"

#include "GRandom.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace
{
// The script functions the screens carry out (SIM_Script runs the rest itself).
const char* const kScreenCommands[] = {
    "PlaySound",           "ClearHighlights", "Highlight",     "WaitFor",
    "WaitForButton",       "DisableFeature",  "EnableFeature", "AddAllowedButton",
    "ClearAllowedButtons", "QuitTutorial",
};

constexpr float kFullTurn = 360.0f; // the gears' angles are degrees

SIM_Notices* PInstalled = nullptr;
} // namespace

bool SIM_Notices::IsScreenCommand(const std::string& name)
{
    return std::find(std::begin(kScreenCommands), std::end(kScreenCommands), name) !=
           std::end(kScreenCommands);
}

void SIM_Notices::DrawLoadingScreenRandoms(std::vector<std::string>& messages, float& smallGear,
                                           float& bigGear)
{
    for (std::size_t i = 1; i < messages.size(); ++i)
        std::swap(messages[i], messages[static_cast<std::size_t>(std::rand()) % (i + 1)]);
    // Drawn from the simulation's table, not the interface's: every job moves it by two.
    smallGear = GRandom::RandReal(0.0f, kFullTurn);
    bigGear = GRandom::RandReal(0.0f, kFullTurn);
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
