// The neural model as a whole: builds a new game's network, runs each turn in a fixed order, tears it down.
#include "SIM_Simulation.h"

#include "APP_DataFiles.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "SIM_DilemmaManager.h"
#include "SIM_EventManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_GameState.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_Names.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Neuron.h"
#include "SIM_OverrideManager.h"
#include "SIM_PartyManager.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Script.h"
#include "SIM_SimValueManager.h"
#include "SIM_SituationManager.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"
#include "APP_Environment.h"
#include "app_options.h"

#include <algorithm>
#include <cstdio>

// Carries the model through a new game (Initialise), a turn (NextTurn), a load (PreLoad, then
// PostLoad) and a teardown (Release), which also opens both ways of building a model. Neurons and
// effects register in AllNeurons and AllEffects; ResortNeurons splits both lists into a core half
// and a voter half. The warm-up walks the halves, a turn walks the full lists. So tables come
// before ResolveConnections, linking before ResortNeurons, and sorting before
// PreCalcCoreSimulation. The static flags SIM_Neuron::BIgnoreAll and SIM_NeuralEffect::FirstCalc
// are shared with the neurons and effects and change only around these phases.
SIM_Simulation::StepTrace SIM_Simulation::PTraceStep = nullptr;

namespace
{
constexpr int kRandomTableSize = 40000;
constexpr int kClockSeed = -1;        // "OPTIONS_RANDOMSTART": seed from the clock
constexpr int kWarmUpPasses = 33;     // fills every core neuron's history before the first turn
constexpr float kTurnsPerYear = 4.0f; // a turn is one quarter
constexpr const char* kModOverrides = "data/overrides/*.ini"; // in mods only: the base data has none

// The type buckets in the order of recalculation: the core first, then the voter side.
constexpr int kCoreOrder[] = {NEURON_PLAIN,  NEURON_POLICY_INPUT, NEURON_POLICY_COSTINCOME,
                              NEURON_UNUSED, NEURON_POLICY,       NEURON_RANDOM,
                              NEURON_GRUDGE, NEURON_SIMVALUE,     NEURON_SITUATION,
                              NEURON_EVENT,  NEURON_DILEMMA,      NEURON_MINISTER};
// Together with kCoreOrder this must name each type code once: ResortNeurons rebuilds AllNeurons
// from these two arrays, so a type left out of both would silently drop its neurons from the turn.
constexpr int kVoterOrder[] = {NEURON_VOTER_INCOME,     NEURON_VOTERTYPE,          NEURON_VOTERTYPE_FREQUENCY,
                               NEURON_VOTERTYPE_INCOME, NEURON_VOTERTYPE_CYNICISM, NEURON_VOTER};

// ResortNeurons passes the type of an effect's target, not of its host, so the receiving end
// decides the side.
bool IsVoterSide(int type)
{
    return std::find(std::begin(kVoterOrder), std::end(kVoterOrder), type) != std::end(kVoterOrder);
}

// The start values of one global neuron. The lower bound is not here because InitialiseGlobals
// derives it from the slot.
struct GlobalSetup
{
    const char* Name;
    const char* GUIName;
    bool BTranslate; // GUIName is a translation key
    float Base;
    float Max;
    bool BActive;
    bool BHidden;
};

// At four turns a year the counter meets this bound at turn 200 (200 / 4 = 50).
constexpr float kYearMax = 50.0f; // the year counter runs past 1: turn number / 4

// Indexed by slot, so the rows must stand in the order of the GLOBALS enum. A swapped pair still
// compiles but gives two slots each other's name and range; a missing row leaves a null Name in
// the last slot.
const GlobalSetup kGlobals[SIM_Simulation::NUM_GLOBALS] = {
    {"_global_socialism", "GLOBALSOCIALISM", true, 0.5f, 1.0f, true, false},
    {"_global_liberalism", "GLOBALLIBERALISM", true, 0.5f, 1.0f, true, false},
    {"_security_", "_security_", false, 0.0f, 1.0f, false, true},
    {"_winning_", "_winning_", false, 0.0f, 1.0f, true, true},
    {"", "", false, 0.0f, 1.0f, false, true},
    {"_effectivedebt_", "_effectivedebt_", false, 0.0f, 1.0f, true, true},
    {"_globaleconomy_", "GLOBALECONOMY", true, 0.0f, 1.0f, true, false},
    {"_global_interest_rates_", "Global Interest Rates", false, 0.5f, 1.0f, true, true},
    {"_year", "Year", false, 0.0f, kYearMax, true, false},
};

// Load and Apply run as a pair for each pattern, so the overrides of a later pattern are applied
// on top of those of an earlier one.
void LoadAndApplyOverrides(const std::string& pattern)
{
    SIM_Simulation::Trace("SIM_OverrideManager::Load");
    SIM_GetOverrides()->Load(pattern);
    SIM_GetOverrides()->Apply();
}

// The tables of the policy groups, events, policies, statistics and situations, in this order:
// a new game and a load read them alike.
void ReadNeuronTables()
{
    // Groups come first because a situation looks its group up by name while reading its own row;
    // read later, the group would not be found.
    SIM_Simulation::Trace("SIM_PolicyGroupManager::Initialise");
    SIM_GetPolicyGroupManager()->Initialise();
    SIM_Simulation::Trace("SIM_EventManager::Initialise");
    SIM_GetEventManager()->Initialise();
    SIM_Simulation::Trace("SIM_PolicyManager::Initialise");
    SIM_GetPolicyManager()->Initialise();
    SIM_Simulation::Trace("SIM_SimValueManager::Initialise");
    SIM_GetSimValueManager()->Initialise();
    SIM_Simulation::Trace("SIM_SituationManager::Initialise");
    SIM_GetSituationsManager()->Initialise();
}

// Connection cells name neurons of any table, so they are resolved once every table is read.
void ResolveConnections()
{
    // The order counts beyond the names: effects join AllEffects as they are made, and NextTurn
    // advances them in that order, so swapping two managers here changes the order of a turn.
    SIM_Simulation::Trace("SIM_DilemmaManager::ResolveConnections");
    SIM_GetDilemmaManager()->ResolveConnections();
    SIM_Simulation::Trace("SIM_PolicyManager::ResolveConnections");
    SIM_GetPolicyManager()->ResolveConnections();
    SIM_Simulation::Trace("SIM_EventManager::ResolveConnections");
    SIM_GetEventManager()->ResolveConnections();
    SIM_Simulation::Trace("SIM_SimValueManager::ResolveConnections");
    SIM_GetSimValueManager()->ResolveConnections();
    SIM_Simulation::Trace("SIM_SituationManager::ResolveConnections");
    SIM_GetSituationsManager()->ResolveConnections();
}
} // namespace

