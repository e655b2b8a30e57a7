// A policy the government can introduce: its slider, cost and income neurons, implementation and popularity.
#include "SIM_Policy.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUtils.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_PolicySliderManager.h"
#include "SIM_Cynicism.h"
#include "SIM_FinanceManager.h"
#include "SIM_Minister.h"
#include "SIM_MissionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Notices.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"

#include <algorithm>
#include <limits>

namespace
{
// Runs a policy as a neuron whose value is its slider setting, fed by a hidden input neuron
// through a single effect. Initialise reads the fixed cells of the data row; InitialiseConnections
// later reads the rest, which name other neurons. Implement and ForceImplemented switch the policy
// on, Cancel switches it off, and the cost and income neurons are switched along with it. Cost and
// income come from the finance curve at the policy's value, multiplied by those two neurons, and
// NextTurn records them.
constexpr const char* kInputEquation = "0+(1.0*x)";
// Must equal the number of cells Initialise consumes, its skipped first cell included; a new
// column there needs a higher count here.
constexpr int kFixedCells = 18;               // cells before the "#Effects" marker
constexpr std::size_t kMinMultiplierText = 2; // shorter multiplier cells mean no inputs
constexpr float kNewPolicySlider = 0.5f;      // where a newly introduced policy starts

// A vacant post: the policy is run by civil servants alone.
constexpr float kVacantCompetence = 0.25f;
constexpr float kVacantEffect = 0.8f;

// The minister's competence moves money by up to an eighth either way.
constexpr float kIncomeBase = 0.875f;
constexpr float kCostBase = 1.125f;
constexpr float kCompetenceWeight = 0.25f;
} // namespace

SIM_Policy::SIM_Policy()
{
    Type = NEURON_POLICY;
    BActive = false;
}

SIM_Policy::~SIM_Policy()
{
    // The simulation lists these neurons by plain pointer, so they leave it before they die. The
    // cost and income neurons are members and are destroyed after this body.
    if (!SIM_Neuron::BIgnoreAll)
    {
        SIM_Simulation* simulation = SIM_GetSimulation();
        simulation->RemoveNeuron(PPlayerInputNeuron);
        simulation->RemoveNeuron(&IncomeNeuron);
        simulation->RemoveNeuron(&CostNeuron);
        simulation->RemoveNeuron(this);
    }
    delete PPlayerInputNeuron;
}

void SIM_Policy::Initialise(const char* row)
{
    // Kept because InitialiseConnections parses the same row a second time.
    Row = row ? row : "";
    SIM_Simulation* simulation = SIM_GetSimulation();
    simulation->AddNeuron(this);

    CSV csv;
    csv.Initialise(Row.c_str(), ',');
    // Each read moves the parser on by one cell, so the reads below must stay in column order,
    // even where other work stands between them.
    csv.SkipNextToken();
    Name = csv.GetNextString();
    CostNeuron.Name = Name + "_cost";
    IncomeNeuron.Name = Name + "_income";
    // A base of 1 leaves money unscaled for a policy without multiplier inputs;
    // InitialiseConnections lowers it to 0 when there are some.
    CostNeuron.Base = 1.0f;
    IncomeNeuron.Base = 1.0f;
    CostNeuron.Type = NEURON_POLICY_COSTINCOME;
    IncomeNeuron.Type = NEURON_POLICY_COSTINCOME;
    simulation->AddNeuron(&IncomeNeuron);
    simulation->AddNeuron(&CostNeuron);
    IconTexture = "icons_" + LowerCase(Name) + ".dds";
    Implementation = 0.0f;

    GUIName = csv.GetNextString();
    CostNeuron.GUIName = GUIName + GTranslation::GetString("POLICY_COST_INBRACKETS");
    IncomeNeuron.GUIName = GUIName + GTranslation::GetString("POLICY_INCOME_INBRACKETS");

    SliderName = csv.GetNextString();
    PSliderConfig = GUI_GetPolicySliders()->GetConfig(SliderName);
    G_ASSERT(PSliderConfig != nullptr, "PSliderConfig");

    Description = csv.GetNextString();
    LoadFlags(csv.GetNextString());
    IntroduceCost = csv.GetNextInt();
    CancelCost = csv.GetNextInt();
    RaiseCost = csv.GetNextInt();
    LowerCost = csv.GetNextInt();

    PGroup = SIM_GetPolicyGroupManager()->GetGroupByName(csv.GetNextString());
    G_ASSERT(PGroup != nullptr, "PGroup");

    Finance.CostAt0 = csv.GetNextFloat();
    Finance.CostAt1 = csv.GetNextFloat();
    CostMultiplierInputs = csv.GetNextString();
    ImplementationTurns = csv.GetNextInt();

    G_ASSERT(PPlayerInputNeuron == nullptr, "!PPlayerInputNeuron");
    // An existing input neuron is kept, so the policy never gets a second link from the player.
    if (!PPlayerInputNeuron)
    {
        PPlayerInputNeuron = new SIM_Neuron;
        PPlayerInputNeuron->BActive = true;
        PPlayerInputNeuron->BHidden = true;
        PPlayerInputNeuron->Type = NEURON_POLICY_INPUT;
        PPlayerInputNeuron->Name = Name + "_input";
        // A full pool has reported it: the policy then takes no input from the player.
        if (SIM_NeuralEffect* input = SIM_GetNeuralFactory()->CreateEffect())
        {
            input->Initialise(PPlayerInputNeuron, this, 1.0f, 0.0f);
            input->SetFunction(kInputEquation);
            input->SetDelay(ImplementationTurns);
        }
        simulation->AddNeuron(PPlayerInputNeuron);
    }

    Finance.IncomeAt0 = csv.GetNextFloat();
    Finance.IncomeAt1 = csv.GetNextFloat();
    IncomeMultiplierInputs = csv.GetNextString();
}

