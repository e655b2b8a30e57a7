// The end-of-turn report: summaries of what changed in the turn.
#include "SIM_ReportManager.h"

void SIM_ReportManager::Initialise() {}

void SIM_ReportManager::Release() {}

void SIM_ReportManager::GenerateReport() {}

SIM_ReportManager* SIM_GetReports()
{
    static SIM_ReportManager instance;
    return &instance;
}