// Built on the first call and kept until exit. The destructor is defaulted and deletes no neuron,
// so the globals and random neurons must be freed through Release before then.
SIM_Simulation* SIM_GetSimulation()
{
    static SIM_Simulation simulation;
    return &simulation;
}

// Builds over whatever model exists, since Release runs first. The stages feed each other: tables,
// links, policies and overrides, sorting, warm-up, and last the finance, history and voter steps,
// which work on the warmed-up network.
void SIM_Simulation::Initialise()
{
    Release();

    Trace("GRandom::Init");
    // Seeded before any table is read, so a draw made during the build already comes from the new
    // sequence. With the option off and NewGameSeed at its default of 1, two new games start from
    // the same seed.
    GRandom::Init(kRandomTableSize,
                  APP_GetOptions()->GetBool("OPTIONS_RANDOMSTART") ? kClockSeed : NewGameSeed);
    // Raised ahead of the build so that effects touched before the warm-up see it as well;
    // PreCalcCoreSimulation lowers it at its end.
    SIM_NeuralEffect::FirstCalc = true;
    InitialiseGlobals();

    Trace("SIM_GlobalEconomy::Initialise");
    SIM_GetGlobalEconomy()->Initialise();
    Trace("SIM_Names::Initialise");
    SIM_GetNames()->Initialise();
    Trace("SIM_PartyManager::Initialise");
    SIM_GetPartyManager()->Initialise();
    Trace("SIM_VoterManager::Initialise");
    SIM_GetVoterManager()->Initialise();
    Trace("SIM_PressureGroupManager::Open");
    SIM_GetPressureGroups()->Open();
    Trace("SIM_DilemmaManager::Initialise");
    SIM_GetDilemmaManager()->Initialise();
    ReadNeuronTables();
    Trace("SIM_GrudgeManager::Initialise");
    SIM_GetGrudgeManager()->Initialise();
    Trace("SIM_MinisterManager::Initialise");
    SIM_GetMinisters()->Initialise();

    ResolveConnections();

    Trace("SIM_PolicyManager::ImplementUncancellablePolicies");
    SIM_GetPolicyManager()->ImplementUncancellablePolicies();
    Trace("SIM_Mission::ApplyPolicies");
    if (SIM_Mission* mission = SIM_GetMissions()->GetCurrent()) mission->ApplyPolicies();
    ApplyMissionSpecificData(true);
    // Must follow every step that can add neurons or effects. AddNeuron and AddNeuralEffect fill
    // only the full lists, so anything added after the sort is missing from the core and voter
    // halves and the warm-up would skip it.
    ResortNeurons();
    PreCalcCoreSimulation();

    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    Trace("SIM_FinanceManager::InitialiseDebt");
    // Finance waits for the warm-up because amounts depend on neuron values; a situation's cost,
    // for instance, is computed from its Value. Income and expenditure are calculated twice: once
    // for the figures UpdateHistory records, and again after the finance manager's NextTurn.
    finance->InitialiseDebt();
    Trace("SIM_FinanceManager::ProcessCreditRating");
    finance->ProcessCreditRating(true);
    Trace("SIM_FinanceManager::ApplyInterestRateCalculations");
    finance->ApplyInterestRateCalculations();
    Trace("SIM_FinanceManager::CalculateIncomeAndExpenditure");
    finance->CalculateIncomeAndExpenditure();
    Trace("SIM_FinanceManager::UpdateHistory");
    finance->UpdateHistory();
    Trace("SIM_GlobalEconomy::BackProjectHistory");
    SIM_GetGlobalEconomy()->BackProjectHistory();
    Trace("SIM_FinanceManager::NextTurn");
    finance->NextTurn();
    Trace("SIM_FinanceManager::CalculateIncomeAndExpenditure");
    finance->CalculateIncomeAndExpenditure();
    Trace("SIM_VoterManager::BackprojectHistory");
    SIM_GetVoterManager()->BackprojectHistory();
    Trace("SIM_FinanceManager::BackprojectData");
    finance->BackprojectData();
    Trace("SIM_PollsManager::Initialise");
    SIM_GetPollsManager()->Initialise();
    Trace("SIM_VoterManager::PreCalculateIncome");
    SIM_GetVoterManager()->PreCalculateIncome();
    Trace("SIM_VoterManager::PreJoinParties");
    SIM_GetVoterManager()->PreJoinParties();
    Trace("SIM_PolicyManager::InitialiseFinanceHistories");
    SIM_GetPolicyManager()->InitialiseFinanceHistories();
    // Set last, so the flag is true only when every step of the build has run.
    BInitialised = true;
}

