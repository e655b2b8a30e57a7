// The running count of an election, voter by voter, while the results screen animates it.
#include "SIM_ElectionResults.h"

SIM_ElectionResults* SIM_GetElectionResults()
{
    static SIM_ElectionResults instance;
    return &instance;
}
