// Saved games: the budget, the election calendar, the polls and the world economy.
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_LoadGame.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"

#include <cstdio>
#include <string>

// ---- Section 12: finances ----

void SIM_SaveGame::SaveFinance()
{
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    // The seven figures of the quarter are keyed by their index.
    const float figures[] = {finance->Balance,      finance->Expenditure,     finance->Income,
                             finance->InterestRate, finance->InterestPayment, finance->Debt,
                             finance->DebtRatio};
    SaveString("<finances>");
    for (int i = 0; i < 7; ++i)
        SaveKeyValue(std::to_string(i).c_str(), figures[i]);
    SaveKeyValue("incomehist", SIM_SaveGame::FixedList(finance->IncomeHistory, kFinanceHistory, 3));
    SaveKeyValue("exphist", SIM_SaveGame::FixedList(finance->ExpenditureHistory, kFinanceHistory, 3));
    SaveKeyValue("debthist", SIM_SaveGame::FixedList(finance->DebtHistory, kFinanceHistory, 3));
    SaveKeyValue("inthist", SIM_SaveGame::FixedList(finance->InterestRateHistory, kFinanceHistory, 3));
    SaveKeyValue("creditrating", finance->CreditRating);
    SaveKeyValue("turns_since_credit", finance->TurnsSinceRating);
    SaveString("</finances>");
}

void SIM_LoadGame::LoadFinances()
{
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    float* figures[] = {&finance->Balance,      &finance->Expenditure,     &finance->Income,
                        &finance->InterestRate, &finance->InterestPayment, &finance->Debt,
                        &finance->DebtRatio};
    Seek("finances", false);
    for (int i = 0; i < 7; ++i)
        LoadFloat(figures[i], std::to_string(i).c_str());
    // A short list leaves the missing quarters at 0.
    LoadFloatList("incomehist", finance->IncomeHistory, kFinanceHistory, true, 0.0f);
    LoadFloatList("exphist", finance->ExpenditureHistory, kFinanceHistory, true, 0.0f);
    LoadFloatList("debthist", finance->DebtHistory, kFinanceHistory, true, 0.0f);
    LoadFloatList("inthist", finance->InterestRateHistory, kFinanceHistory, true, 0.0f);
    LoadInt(&finance->CreditRating, "creditrating");
    LoadInt(&finance->TurnsSinceRating, "turns_since_credit");
    finance->CalculateHistoryPeak();
    Seek("/finances", false);
}

// ---- Section 14: election ----

void SIM_SaveGame::SaveElections()
{
    SIM_ElectionManager* elections = SIM_GetElections();
    SaveString("<election>");
    SaveKeyValue("turnsuntilelection", elections->TurnsUntilElection);
    SaveKeyValue("currentterm", elections->CurrentTerm);
    SaveString("</election>");
}

void SIM_LoadGame::LoadElection()
{
    SIM_ElectionManager* elections = SIM_GetElections();
    Seek("election", false);
    elections->Initialise(); // the term rules come from the mission options
    LoadInt(&elections->TurnsUntilElection, "turnsuntilelection");
    LoadInt(&elections->CurrentTerm, "currentterm");
    Seek("/election", false);
}

// ---- Section 15: polls ----

void SIM_SaveGame::SavePolls()
{
    SIM_PollsManager* polls = SIM_GetPollsManager();
    SaveString("<polls>");
    SaveKeyValue("potentialvoterate", polls->VoteRate);
    SaveKeyValue("peakvoterate", polls->Peak);
    SaveKeyValue("history", SIM_SaveGame::FixedList(polls->History, kPollHistory, 6));
    SaveString("</polls>");
}

void SIM_LoadGame::LoadPolls()
{
    SIM_PollsManager* polls = SIM_GetPollsManager();
    Seek("polls", false);
    LoadFloat(&polls->VoteRate, "potentialvoterate");
    LoadFloat(&polls->Peak, "peakvoterate");
    LoadFloatList("history", polls->History, kPollHistory, true, 0.0f);
    Seek("/polls", false);
}

// ---- Section 18: globaleconomy ----

void SIM_SaveGame::SaveGlobalEconomy()
{
    SIM_GlobalEconomy* economy = SIM_GetGlobalEconomy();
    SaveString("<globaleconomy>");
    SaveKeyValue("pos", economy->Phase);
    SaveKeyValue("years", economy->CycleLength);
    SaveKeyValue("intens", economy->Intensity);
    SaveString("</globaleconomy>");
}

void SIM_LoadGame::LoadGlobalEconomy()
{
    SIM_GlobalEconomy* economy = SIM_GetGlobalEconomy();
    Seek("globaleconomy", false);
    LoadFloat(&economy->Phase, "pos");
    LoadFloat(&economy->CycleLength, "years");
    LoadFloat(&economy->Intensity, "intens");
    Seek("/globaleconomy", false);
}
