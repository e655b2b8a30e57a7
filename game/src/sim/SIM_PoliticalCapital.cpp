// Political capital: the points the player spends on policy changes and on firing ministers.
#include "SIM_PoliticalCapital.h"

#include "GDebugEngine.h"
#include "SIM_SimulationConfig.h"
#include "app_options.h"

// Keeps a balance that the ministers' income fills and spending drains. Initialise sets the first
// balance without a cap; NextTurn adds income, works out a fresh cap and trims to it. The option
// is looked up at each of these calls, so a change to it takes effect at the next one.
SIM_PoliticalCapital::MinisterPointsSource SIM_PoliticalCapital::PMinisterPoints = nullptr;

namespace
{
constexpr int kUnlimitedPoints = 9999; // the balance while political capital is switched off

bool CapitalIsOn()
{
    return APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL");
}
} // namespace

int SIM_PoliticalCapital::CalcNewPoints()
{
    if (!PMinisterPoints) return 0;
    float sum = 0.0f;
    for (float points : PMinisterPoints())
        sum += points;
    // Truncated once, after summing: 2.6 and 2.6 give 5, not 4.
    return static_cast<int>(sum);
}

void SIM_PoliticalCapital::Initialise()
{
    CurrentPoints = CapitalIsOn() ? CalcNewPoints() : kUnlimitedPoints;
}

int SIM_PoliticalCapital::NextTurn()
{
    if (!CapitalIsOn()) CurrentPoints = kUnlimitedPoints;
    const int income = CalcNewPoints();
    CurrentPoints += income;
    // Truncated as well: an income of 7 with a multiplier of 2.5 caps at 17. A turn without income
    // gives a cap of 0, which wipes the balance.
    Cap = static_cast<int>(static_cast<float>(income) *
                           SIM_GetSimConfig()->Get("POLITICAL_CAPITAL_MAX_MULTIPLIER"));
    if (CurrentPoints > Cap) CurrentPoints = Cap;
    return Cap;
}

void SIM_PoliticalCapital::SpendPoints(int points)
{
    if (!CapitalIsOn()) return;
    CurrentPoints -= points;
    // The points are already subtracted here, so callers must compare the cost with the balance
    // first.
    G_ASSERT(CurrentPoints >= 0, "CurrentPoints >= 0");
}

SIM_PoliticalCapital* SIM_GetPoliticalCapital()
{
    static SIM_PoliticalCapital instance;
    return &instance;
}
