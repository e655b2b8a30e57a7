// The national budget: income, expenditure, debt, interest and the credit rating.
#pragma once

/*
 * Each quarter the budget sums the money of the active policies and situations, adds the
 * interest on the debt to the spending, and the balance moves the debt at the next turn. The
 * debt, measured against the economy (the mission's GDP range at the value of the statistic
 * "GDP") and the tuning constant "DEBT_TO_GDP_MAX", is fed back into the simulation as the
 * base of the global neuron "_effectivedebt_"; the credit rating follows that figure, reviewed
 * every second turn, and the rating and the world interest level ("_global_interest_rates_")
 * set the interest rate. Four 20-quarter histories (newest first) feed the finance charts.
 * Amounts are millions of the mission's currency per quarter; yearly figures are times 4.
 *
 * Users: the new-game set-up and each turn (worker) drive it in the simulation's fixed order;
 * the policy screens and dilemma options recalculate the quarter on the main thread between
 * turns; scripts spend money onto the debt; the saved game stores the figures and histories.
 * Never both threads at once, so no lock.
 * The credit-rating thresholds are read once, when the manager is built (the first use).
 */

#include "SIM_Policy.h"

#include <string>

class SIM_FinanceManager
{
public:
    static constexpr int NUM_RATINGS = 9; // AAA (0) to C (8)

    SIM_FinanceManager();

    // Zeroes the figures, histories, rating and review counter of a new game or a load; the
    // interest rate, the peak and the thresholds stay.
    void Initialise();
    // The mission's starting debt, then its weight on the simulation.
    void InitialiseDebt();
    // The debt ratio and the base of "_effectivedebt_", pushed into the network at once.
    void ProcessDebt();
    // The best rating the effective debt allows; a change is announced unless silent.
    void ProcessCreditRating(bool silent);
    void ApplyInterestRateCalculations();
    // This quarter's income, spending (interest included) and balance.
    void CalculateIncomeAndExpenditure();
    // Before the network is recalculated: the balance onto the debt, the rating review, the rate.
    void NextTurn();
    // After the network is recalculated: the quarter enters the histories.
    void UpdateHistory();
    // A new game's histories: the present figures, and the debt run backwards by each balance.
    void BackprojectData();
    void CalculateHistoryPeak();
    // Straight onto the debt; the balance is not touched.
    void SpendMoney(float amount);
    // The height of a value on the finance chart; 0 while the histories hold nothing to scale by.
    float Scale(float value);
    std::string GetCreditRatingName();
    // No quarter of the 20 spent more than it earned.
    bool HasMaintainedBalancedBudget();

    float Balance = 0.0f;
    float Expenditure = 0.0f;
    float Income = 0.0f;
    float InterestRate = 0.0f;    // yearly
    float InterestPayment = 0.0f; // this quarter's, never below 0
    float Debt = 0.0f;            // negative for savings
    float DebtRatio = 0.0f;       // debt / GDP, 0 when the debt is not positive
    float IncomeHistory[kFinanceHistory] = {};
    float ExpenditureHistory[kFinanceHistory] = {};
    float DebtHistory[kFinanceHistory] = {};
    float InterestRateHistory[kFinanceHistory] = {};
    float Peak = 0.0f; // largest yearly income or spending, or debt, of the histories
    int CreditRating = 0;
    float CreditRatingThresholds[NUM_RATINGS] = {};
    int TurnsSinceRating = 0;

private:
    // Fires the event that tells the player of a new rating.
    void AnnounceRating(bool upgraded);
};

SIM_FinanceManager* SIM_GetFinanceManager();
