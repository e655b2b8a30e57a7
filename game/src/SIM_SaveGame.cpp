// The writer of saved games and the autosave.
#include "SIM_SaveGame.h"

void SIM_SaveGame::AutoSave() {}

SIM_SaveGame* SIM_GetSaveGame()
{
    static SIM_SaveGame instance;
    return &instance;
}