// Overwrites the slots without freeing what they held, so the globals must have been released
// before; both callers run Release first. With the lists empty at that point, the globals are also
// the first neurons GetNeuronByName meets until the sort.
void SIM_Simulation::InitialiseGlobals()
{
    Trace("SIM_Simulation::InitialiseGlobals");
    for (int slot = 0; slot < NUM_GLOBALS; ++slot)
    {
        const GlobalSetup& setup = kGlobals[slot];
        SIM_Neuron* neuron = new SIM_Neuron;
        neuron->Type = NEURON_SIMVALUE;
        neuron->Name = setup.Name;
        neuron->GUIName =
            setup.BTranslate ? std::string(GTranslation::GetString(setup.GUIName)) : setup.GUIName;
        neuron->Base = setup.Base;
        // Only the year is kept from going below zero: it ranges from 0 to 50, the other globals
        // from -1 to 1.
        neuron->Min = slot == GLOBAL_YEAR ? 0.0f : -1.0f;
        neuron->Max = setup.Max;
        neuron->BActive = setup.BActive;
        neuron->BHidden = setup.BHidden;
        PGlobals[slot] = neuron;
        AddNeuron(neuron);
        // Calculated at once so that a global has a value before the managers read their tables.
        neuron->CalculateValue();
    }
}

