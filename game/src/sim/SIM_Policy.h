// A policy the government can introduce: its slider, cost and income neurons, implementation and popularity.
#pragma once

/*
 * A policy is a neuron (type 10) whose value is its setting (0..1) as it takes effect. The
 * player's slider is the base of a hidden input neuron that feeds the policy through one
 * effect delayed by the policy's implementation turns, so the value follows the slider
 * gradually; the policy's own effects are scaled by its group's minister and by how far the
 * policy has been implemented, which rises each turn while it is active. Two companion
 * neurons scale its money: the cost neuron and the income neuron (1.0 unless the row gives
 * them inputs). Its finance object turns the setting into a quarterly cost and income.
 *
 * Users: SIM_PolicyManager reads and drives the policies; the policy screens call Implement,
 * Cancel, SetSlider, ApplyInitialSetting and the predictors on the main thread between turns;
 * a turn (worker) calls NextTurn and recalculates the network. Never both at once: no lock.
 * Ownership: the policy owns its three companion neurons; it registers them and itself with
 * the simulation and leaves it when destroyed. The group and slider configuration are not owned.
 */

#include "SIM_FinanceObject.h"
#include "SIM_Neuron.h"

#include <string>
#include <vector>

class GUI_PolicySliderConfig;
class SIM_NeuralEffect;
class SIM_PolicyGroup;

constexpr int kFinanceHistory = 20; // quarters of cost and income kept for the finance charts

class SIM_Policy : public SIM_Neuron
{
public:
    SIM_Policy();
    ~SIM_Policy() override;

    // Reads one row of the policy table; the connection cells wait for InitialiseConnections.
    void Initialise(const char* row);
    void LoadFlags(std::string text);
    bool IsFlagSet(std::string name) const;
    // Reads the kept row's effects, allowed missions and multiplier inputs, once every table is loaded.
    void InitialiseConnections();
    // Gives each ";"-separated input cell of the text to the target.
    void OverrideInputs(SIM_Neuron* target, std::string text);

    float CalculateValue() override;

    // The slider's position; the value follows it through the delayed input effect.
    void SetSlider(float v);
    // As SetSlider, but the policy sees the new position at once.
    void ForceSlider(float v);
    void Implement();
    void Cancel();
    // In force as if it had long been: full histories, effects at the current value.
    void ForceImplemented(float implementation);
    // After a new policy's slider was set: the input takes the slider at once and this
    // quarter's money is recorded.
    void ApplyInitialSetting();
    void PostLoad();

    void NextTurn();
    void UpdateImplementation();
    float GetImplementationRate() const;
    void UpdateFinanceHistory();
    void InitialiseFinanceHistory();

    float GetCost();
    float GetIncome();
    float GetCostAtVal(float v);
    float GetIncomeAtVal(float v);
    float PredictQuarterlyIncome(float v);
    float PredictQuarterlyCost(float v);

    // The minister's competence in the post; that of a vacant post when nobody holds it.
    float GetMinisterialCompetence() const;
    // How strongly the group's minister carries the policy's effects and implementation.
    float GetMinisterialEffect() const;

    // The share of voters the policy pleases; for a policy not in force a fuzzy estimate,
    // drawn once a turn however often the screens ask, from the interface random table (only
    // screens ask, and looking must not change the game's course).
    void CalculatePopularity();
    float GetPopularity();

    // Hands every effect on a voter group to the election-time cynicism check; called when
    // the player has just changed or cancelled the policy.
    void CalculateCynicism();

    // True when the policy exists in the current mission.
    bool IsAllowed() const;

    SIM_NeuralEffect* GetInputEffect() const;

    SIM_PolicyGroup* PGroup = nullptr; // not owned
    SIM_Neuron CostNeuron;             // scales the cost; name + "_cost"
    SIM_Neuron IncomeNeuron;           // scales the income; name + "_income"
    std::string IconTexture;           // "icons_<name in lower case>.dds"
    float Implementation = 0.0f;       // 0..1, how far the policy has taken hold
    std::string Description;
    int IntroduceCost = 0; // political capital of each change
    int CancelCost = 0;
    int RaiseCost = 0;
    int LowerCost = 0;
    std::string SliderName;
    std::string Row; // the whole table row, read again for the connections
    bool BCancellable = true;
    int ImplementationTurns = 0;                     // the delay of the input effect
    SIM_Neuron* PPlayerInputNeuron = nullptr;        // owned; its base is the slider
    SIM_FinanceObject Finance;                       // the money at the current setting
    std::string IncomeMultiplierInputs;              // input cells of the income neuron
    std::string CostMultiplierInputs;                // input cells of the cost neuron
    std::vector<std::string> Flags;                  // every flag word of the row
    std::vector<std::string> AllowedMissions;        // empty: every mission
    float Popularity = 0.0f;                         // 0..1
    bool BPopularityCached = false;                  // cleared every turn
    GUI_PolicySliderConfig* PSliderConfig = nullptr; // not owned
    float CostHistory[kFinanceHistory] = {};         // quarterly, newest first; 0 while inactive
    float IncomeHistory[kFinanceHistory] = {};       // quarterly, newest first, never below 0
};
