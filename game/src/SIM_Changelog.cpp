// The history of the player's and the world's changes, oldest first.
#include "SIM_Changelog.h"

void SIM_Changelog::Clear() {}

SIM_Changelog* SIM_GetChangelog()
{
    static SIM_Changelog instance;
    return &instance;
}