void SIM_Policy::LoadFlags(std::string text)
{
    CSV csv;
    csv.Initialise(text.c_str(), ';');
    while (!csv.Finished())
    {
        std::string flag = csv.GetNextString();
        // Empty pieces are dropped: "A;;B" gives two flags.
        if (flag.empty()) continue;
        if (flag == "UNCANCELLABLE") BCancellable = false;
        if (flag == "MULTIPLYINCOME") IncomeNeuron.Mode = 1;
        // Flags acted on above are stored too, so IsFlagSet finds them. The move empties the
        // string and has to stay last.
        Flags.push_back(std::move(flag));
    }
}

bool SIM_Policy::IsFlagSet(std::string name) const
{
    return std::find(Flags.begin(), Flags.end(), name) != Flags.end();
}

void SIM_Policy::InitialiseConnections()
{
    CSV csv;
    csv.Initialise(Row.c_str(), ',');
    for (int cell = 0; cell < kFixedCells; ++cell)
        csv.SkipNextToken();
    if (csv.GetNextString() != "#Effects") G_ERROR("Policy data corrupted");

    // Cells before "#Restricted" are effects, those after it mission names: E1, #Restricted, M1,
    // M2 makes one effect and allows two missions.
    bool restricted = false;
    while (!csv.Finished())
    {
        const std::string cell = csv.GetNextString();
        if (cell.empty()) continue;
        if (cell == "#Restricted")
            restricted = true;
        else if (restricted)
            AllowedMissions.push_back(cell);
        else
            AddEffectFromString(cell);
    }

    if (IncomeMultiplierInputs.size() >= kMinMultiplierText)
    {
        // The inputs alone now form the multiplier; a base left at 1 would be added on top of
        // them.
        IncomeNeuron.Base = 0.0f;
        OverrideInputs(&IncomeNeuron, IncomeMultiplierInputs);
    }
    if (CostMultiplierInputs.size() >= kMinMultiplierText)
    {
        CostNeuron.Base = 0.0f;
        OverrideInputs(&CostNeuron, CostMultiplierInputs);
    }

    if (PPlayerInputNeuron)
    {
        // Upstream goes first: the input neuron pushes its 0 into the link before the policy reads
        // it, and the cost and income neurons follow the policy, whose value their inputs may use.
        PPlayerInputNeuron->Base = 0.0f;
        PPlayerInputNeuron->CalculateValue();
    }
    CalculateValue();
    IncomeNeuron.CalculateValue();
    CostNeuron.CalculateValue();
}

void SIM_Policy::OverrideInputs(SIM_Neuron* target, std::string text)
{
    CSV csv;
    csv.Initialise(text.c_str(), ';');
    // Each piece between semicolons is one input cell in the form AddInputFromString takes.
    while (!csv.Finished())
        target->AddInputFromString(csv.GetNextString());
}

float SIM_Policy::CalculateValue()
{
    SIM_Neuron::CalculateValue();
    const float competence = GetMinisterialCompetence();
    // Competence 0.5 leaves both multipliers at 1. At 1 income is scaled by 1.125 and cost by
    // 0.875; a vacant post, at 0.25, gives 0.9375 and 1.0625. Fetched on every calculation, so a
    // new minister counts from the next one.
    Finance.IncomeMultiplier = kIncomeBase + kCompetenceWeight * competence;
    Finance.CostMultiplier = kCostBase - kCompetenceWeight * competence;
    return Value;
}

SIM_NeuralEffect* SIM_Policy::GetInputEffect() const
{
    // Null when the effect pool was full at Initialise, so callers have to test the result.
    if (!PPlayerInputNeuron || PPlayerInputNeuron->Outputs.empty()) return nullptr;
    return PPlayerInputNeuron->Outputs.front();
}