// The loop variable is a reference to the slot, so setting it to null clears PGlobals itself.
// NextTurn and PostLoad test their slot for null, and a second call finds nothing to delete.
void SIM_Simulation::ReleaseGlobals()
{
    for (SIM_Neuron*& neuron : PGlobals)
    {
        if (!neuron) continue;
        RemoveNeuron(neuron);
        delete neuron;
        neuron = nullptr;
    }
}

// RemoveNeuron takes each one out of AllNeurons only; the copies of the pointers in CoreNeurons go
// when Release clears that list right afterwards.
void SIM_Simulation::ClearRandomNeurons()
{
    for (SIM_RandomNeuron* neuron : RandomNeurons)
    {
        RemoveNeuron(neuron);
        delete neuron;
    }
    RandomNeurons.clear();
}

// Enters two lists: AllNeurons so that it is recalculated each turn, and RandomNeurons to hand
// over ownership. ClearRandomNeurons deletes it, so the caller must not.
void SIM_Simulation::AddRandomNeuron(SIM_RandomNeuron* neuron)
{
    AllNeurons.push_back(neuron);
    RandomNeurons.push_back(neuron);
}

// Keeps the order of the remaining effects, which is the order of a turn, and does nothing for an
// unknown pointer. The effect is not deleted, and the core and voter halves change only at the
// next ResortNeurons.
void SIM_Simulation::RemoveNeuralEffect(SIM_NeuralEffect* effect)
{
    AllEffects.erase(std::remove(AllEffects.begin(), AllEffects.end(), effect), AllEffects.end());
}

// Also runs on a model that was never built: null globals are skipped and empty lists stay empty.
// The factories are cleared last, after every manager and list that may still point into their
// pools.
void SIM_Simulation::Release()
{
    // The managers delete their neurons while no destructor touches an effect or a list;
    // the pools below then drop every effect and voter at once.
    SIM_Neuron::BIgnoreAll = true;
    Trace("SIM_PressureGroupManager::Close");
    SIM_GetPressureGroups()->Close();
    Trace("SIM_PartyManager::Release");
    SIM_GetPartyManager()->Release();
    Trace("SIM_IssueManager::Release");
    SIM_GetIssueManager()->Release();
    Trace("SIM_DilemmaManager::Release");
    SIM_GetDilemmaManager()->Release();
    Trace("SIM_EventManager::Release");
    SIM_GetEventManager()->Release();
    Trace("SIM_PolicyManager::Release");
    SIM_GetPolicyManager()->Release();
    Trace("SIM_SituationManager::Release");
    SIM_GetSituationsManager()->Release();
    Trace("SIM_SimValueManager::Release");
    SIM_GetSimValueManager()->Release();
    Trace("SIM_VoterManager::Release");
    SIM_GetVoterManager()->Release();
    Trace("SIM_PolicyGroupManager::Release");
    SIM_GetPolicyGroupManager()->Release();
    Trace("SIM_MinisterManager::Release");
    SIM_GetMinisters()->Release();
    Trace("SIM_GrudgeManager::ClearGrudges");
    SIM_GetGrudgeManager()->ClearGrudges();
    ReleaseGlobals();
    ClearRandomNeurons();
    CoreNeurons.clear();
    VoterNeurons.clear();
    AllNeurons.clear();
    SIM_Neuron::All.clear();
    // Lowered only after the last neuron is gone, and before new ones are made: while it is set, a
    // destructor such as that of SIM_Situation leaves its pointer in AllNeurons.
    SIM_Neuron::BIgnoreAll = false;
    AllEffects.clear();
    CoreEffects.clear();
    VoterEffects.clear();
    BInitialised = false;
    Trace("SIM_NeuralFactory::Clear");
    SIM_GetNeuralFactory()->Clear();
    Trace("SIM_VoterFactory::Clear");
    SIM_GetVoterFactory()->Clear();
}

