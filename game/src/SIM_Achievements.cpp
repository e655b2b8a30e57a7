// The achievements: their conditions, checked every turn, and the unlocked ones.
#include "SIM_Achievements.h"

void SIM_Achievements::Initialise() {}

void SIM_Achievements::Check() {}

SIM_Achievements* SIM_GetAchievements()
{
    static SIM_Achievements instance;
    return &instance;
}