void SIM_Policy::SetSlider(float v)
{
    if (!PPlayerInputNeuron) return;
    // Only the input neuron and its link change here; the policy's own value follows when it is
    // next calculated.
    PPlayerInputNeuron->Base = v;
    PPlayerInputNeuron->CalculateValue();
}

void SIM_Policy::ForceSlider(float v)
{
    SetSlider(v);
    // Sets the link straight to the throttle it is heading for, so the next calculation of the
    // policy sees the new setting in full.
    if (SIM_NeuralEffect* input = GetInputEffect()) input->SetOutputThrottle(input->DesiredThrottle);
}

void SIM_Policy::Implement()
{
    if (BActive)
    {
        GetDebug()->ErrorOut("Policy already implemented");
        return;
    }
    // Comes before CalculateValue below, which reads the setting through the link. Implement
    // spends no political capital itself, whereas Cancel spends CancelCost.
    ForceSlider(kNewPolicySlider);
    History[0] = kNewPolicySlider;
    G_ASSERT(PGroup != nullptr, "PGroup");
    if (PGroup) PGroup->AddPolicy(this);
    BActive = true;
    ActiveHistory[0] = true;

    CalculateValue();
    UpdateOutputs();
    // Follows the calculation and UpdateOutputs, so that the effects are set to the throttle of
    // the new value and not of the old one.
    for (SIM_NeuralEffect* effect : Outputs)
        effect->SetOutputThrottle(effect->DesiredThrottle);

    CostNeuron.BActive = true;
    IncomeNeuron.BActive = true;
    CostNeuron.CalculateValue();
    IncomeNeuron.CalculateValue();
    // Last, so that the totals are taken with the policy and its two money neurons active.
    SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
}

void SIM_Policy::Cancel()
{
    if (!BActive)
    {
        GetDebug()->ErrorOut("Policy Already cancelled");
        return;
    }
    // Everything is switched off before the finance totals are taken again, so they no longer
    // count this policy.
    BActive = false;
    ActiveHistory[0] = false;
    if (PGroup) PGroup->RemovePolicy(this);
    SIM_GetPoliticalCapital()->SpendPoints(CancelCost);
    CostNeuron.BActive = false;
    IncomeNeuron.BActive = false;
    CostNeuron.CalculateValue();
    IncomeNeuron.CalculateValue();
    SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
    // The cancelled policy's effect lines go with it.
    SIM_GetNotices()->RefreshEffectLines();
}

void SIM_Policy::ForceImplemented(float implementation)
{
    G_ASSERT(PGroup != nullptr, "PGroup");
    if (PGroup) PGroup->AddPolicy(this);
    BActive = true;
    ActiveHistory[0] = true;

    // Takes the setting directly from the input neuron, bypassing the link, so the slider must be
    // set beforehand. From here on the policy is made to look as if it had long run at this value:
    // flat histories, effects already at full throttle.
    if (PPlayerInputNeuron) Value = PPlayerInputNeuron->Value;
    BackProjectHistory(0.0f);

    // Uses the multipliers as last calculated, so InitialiseConnections must have run. Income is
    // floored at zero, cost is not.
    const float cost = Finance.GetQuarterlyCost(Value) * CostNeuron.Value;
    const float income = std::max(0.0f, Finance.GetQuarterlyIncome(Value) * IncomeNeuron.Value);
    std::fill(std::begin(CostHistory), std::end(CostHistory), cost);
    std::fill(std::begin(IncomeHistory), std::end(IncomeHistory), income);

    Implementation = implementation;
    for (SIM_NeuralEffect* effect : Outputs)
    {
        effect->DesiredThrottle = Value;
        effect->Throttle = Value;
        effect->CalculateCurrentEffect();
        if (effect->InertialDrag > 0) effect->BackProjectHistory();
    }
    CostNeuron.BActive = true;
    IncomeNeuron.BActive = true;
}

void SIM_Policy::ApplyInitialSetting()
{
    SIM_NeuralEffect* input = GetInputEffect();
    G_ASSERT(input != nullptr, "pinput");
    // The link has to reach its target before the policy is calculated, or the first finance
    // entries below would rest on the earlier value.
    if (input) input->SetOutputThrottle(input->DesiredThrottle);
    CalculateValue();
    IncomeHistory[0] = std::max(0.0f, Finance.GetQuarterlyIncome(Value) * IncomeNeuron.Value);
    CostHistory[0] = Finance.GetQuarterlyCost(Value) * CostNeuron.Value;
}

void SIM_Policy::PostLoad()
{
    if (BActive)
    {
        G_ASSERT(PGroup != nullptr, "PGroup");
        if (PGroup) PGroup->AddPolicy(this);
    }
    // The active state of both money neurons is derived from the policy's, which must be restored
    // before this runs.
    CostNeuron.BActive = BActive;
    IncomeNeuron.BActive = BActive;
}