// Applies in layers: the mission's overrides, its scripts, the user's overrides folder, then the
// mods, so a later layer works on the result of the earlier ones. With runScripts false only the
// scripts are left out.
void SIM_Simulation::ApplyMissionSpecificData(bool runScripts)
{
    std::string folder = ".";
    if (SIM_Mission* mission = SIM_GetMissions()->GetCurrent())
    {
        const std::size_t cut = mission->path.find_last_of("/\\");
        if (cut != std::string::npos) folder = mission->path.substr(0, cut);
    }
    LoadAndApplyOverrides(folder + "/overrides/*.ini");
    if (runScripts)
    {
        for (const std::string& script : APP_FindFiles(folder + "/scripts/*.txt"))
        {
            Trace("SIM_Script::RunScript");
            SIM_GetScript()->RunScript(script);
        }
    }
    LoadAndApplyOverrides(APP_GetEnvironment()->OverridesFolder + "/*.ini");
    // Each mod's folder is loaded and applied on its own, in load order.
    for (const std::string& pattern : APP_GetModCopies(kModOverrides))
        LoadAndApplyOverrides(pattern);
}

// A stable bucket sort: neurons of one type keep their relative order, so sorting again changes
// nothing. PostLoad relies on this to keep the random neurons in the order it has just restored.
void SIM_Simulation::ResortNeurons()
{
    Trace("SIM_Simulation::ResortNeurons");
    std::list<SIM_Neuron*> buckets[NEURON_NUM_TYPES];
    for (SIM_Neuron* neuron : AllNeurons)
    {
        // Codes are 0..17 by construction; anything else joins the plain bucket.
        const int type = neuron->Type >= 0 && neuron->Type < NEURON_NUM_TYPES ? neuron->Type : NEURON_PLAIN;
        buckets[type].push_back(neuron);
    }
    AllNeurons.clear();
    CoreNeurons.clear();
    VoterNeurons.clear();
    for (int type : kCoreOrder)
        CoreNeurons.insert(CoreNeurons.end(), buckets[type].begin(), buckets[type].end());
    for (int type : kVoterOrder)
        VoterNeurons.insert(VoterNeurons.end(), buckets[type].begin(), buckets[type].end());
    AllNeurons = CoreNeurons;
    AllNeurons.insert(AllNeurons.end(), VoterNeurons.begin(), VoterNeurons.end());

    // An effect from a policy into a voter type counts as a voter effect, so the warm-up advances
    // it once and not 33 times. An effect without a target goes to the core. AllEffects itself
    // keeps its creation order.
    CoreEffects.clear();
    VoterEffects.clear();
    for (SIM_NeuralEffect* effect : AllEffects)
        (effect->PTarget && IsVoterSide(effect->PTarget->Type) ? VoterEffects : CoreEffects)
            .push_back(effect);
}

void SIM_Simulation::PreCalcCoreSimulation()
{
    Trace("SIM_Simulation::PreCalcCoreSimulation");
    SIM_NeuralEffect::FirstCalc = true;
    for (int pass = 0; pass < kWarmUpPasses; ++pass)
    {
        // Neurons come before effects here, the reverse of NextTurn, so that even in the first
        // pass the effects work from hosts that have been calculated.
        for (SIM_Neuron* neuron : CoreNeurons)
        {
            neuron->CalculateValue();
            neuron->UpdateHistory();
        }
        for (SIM_NeuralEffect* effect : CoreEffects)
            effect->NextTurn();
        Trace("SIM_VoterManager::PreSimulatedNextTurn");
        SIM_GetVoterManager()->PreSimulatedNextTurn();
        Trace("SIM_SituationManager::NextTurn");
        // Situations compare the value just calculated in this pass, so one that starts here
        // drives its outputs from the next pass on.
        SIM_GetSituationsManager()->NextTurn();
    }
    // The voter side is calculated once, on the warmed-up core.
    for (SIM_Neuron* neuron : VoterNeurons)
    {
        neuron->CalculateValue();
        neuron->UpdateHistory();
    }
    // Raised again because the voter effects advance for the first time here and must see the flag
    // whatever the passes left in it.
    SIM_NeuralEffect::FirstCalc = true;
    for (SIM_NeuralEffect* effect : VoterEffects)
        effect->NextTurn();
    Trace("SIM_VoterManager::NextTurn");
    SIM_GetVoterManager()->NextTurn();
    SIM_NeuralEffect::FirstCalc = false;
}

