// This game's track on the political compass: where the government stood in every turn.
#include "SIM_CompassProgress.h"

#include "SIM_CompassManager.h"
#include "SIM_GameState.h"

void SIM_CompassProgress::Clear()
{
    Entries.clear();
}

void SIM_CompassProgress::NextTurn()
{
    Entry entry;
    entry.Turn = SIM_GetGameState()->CurrentTurn;
    SIM_GetCompassPosition(entry.Socialism, entry.Liberalism); // the centre when a neuron is missing
    Entries.push_back(entry);
}

SIM_CompassProgress* SIM_GetCompassProgress()
{
    static SIM_CompassProgress instance;
    return &instance;
}
