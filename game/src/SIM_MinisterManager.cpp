// The minister pool and the cabinet.
#include "SIM_MinisterManager.h"

// Gives callers one shared minister manager, built on the first SIM_GetMinisters call and kept
// until the program exits.
void SIM_MinisterManager::Initialise() {}

void SIM_MinisterManager::NextTurn() {}

void SIM_MinisterManager::Release() {}

void SIM_MinisterManager::PreLoad() {}

void SIM_MinisterManager::PostLoad() {}

SIM_MinisterManager* SIM_GetMinisters()
{
    static SIM_MinisterManager instance;
    return &instance;
}
