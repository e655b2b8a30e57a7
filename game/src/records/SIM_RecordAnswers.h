// The records' answers to the simulation's calls (SIM_RecordNotices): its counters, achievements and compass
// entries.
#pragma once

/*
 * Each answer passes the call on to the record it names: SIM_Statistics, SIM_Achievements,
 * SIM_CompassManager. SIM_InstallRecordAnswers installs them behind the simulation's table; the
 * application's turn road, the headless runner and the tests' support call it before any game.
 * Installing again is harmless.
 */

#include "SIM_RecordNotices.h"

class SIM_RecordAnswers : public SIM_RecordNotices
{
public:
    void ChangeStatistic(const std::string& name, float amount) override;
    float GetStatistic(const std::string& name) const override;
    void SetMissionBeaten(const std::string& mission) override;
    void InitialiseAchievements() override;
    void TriggerAchievement(const std::string& name) override;
    void AddCompassEntry() override;
};

void SIM_InstallRecordAnswers();
