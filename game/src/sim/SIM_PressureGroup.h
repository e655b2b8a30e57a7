// A protest group: recruits unhappy militant members of one voter group and radicalises them.
#pragma once

#include "SIM_PressureGroupBase.h"

#include <string>
#include <vector>

class SIM_PressureGroup : public SIM_PressureGroupBase
{
public:
    // A voter group whose members are pushed towards joining, by Weight.
    struct SIM_PGInfluence
    {
        SIM_VoterType* PType = nullptr;
        float Weight = 0.0f;
    };

    // Reads one "PROTEST" row of "data/simulation/pressuregroups.csv".
    void Initialise(std::string row) override;
    // Strength and threat, then the members radicalise while the base group is miserable
    // and calm down while it is content.
    void NextTurn() override;
    // The voter's strengths in the influencing groups it belongs to, weighted, pass the threshold.
    bool IsSuitableForJoining(SIM_Voter* voter);

    float ApprovalThreshold = 0.0f; // members leave at or above it; voters join at or below it
    float SpareValue = 0.0f;        // kept from the table; nothing reads it
    std::vector<SIM_PGInfluence> Influences;
    float RadicalRise = 0.0f;    // radicalisation step while the base group is miserable
    float RadicalDecline = 0.0f; // step back while it is content
};