void SIM_Policy::NextTurn()
{
    // Dropping the cache makes the next GetPopularity work out a fresh figure.
    BPopularityCached = false;
    UpdateImplementation();
    UpdateFinanceHistory();
}

float SIM_Policy::GetImplementationRate() const
{
    // No implementation time means the policy takes hold at once.
    if (ImplementationTurns == 0) return std::numeric_limits<float>::infinity();
    // Four turns under a vacant post give 0.25 * 0.8 = 0.2 a turn, so about five turns in
    // practice.
    return (1.0f / static_cast<float>(ImplementationTurns)) * GetMinisterialEffect();
}

void SIM_Policy::UpdateImplementation()
{
    if (!BActive || Implementation >= 1.0f) return;
    // The clamp also turns the infinite rate of a policy without implementation time into exactly
    // 1, in a single turn.
    Implementation = std::clamp(Implementation + GetImplementationRate(), 0.0f, 1.0f);
}

void SIM_Policy::UpdateFinanceHistory()
{
    // Shifts every entry one turn older and drops the last. The ranges overlap, so the copy has to
    // run from the back.
    std::copy_backward(std::begin(CostHistory), std::end(CostHistory) - 1, std::end(CostHistory));
    std::copy_backward(std::begin(IncomeHistory), std::end(IncomeHistory) - 1, std::end(IncomeHistory));
    // An inactive policy records zeros, so its past figures still move along and age out.
    CostHistory[0] = BActive ? GetCost() : 0.0f;
    IncomeHistory[0] = BActive ? GetIncome() : 0.0f;
}

void SIM_Policy::InitialiseFinanceHistory()
{
    if (!BActive) return;
    std::fill(std::begin(CostHistory), std::end(CostHistory), GetCost());
    std::fill(std::begin(IncomeHistory), std::end(IncomeHistory), GetIncome());
}

float SIM_Policy::GetCost()
{
    return GetCostAtVal(Value);
}

float SIM_Policy::GetIncome()
{
    return GetIncomeAtVal(Value);
}

float SIM_Policy::GetCostAtVal(float v)
{
    // Not floored: a negative cost neuron gives a negative cost here, which PredictQuarterlyCost
    // raises to zero.
    return Finance.GetQuarterlyCost(v) * CostNeuron.Value;
}

float SIM_Policy::GetIncomeAtVal(float v)
{
    return std::max(0.0f, Finance.GetQuarterlyIncome(v) * IncomeNeuron.Value);
}

float SIM_Policy::PredictQuarterlyIncome(float v)
{
    return GetIncomeAtVal(v);
}

float SIM_Policy::PredictQuarterlyCost(float v)
{
    return std::max(0.0f, GetCostAtVal(v));
}

float SIM_Policy::GetMinisterialCompetence() const
{
    // A policy without a group is treated like one whose group has no minister.
    const SIM_Minister* minister = PGroup ? PGroup->PMinister : nullptr;
    return minister ? minister->Effectiveness : kVacantCompetence;
}

float SIM_Policy::GetMinisterialEffect() const
{
    const SIM_Minister* minister = PGroup ? PGroup->PMinister : nullptr;
    return minister ? minister->EffectMultiplier : kVacantEffect;
}

void SIM_Policy::CalculatePopularity()
{
    if (BActive)
        Popularity = SIM_GetVoterManager()->GetPopularity(this);
    else
    {
        const float fuzz = SIM_GetSimConfig()->Get("POLICY_POPULARITY_PREDICTION_FUZZINESS");
        // An inactive policy shows an estimate blurred by noise: 0.95 with a fuzziness of 0.1
        // lands between 0.85 and 1. The draw uses UIRandReal rather than RandReal, which the
        // simulation draws from.
        Popularity =
            std::clamp(SIM_GetVoterManager()->GetEstimatedPopularity(this) + GRandom::UIRandReal(-fuzz, fuzz),
                       0.0f, 1.0f);
    }
    // Caching also keeps the noise still, so repeated reads in one turn return the same figure.
    BPopularityCached = true;
}

float SIM_Policy::GetPopularity()
{
    if (!BPopularityCached) CalculatePopularity();
    return Popularity;
}

void SIM_Policy::CalculateCynicism()
{
    for (SIM_NeuralEffect* effect : Outputs)
        if (effect->PTarget && effect->PTarget->Type == NEURON_VOTERTYPE)
            SIM_GetCynicism()->ApplyCynicism(effect);
}

bool SIM_Policy::IsAllowed() const
{
    // No listed missions means no restriction. A restricted policy is refused while no mission is
    // current.
    if (AllowedMissions.empty()) return true;
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    if (!mission) return false;
    return std::find(AllowedMissions.begin(), AllowedMissions.end(), mission->name) != AllowedMissions.end();
}