// Managers act first, on the values of the last turn; then effects and neurons are recalculated;
// then the parties, voters, polls and budget follow from the new values.
void SIM_Simulation::NextTurn()
{
    Trace("SIM_IssueManager::Initialise");
    // Comes before the other managers because they add to it: a situation that starts or ends
    // further down files its notice for this turn.
    SIM_GetIssueManager()->Initialise();
    Trace("SIM_MinisterManager::NextTurn");
    SIM_GetMinisters()->NextTurn();
    Trace("SIM_EventManager::NextTurn");
    SIM_GetEventManager()->NextTurn();
    Trace("SIM_PressureGroupManager::NextTurn");
    SIM_GetPressureGroups()->NextTurn();
    Trace("SIM_PolicyManager::NextTurn");
    SIM_GetPolicyManager()->NextTurn();
    Trace("SIM_GlobalEconomy::NextTurn");
    SIM_GetGlobalEconomy()->NextTurn();
    Trace("SIM_SituationManager::NextTurn");
    // Neurons are recalculated further down, so a threshold crossed in one turn acts in the next:
    // with a start threshold of 0.6, a value that reaches 0.62 in turn 5 starts the situation in
    // turn 6.
    SIM_GetSituationsManager()->NextTurn();
    Trace("SIM_FinanceManager::NextTurn");
    SIM_GetFinanceManager()->NextTurn();

    if (SIM_Neuron* year = PGlobals[GLOBAL_YEAR])
    {
        // The cast keeps the quarters: turn 6 gives 1.5. The year is calculated ahead of the
        // effects so that they read the new date; its history is left to the loop below, which
        // records one entry a turn.
        year->Base = static_cast<float>(SIM_GetGameState()->CurrentTurn) / kTurnsPerYear;
        year->CalculateValue();
    }

    // Each neuron pushes its new value into its outputs, so later types see this turn's
    // values of earlier ones and earlier types see last turn's values of later ones.
    Trace("SIM_NeuralEffect::NextTurn");
    for (SIM_NeuralEffect* effect : AllEffects)
        effect->NextTurn();
    Trace("SIM_Neuron::CalculateValue");
    for (SIM_Neuron* neuron : AllNeurons)
    {
        neuron->CalculateValue();
        neuron->UpdateHistory();
    }

    Trace("SIM_DilemmaManager::NextTurn");
    SIM_GetDilemmaManager()->NextTurn();
    Trace("SIM_PartyManager::NextTurn");
    SIM_GetPartyManager()->NextTurn();
    Trace("SIM_VoterManager::NextTurn");
    SIM_GetVoterManager()->NextTurn();
    Trace("SIM_PollsManager::NextTurn");
    SIM_GetPollsManager()->NextTurn();
    Trace("SIM_GrudgeManager::NextTurn");
    SIM_GetGrudgeManager()->NextTurn();
    Trace("SIM_FinanceManager::CalculateIncomeAndExpenditure");
    // The budget is calculated only now because costs and incomes depend on the values just
    // computed; UpdateHistory must follow it to record this turn's figures.
    SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
    Trace("SIM_FinanceManager::UpdateHistory");
    SIM_GetFinanceManager()->UpdateHistory();
}

// Builds the network without values: unlike Initialise it neither seeds the random tables, applies
// policies nor warms up, since the saved-game code works between this call and PostLoad.
// BInitialised stays false until PostLoad ends.
void SIM_Simulation::PreLoad()
{
    Release();
    InitialiseGlobals();
    Trace("SIM_FinanceManager::Initialise");
    SIM_GetFinanceManager()->Initialise();
    Trace("SIM_PartyManager::Initialise");
    SIM_GetPartyManager()->Initialise();
    Trace("SIM_VoterManager::PreLoad");
    SIM_GetVoterManager()->PreLoad();
    Trace("SIM_PressureGroupManager::Open");
    SIM_GetPressureGroups()->Open();
    ReadNeuronTables();
    Trace("SIM_MinisterManager::PreLoad");
    SIM_GetMinisters()->PreLoad();
    Trace("SIM_GrudgeManager::Initialise");
    SIM_GetGrudgeManager()->Initialise();
    ResolveConnections();
}

