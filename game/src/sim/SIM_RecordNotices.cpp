// The simulation's table of calls to the player's records, silent until the records install theirs.
#include "SIM_RecordNotices.h"

namespace
{
SIM_RecordNotices* PInstalled = nullptr;
} // namespace

SIM_RecordNotices* SIM_GetRecordNotices()
{
    static SIM_RecordNotices silent;
    return PInstalled ? PInstalled : &silent;
}

void SIM_SetRecordNotices(SIM_RecordNotices* notices)
{
    PInstalled = notices;
}
