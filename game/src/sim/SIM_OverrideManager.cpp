// The override files of one folder, loaded and applied while a game's network is built.
#include "SIM_OverrideManager.h"

#include "APP_DataFiles.h"
#include "SIM_Override.h"

SIM_OverrideManager::~SIM_OverrideManager()
{
    Clear();
}

void SIM_OverrideManager::Load(std::string pattern)
{
    Clear();
    for (const std::string& file : APP_FindFiles(pattern))
    {
        SIM_Override* override = new SIM_Override;
        override->Load(file);
        Overrides.push_back(override);
    }
}

void SIM_OverrideManager::Apply()
{
    for (SIM_Override* override : Overrides)
        override->Apply();
}

void SIM_OverrideManager::Clear()
{
    for (SIM_Override* override : Overrides)
        delete override;
    Overrides.clear();
}

SIM_OverrideManager* SIM_GetOverrides()
{
    static SIM_OverrideManager manager;
    return &manager;
}