void SIM_Simulation::PostLoad()
{
    // Random neurons take the table's draws in list order. A new game makes the dilemmas'
    // before all others, a load only when it reads the dilemmas: put them back in front, or
    // every reload deals the same draws to other neurons and the game drifts from its course.
    std::list<SIM_Neuron*> dilemmaRandoms;
    for (auto it = AllNeurons.begin(); it != AllNeurons.end();)
    {
        const SIM_Neuron* neuron = *it;
        // A random neuron is recognised by the target of its first output. The tests run left to
        // right, so front() is not reached on an empty list nor a null target read.
        const bool dilemmaRandom = neuron->Type == NEURON_RANDOM && !neuron->Outputs.empty() &&
                                   neuron->Outputs.front()->PTarget &&
                                   neuron->Outputs.front()->PTarget->Type == NEURON_DILEMMA;
        // Taken before the splice: afterwards the iterator belongs to dilemmaRandoms, and stepping
        // it would leave AllNeurons.
        auto next = std::next(it);
        if (dilemmaRandom) dilemmaRandoms.splice(dilemmaRandoms.end(), AllNeurons, it);
        it = next;
    }
    // Searched after the dilemmas' neurons are out, so it finds the first of the others, or the
    // end if there is none. Random neurons r1, d1, r2, d2, where the d's feed dilemmas, become d1,
    // d2, r1, r2.
    const auto firstRandom =
        std::find_if(AllNeurons.begin(), AllNeurons.end(),
                     [](const SIM_Neuron* neuron) { return neuron->Type == NEURON_RANDOM; });
    AllNeurons.splice(firstRandom, dilemmaRandoms);
    // Must follow the splice, as it copies the order within each type into CoreNeurons, and must
    // precede the first turn, which walks the sorted list.
    ResortNeurons();
    for (SIM_NeuralEffect* effect : AllEffects)
        effect->CalculateCurrentEffect();
    // Replaces the start value of 0.0 from kGlobals with the loaded one.
    if (SIM_Neuron* winning = PGlobals[GLOBAL_WINNING]) winning->Base = winning->Value;
    Trace("SIM_VoterManager::PostLoad");
    SIM_GetVoterManager()->PostLoad();
    // A loaded game is a built game: shut-down releases it only when this is set, and the
    // per-turn autoload passes through Release, which clears it.
    BInitialised = true;
}

// The match is exact and the first in list order wins, which after a sort means the earlier type.
// A miss returns null with a warning, whose text is cut at 255 characters.
SIM_Neuron* SIM_Simulation::GetNeuronByName(std::string name)
{
    for (SIM_Neuron* neuron : AllNeurons)
        if (neuron->Name == name) return neuron;
    char text[256];
    std::snprintf(text, sizeof(text), "Failed to find neuron: [%s]", name.c_str());
    G_WARNING(text);
    return nullptr;
}

// Returns the oldest effect between the two names, and null without a warning, unlike
// GetNeuronByName. Effects lacking either end are passed over.
SIM_NeuralEffect* SIM_Simulation::GetEffect(std::string host, std::string target)
{
    for (SIM_NeuralEffect* effect : AllEffects)
        if (effect->PHost && effect->PTarget && effect->PHost->Name == host &&
            effect->PTarget->Name == target)
            return effect;
    return nullptr;
}

namespace
{
// Dilemmas, random neurons and events change between otherwise equal runs.
bool InDeveloperChecks(const SIM_Neuron* neuron)
{
    return neuron->Type != NEURON_DILEMMA && neuron->Type != NEURON_RANDOM && neuron->Type != NEURON_EVENT;
}
} // namespace

// A plain sum, not a checksum: changes of +0.1 and -0.1 cancel out. Float rounding depends on the
// order of adding, so compare only runs with the same list order.
float SIM_Simulation::CalcCRC()
{
    float sum = 0.0f;
    for (const SIM_Neuron* neuron : AllNeurons)
        if (InDeveloperChecks(neuron)) sum += neuron->Value;
    return sum;
}

// Writes one line for each neuron CalcCRC would count, in turn order, so two dumps can be compared
// line by line. An existing file is replaced; if it cannot be opened, nothing is written.
void SIM_Simulation::DebugDumpData(std::string file)
{
    FILE* out = std::fopen(file.c_str(), "w");
    G_ASSERT(out != nullptr, "pfile");
    if (!out) return;
    for (const SIM_Neuron* neuron : AllNeurons)
        if (InDeveloperChecks(neuron))
            std::fprintf(out, "[%d][%s][%d] - %f\n", neuron->Type, neuron->Name.c_str(),
                         static_cast<int>(neuron->Inputs.size()), static_cast<double>(neuron->Value));
    std::fclose(out);
}
