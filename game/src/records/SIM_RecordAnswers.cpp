// The records' answers to the simulation's calls: each passed on to the record it names.
#include "SIM_RecordAnswers.h"

#include "SIM_Achievements.h"
#include "SIM_CompassManager.h"
#include "SIM_Statistics.h"

void SIM_RecordAnswers::ChangeStatistic(const std::string& name, float amount)
{
    // Creates the counter on first use and rewrites "stats.ini" before returning, so every call
    // costs a file write.
    SIM_GetStatistics()->ChangeStatistic(name, amount);
}

float SIM_RecordAnswers::GetStatistic(const std::string& name) const
{
    // Asking for an unknown name gives 0 and does not create the counter.
    return SIM_GetStatistics()->GetStatistic(name);
}

void SIM_RecordAnswers::SetMissionBeaten(const std::string& mission)
{
    // A mission already listed returns early, without another save.
    SIM_GetStatistics()->SetMissionBeaten(mission);
}

void SIM_RecordAnswers::InitialiseAchievements()
{
    SIM_GetAchievements()->Initialise();
}

void SIM_RecordAnswers::TriggerAchievement(const std::string& name)
{
    SIM_GetAchievements()->TriggerByName(name);
}

void SIM_RecordAnswers::AddCompassEntry()
{
    SIM_GetCompass()->AddNewEntry();
}

void SIM_InstallRecordAnswers()
{
    // Static because the table is handed its address, which must outlive this call.
    static SIM_RecordAnswers answers;
    SIM_SetRecordNotices(&answers);
}
