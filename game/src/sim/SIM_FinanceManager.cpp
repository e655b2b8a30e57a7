// The national budget: income, expenditure, debt, interest and the credit rating.
#include "SIM_FinanceManager.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_MissionManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_SimulationConfig.h"

#include <algorithm>

namespace
{
// Turns the money of policies and situations into a balance, and the balance into debt, a rating
// and an interest rate that feed the next balance. The steps depend on each other in that order:
// the rating reads the neuron that ProcessDebt updates, the rate reads the rating, and the
// interest payment reads the rate. NextTurn books the balance worked out earlier, so it must run
// once a turn and before that balance is recalculated. UpdateHistory then stores the quarter for
// the chart and the balanced-budget check.
constexpr float kQuartersPerYear = 4.0f;
constexpr float kChartHeadroom = 1.1f; // the tallest figure fills 1/1.1 of the chart
constexpr int kRatingReviewGap = 1;    // turns skipped between two reviews of the rating

constexpr const char* kUpgradeEvent = "CreditRatingUpgraded";
constexpr const char* kDowngradeEvent = "CreditRatingDowngraded";

const char* const kRatingNames[SIM_FinanceManager::NUM_RATINGS] = {
    "CR_AAA", "CR_AA", "CR_A", "CR_BBB", "CR_BB", "CR_B", "CR_CCC", "CR_CC", "CR_C"};
// In the same order as kRatingNames: the index is the rating itself, so both tables must change
// together.
const char* const kRatingThresholds[SIM_FinanceManager::NUM_RATINGS] = {
    "CREDIT_RATING_AAA", "CREDIT_RATING_AA",  "CREDIT_RATING_A",  "CREDIT_RATING_BBB", "CREDIT_RATING_BB",
    "CREDIT_RATING_B",   "CREDIT_RATING_CCC", "CREDIT_RATING_CC", "CREDIT_RATING_C"};

// May give null, which the callers check before use.
SIM_Neuron* Global(int slot)
{
    return SIM_GetSimulation()->PGlobals[slot];
}
} // namespace

// The tuning constants must be loaded before the first call of SIM_GetFinanceManager, which builds
// the manager.
SIM_FinanceManager::SIM_FinanceManager()
{
    for (int i = 0; i < NUM_RATINGS; ++i)
        CreditRatingThresholds[i] = SIM_GetSimConfig()->Get(kRatingThresholds[i]);
}

void SIM_FinanceManager::Initialise()
{
    Balance = 0.0f;
    Expenditure = 0.0f;
    Income = 0.0f;
    InterestPayment = 0.0f;
    Debt = 0.0f;
    DebtRatio = 0.0f;
    std::fill(std::begin(IncomeHistory), std::end(IncomeHistory), 0.0f);
    std::fill(std::begin(ExpenditureHistory), std::end(ExpenditureHistory), 0.0f);
    std::fill(std::begin(DebtHistory), std::end(DebtHistory), 0.0f);
    std::fill(std::begin(InterestRateHistory), std::end(InterestRateHistory), 0.0f);
    CreditRating = 0;
    TurnsSinceRating = 0;
}

// Without a current mission the game starts with no debt.
void SIM_FinanceManager::InitialiseDebt()
{
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    Debt = mission ? mission->starting_debt : 0.0f;
    ProcessDebt();
}

