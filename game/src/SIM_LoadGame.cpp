// The reader of saved games and the autosave.
#include "SIM_LoadGame.h"

void SIM_LoadGame::AutoLoad() {}

SIM_LoadGame* SIM_GetLoadGame()
{
    static SIM_LoadGame instance;
    return &instance;
}
