// An extremist group: recruits the radicalised members of one protest group.
#pragma once

#include "SIM_PressureGroupBase.h"

#include <string>

// Its threat is measured against a fixed strength limit (a tuning constant) rather than
// against its potential membership. Attacks find it by name and spend its strength.
class SIM_ExtremistGroup : public SIM_PressureGroupBase
{
public:
    // Reads one "EXTREMIST" row of "data/simulation/pressuregroups.csv".
    void Initialise(std::string row) override;
    void NextTurn() override;
    void RecalculateThreat() override;
    // The parent group by name; once found it is kept (both go with the manager's Close).
    SIM_PressureGroupBase* GetParent();

    float RadicalJoinThreshold = 0.0f;  // a voter joins above it
    float RadicalLeaveThreshold = 0.0f; // a member leaves below it
    std::string ParentGroupName;        // the protest group whose members it recruits

private:
    SIM_PressureGroupBase* PParent = nullptr;
};