// Savings leave both figures at 0. For example, a GDP range of 1000 to 3000 at value 0.5 gives an
// economy of 2000; a debt of 1500 is then a ratio of 0.75, and with a limit of 1.5 an effective
// debt of 1500 / 3000 = 0.5.
void SIM_FinanceManager::ProcessDebt()
{
    float effective = 0.0f;
    DebtRatio = 0.0f;
    SIM_SimValue* gdpValue = SIM_GetSimValueManager()->GetSimValue("GDP");
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    // Without the statistic "GDP" the size of the economy is unknown: the debt weighs nothing.
    if (Debt >= 0.0f && gdpValue && mission)
    {
        const float gdp = mission->min_gdp + (mission->max_gdp - mission->min_gdp) * gdpValue->Value;
        const float limit = SIM_GetSimConfig()->Get("DEBT_TO_GDP_MAX");
        // No debt over an economy of size 0 is no burden (0/0); a positive debt over it is infinite.
        if (Debt == 0.0f && gdp == 0.0f)
            G_WARNING("Mission GDP range gives an economy of 0");
        else
            DebtRatio = Debt / gdp;
        // Catches 0/0, whose NaN would pass through the clamp into the network. A positive debt
        // over 0 needs no such care: it is infinite and clamps to 1.
        if (Debt == 0.0f && gdp * limit == 0.0f)
        {
            if (limit == 0.0f) G_WARNING("Tuning constant DEBT_TO_GDP_MAX is 0");
        }
        else
            effective = std::clamp(Debt / (gdp * limit), 0.0f, 1.0f);
    }
    if (SIM_Neuron* neuron = Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT))
    {
        // ProcessCreditRating reads the neuron's Value, not its Base, so the value is recalculated
        // at once.
        neuron->Base = effective;
        neuron->CalculateValue();
    }
}

// Takes the first rating whose threshold lies strictly above the effective debt, so the thresholds
// must rise from AAA to C. With 0.1, 0.2 and 0.3 at the front, a debt of exactly 0.2 gets the
// third rating. If no threshold is high enough the worst rating stands.
void SIM_FinanceManager::ProcessCreditRating(bool silent)
{
    SIM_Neuron* neuron = Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT);
    const float effective = neuron ? neuron->Value : 0.0f;
    const int old = CreditRating;
    CreditRating = NUM_RATINGS - 1;
    for (int i = 0; i < NUM_RATINGS; ++i)
        if (CreditRatingThresholds[i] > effective)
        {
            CreditRating = i;
            break;
        }
    if (CreditRating == old || silent) return;
    // A lower index is a better rating, so a fall in the number is an upgrade.
    AnnounceRating(CreditRating < old);
}

void SIM_FinanceManager::AnnounceRating(bool upgraded)
{
    // A game whose data lack the event just moves the rating.
    if (SIM_Event* event = SIM_GetEventManager()->GetEvent(upgraded ? kUpgradeEvent : kDowngradeEvent))
        event->Trigger();
}

void SIM_FinanceManager::ApplyInterestRateCalculations()
{
    float world = 0.0f;
    if (SIM_Neuron* neuron = Global(SIM_Simulation::GLOBAL_INTEREST_RATES)) world = neuron->CalculateValue();
    // Squaring keeps the penalty small for good ratings: rating 3 adds 0.11 of the range between
    // the two rates, rating 8 adds 0.79. With the world level at 0.5 and rating 0 the rate is
    // exactly the minimum.
    const float rating = static_cast<float>(CreditRating) / 9.0f;
    const float penalty = std::clamp(rating * rating, 0.0f, 1.0f);
    const float low = SIM_GetSimConfig()->Get("INTEREST_RATE_MIN");
    const float high = SIM_GetSimConfig()->Get("INTEREST_RATE_MAX");
    // Not clamped: a high world level and a poor rating may push the rate past the maximum.
    InterestRate = low + (high - low) * (world - 0.5f + penalty);
}

// Starts from zero and leaves the debt alone, so it can be repeated within a quarter, for instance
// after a policy change. Negative incomes and costs are ignored rather than moved to the other
// side.
void SIM_FinanceManager::CalculateIncomeAndExpenditure()
{
    Income = 0.0f;
    Expenditure = 0.0f;
    GetDebug()->DebugOut("\n\n**CALCULATING SIM FINANCE");
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
    {
        if (!policy->BActive) continue;
        const float income = policy->GetIncome();
        const float cost = policy->GetCost();
        if (income > 0.0f) Income += income;
        if (cost > 0.0f) Expenditure += cost;
    }
    for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
    {
        if (!situation->BActive) continue;
        const float income = situation->GetIncome();
        const float cost = situation->GetCost();
        if (income > 0.0f) Income += income;
        if (cost > 0.0f) Expenditure += cost;
    }
    // The rate is yearly, so a debt of 8000 at 0.05 costs 100 this quarter. Savings earn nothing.
    InterestPayment = std::max(0.0f, Debt * InterestRate / kQuartersPerYear);
    if (Debt > 0.0f) Expenditure += InterestPayment;
    Balance = Income - Expenditure;
}

