// This game's track on the political compass, one entry per turn.
#include "SIM_CompassProgress.h"

void SIM_CompassProgress::Clear() {}

void SIM_CompassProgress::NextTurn() {}

SIM_CompassProgress* SIM_GetCompassProgress()
{
    static SIM_CompassProgress instance;
    return &instance;
}
