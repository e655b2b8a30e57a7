// A condition of the country (a crisis, a boom) that switches on at one value of its neuron and off below
// another.
#pragma once

/*
 * A situation's neuron is calculated every turn like any other; NextTurn, which runs before
 * the network is recalculated, compares the value of the previous turn with two thresholds: at
 * or above the start threshold an inactive situation starts, strictly below the stop threshold
 * an active one ends. Each switch is written to the change log and to this turn's notices.
 * While active the situation sits in its policy group's sector, drives its output effects
 * (an inactive host contributes nothing) and enters the budget with fixed quarterly amounts.
 *
 * Users: SIM_SituationManager creates, owns and drives them; the finance manager adds their
 * money; the saved-game reader restores an active one with LoadAsActive. Worker during a job,
 * screens between turns; no lock.
 */

#include "SIM_FinanceObject.h"
#include "SIM_Neuron.h"

#include <string>

class SIM_PolicyGroup;

class SIM_Situation : public SIM_Neuron
{
public:
    SIM_Situation();
    ~SIM_Situation() override;

    // Reads one "#" row and registers the situation with the simulation; it joins its group
    // only when it starts.
    void Initialise(const char* row);
    void InitialiseConnections();
    // Starts or ends the situation on the value it had at the end of the last turn.
    void NextTurn();
    void Activate();
    void Deactivate();
    // A situation saved as active: active and in its group, without a notice or a log record.
    void LoadAsActive();
    // The quarter's money; the same at every value, scaled by difficulty and "wealth_mod".
    float GetCost();
    float GetIncome();

    std::string Description;
    std::string IconTexture;
    std::string Extra;      // cell 6, kept for the data but read by nothing
    std::string EndMessage; // shown by the notice of the end
    bool BGood = false;     // drawn green when good, red otherwise
    float StartThreshold = 0.0f;
    float StopThreshold = 0.0f;
    SIM_PolicyGroup* PGroup = nullptr; // not owned
    std::string Row;                   // the whole table row, read again for the connections
    SIM_FinanceObject Finance;         // equal amounts at settings 0 and 1
};
