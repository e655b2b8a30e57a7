// Political capital: the points the player spends on policy changes.
#include "SIM_PoliticalCapital.h"

void SIM_PoliticalCapital::Initialise() {}

void SIM_PoliticalCapital::NextTurn() {}

SIM_PoliticalCapital* SIM_GetPoliticalCapital()
{
    static SIM_PoliticalCapital instance;
    return &instance;
}
