// The national budget: income, expenditure, debt, interest and the credit rating.
#pragma once

/*
 * The least the simulation core calls of SIM_FinanceManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_FinanceManager
{
public:
    void Initialise();
    void InitialiseDebt();
    void ApplyInterestRateCalculations();
    void CalculateIncomeAndExpenditure();
    void UpdateHistory();
    void NextTurn();
    void BackprojectData();
    void ProcessCreditRating(bool);
    float DebtRatio = 0.0f; // debt / GDP, 0 when the debt is not positive
};

SIM_FinanceManager* SIM_GetFinanceManager();
