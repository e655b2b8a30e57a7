// The world economy: the global cycle that lifts or drags the country's economy.
#include "SIM_GlobalEconomy.h"

void SIM_GlobalEconomy::Initialise() {}

void SIM_GlobalEconomy::BackProjectHistory() {}

void SIM_GlobalEconomy::NextTurn() {}

SIM_GlobalEconomy* SIM_GetGlobalEconomy()
{
    static SIM_GlobalEconomy instance;
    return &instance;
}