void SIM_FinanceManager::NextTurn()
{
    // A deficit is a negative balance, so subtracting it raises the debt: a balance of -50 adds
    // 50.
    Debt -= Balance;
    ProcessDebt();
    // With a gap of 1, a turn that finds the counter at 0 only raises it, and the next one reviews
    // the rating and clears it.
    if (TurnsSinceRating >= kRatingReviewGap)
    {
        ProcessCreditRating(false);
        TurnsSinceRating = 0;
    }
    else
        ++TurnsSinceRating;
    ApplyInterestRateCalculations();
    CalculateHistoryPeak();
}

void SIM_FinanceManager::UpdateHistory()
{
    // Runs from the oldest slot down, so that each value is copied before it is overwritten; the
    // oldest quarter drops out.
    for (int i = kFinanceHistory - 1; i > 0; --i)
    {
        IncomeHistory[i] = IncomeHistory[i - 1];
        ExpenditureHistory[i] = ExpenditureHistory[i - 1];
        DebtHistory[i] = DebtHistory[i - 1];
        InterestRateHistory[i] = InterestRateHistory[i - 1];
    }
    IncomeHistory[0] = Income;
    ExpenditureHistory[0] = Expenditure;
    DebtHistory[0] = Debt;
    InterestRateHistory[0] = InterestRate;
}

void SIM_FinanceManager::BackprojectData()
{
    for (int i = 1; i < kFinanceHistory; ++i)
    {
        IncomeHistory[i] = Income;
        ExpenditureHistory[i] = Expenditure;
        DebtHistory[i] = Debt;
        InterestRateHistory[i] = InterestRate;
    }
    // Each older quarter owed what the later one owed less that quarter's deficit.
    DebtHistory[0] = Debt;
    // With a debt of 1000, income of 200 and spending of 250, the older quarters get 950, 900 and
    // so on; a surplus makes them larger instead.
    for (int i = 1; i < kFinanceHistory; ++i)
        DebtHistory[i] = DebtHistory[i - 1] + IncomeHistory[i] - ExpenditureHistory[i];
    CalculateHistoryPeak();
    ProcessDebt();
    // Silent, because Initialise sets the rating to 0 and any worse starting rating would
    // otherwise be announced as a downgrade.
    ProcessCreditRating(true);
}

// Income and spending count as yearly sums and debt as it stands, so a quarterly income of 200
// weighs as much as a debt of 800.
void SIM_FinanceManager::CalculateHistoryPeak()
{
    Peak = 0.0f;
    for (int i = 0; i < kFinanceHistory; ++i)
    {
        Peak = std::max(Peak, IncomeHistory[i] * kQuartersPerYear);
        Peak = std::max(Peak, ExpenditureHistory[i] * kQuartersPerYear);
        Peak = std::max(Peak, DebtHistory[i]);
    }
}

// The debt ratio and the effective debt follow only at the next ProcessDebt.
void SIM_FinanceManager::SpendMoney(float amount)
{
    Debt += amount;
}

// Income and spending must be passed as yearly figures to match Peak. The peak itself comes out at
// about 0.91.
float SIM_FinanceManager::Scale(float value)
{
    if (Peak == 0.0f) return 0.0f;
    return value / (Peak * kChartHeadroom);
}

std::string SIM_FinanceManager::GetCreditRatingName()
{
    if (CreditRating < 0 || CreditRating >= NUM_RATINGS) return std::string();
    return GTranslation::GetString(kRatingNames[CreditRating]);
}

// Spending equal to income passes, and so do quarters still at zero. The quarters filled in by
// BackprojectData count like played ones.
bool SIM_FinanceManager::HasMaintainedBalancedBudget()
{
    for (int i = 0; i < kFinanceHistory; ++i)
        if (ExpenditureHistory[i] > IncomeHistory[i]) return false;
    return true;
}

SIM_FinanceManager* SIM_GetFinanceManager()
{
    static SIM_FinanceManager instance;
    return &instance;
}
