// Saved games: the budget, the election calendar, the polls and the world economy.
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_LoadGame.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SimulationConfig.h"

#include <cfloat>
#include <string>
#include <vector>

namespace
{
// The budget: the seven figures of the quarter, keyed by their index, then the histories of
// the last quarters (a short list reads the missing quarters as 0) and the credit rating.
std::vector<SIM_SaveField> FinanceFields(SIM_FinanceManager* finance)
{
    return {
        SIM_SaveField::Float("0", &finance->Balance),
        SIM_SaveField::Float("1", &finance->Expenditure),
        SIM_SaveField::Float("2", &finance->Income),
        SIM_SaveField::Float("3", &finance->InterestRate),
        SIM_SaveField::Float("4", &finance->InterestPayment),
        SIM_SaveField::Float("5", &finance->Debt),
        SIM_SaveField::Float("6", &finance->DebtRatio),
        SIM_SaveField::List("incomehist", finance->IncomeHistory, kFinanceHistory, 3),
        SIM_SaveField::List("exphist", finance->ExpenditureHistory, kFinanceHistory, 3),
        SIM_SaveField::List("debthist", finance->DebtHistory, kFinanceHistory, 3),
        SIM_SaveField::List("inthist", finance->InterestRateHistory, kFinanceHistory, 3),
        // The rating names one of the agencies' grades.
        SIM_SaveField::Int("creditrating", &finance->CreditRating, 0, SIM_FinanceManager::NUM_RATINGS - 1),
        SIM_SaveField::Int("turns_since_credit", &finance->TurnsSinceRating, 0, SIM_SaveLimits::kMostTurns),
    };
}

std::vector<SIM_SaveField> ElectionFields(SIM_ElectionManager* elections)
{
    return {
        // An election may be due (0 or less) when the game is saved.
        SIM_SaveField::Int("turnsuntilelection", &elections->TurnsUntilElection, -SIM_SaveLimits::kMostTurns,
                           SIM_SaveLimits::kMostTurns),
        SIM_SaveField::Int("currentterm", &elections->CurrentTerm, 0, SIM_SaveLimits::kMostTurns),
    };
}

std::vector<SIM_SaveField> PollFields(SIM_PollsManager* polls)
{
    return {
        // Shares of the vote, from 0 to 1.
        SIM_SaveField::Float("potentialvoterate", &polls->VoteRate, 0.0, 1.0),
        SIM_SaveField::Float("peakvoterate", &polls->Peak, 0.0, 1.0),
        SIM_SaveField::List("history", polls->History, kPollHistory, 6),
    };
}

// The phase runs over one cycle from 0 to 1; a cycle shorter than a quarter would step the phase
// by more than a whole cycle a turn (and one of no length by an infinite step).
constexpr double kShortestCycleYears = 0.25;

std::vector<SIM_SaveField> EconomyFields(SIM_GlobalEconomy* economy)
{
    // A load sets no world economy up, so a refused length falls back to a new game's.
    const double newGameYears = SIM_GetSimConfig()->Get("GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS");
    return {
        SIM_SaveField::Float("pos", &economy->Phase, 0.0, 1.0),
        SIM_SaveField::Float("years", &economy->CycleLength, kShortestCycleYears, FLT_MAX, newGameYears),
        SIM_SaveField::Float("intens", &economy->Intensity),
    };
}
} // namespace

// ---- The budget ("finances") ----

void SIM_SaveGame::SaveFinance()
{
    SaveString("<finances>");
    SaveFields(FinanceFields(SIM_GetFinanceManager()));
    SaveString("</finances>");
}

void SIM_LoadGame::LoadFinances()
{
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    Seek("finances", false);
    LoadFields(FinanceFields(finance));
    finance->CalculateHistoryPeak();
    Seek("/finances", false);
}

// ---- The election calendar ----

void SIM_SaveGame::SaveElections()
{
    SaveString("<election>");
    SaveFields(ElectionFields(SIM_GetElections()));
    SaveString("</election>");
}

void SIM_LoadGame::LoadElection()
{
    SIM_ElectionManager* elections = SIM_GetElections();
    Seek("election", false);
    elections->Initialise(); // the term rules come from the mission options
    LoadFields(ElectionFields(elections));
    Seek("/election", false);
}

// ---- The polls ----

void SIM_SaveGame::SavePolls()
{
    SaveString("<polls>");
    SaveFields(PollFields(SIM_GetPollsManager()));
    SaveString("</polls>");
}

void SIM_LoadGame::LoadPolls()
{
    Seek("polls", false);
    LoadFields(PollFields(SIM_GetPollsManager()));
    Seek("/polls", false);
}

// ---- The world economy ("globaleconomy") ----

void SIM_SaveGame::SaveGlobalEconomy()
{
    SaveString("<globaleconomy>");
    SaveFields(EconomyFields(SIM_GetGlobalEconomy()));
    SaveString("</globaleconomy>");
}

void SIM_LoadGame::LoadGlobalEconomy()
{
    Seek("globaleconomy", false);
    LoadFields(EconomyFields(SIM_GetGlobalEconomy()));
    Seek("/globaleconomy", false);
}
