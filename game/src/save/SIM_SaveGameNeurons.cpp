// Saved games: the neurons of the data tables (policies, situations, dilemmas, statistics, voter groups).
#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_LoadGame.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <cstdio>
#include <set>
#include <string>

namespace
{
// The array passed in must hold at least kFinanceHistory floats. The same count is read back into
// CostHistory and IncomeHistory by LoadPolicies, so the two sides have to change together.
std::string FinanceList(const float* values)
{
    return SIM_SaveGame::FixedList(values, kFinanceHistory, 3);
}

// A neuron's value keeps within the neuron's own range, as every calculation of it does.
SIM_SaveField ValueField(const char* key, SIM_Neuron* neuron)
{
    // The field gets the address of the neuron's Value, so reading it writes straight into the
    // neuron. Min and Max are taken at the moment of the call, so the neuron's range must be set
    // before its record is read.
    return SIM_SaveField::Float(key, &neuron->Value, neuron->Min, neuron->Max);
}
} // namespace

// ---- The policies ----

void SIM_SaveGame::SavePolicies()
{
    // The keys go out in the order LoadPolicies asks for them; a new key needs the same place in
    // both methods.
    SaveString("<policies>");
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
    {
        SaveString("<policy>");
        SaveKeyValue("name", policy->Name);
        SaveKeyValue("imp", policy->Implementation);
        // A policy without a slider neuron still writes the key, as 0, so each record has the same
        // shape and the loader needs no special case.
        SaveKeyValue("targ", policy->PPlayerInputNeuron ? policy->PPlayerInputNeuron->Value : 0.0f);
        SaveKeyValue("val", policy->Value);
        SaveHistory(policy, "history");
        SaveActiveHistory(policy, "activehistory");
        SaveKeyValue("active", policy->BActive ? 1 : 0);
        SaveKeyValue("cost_mult", policy->CostNeuron.Value);
        SaveKeyValue("incom_mult", policy->IncomeNeuron.Value);
        SaveKeyValue("costhistory", FinanceList(policy->CostHistory));
        SaveKeyValue("incomehistory", FinanceList(policy->IncomeHistory));
        SaveKeyValue("earn_scalar", policy->Finance.IncomeMultiplier);
        SaveKeyValue("cost_scalar", policy->Finance.CostMultiplier);
        SaveString("</policy>");
    }
    SaveString("</policies>");
}

// Fills policies that already exist and creates none: each record is matched by name, and a policy
// the save doesn't mention keeps the figures its set-up gave it.
void SIM_LoadGame::LoadPolicies()
{
    Seek("policies", false);
    std::set<const void*> read; // a policy's record comes once
    while (CheckNextTag("policy"))
    {
        Seek("policy", false);
        LoadVar("name", SIM_SaveLimits::kLongestName);
        SIM_Policy* policy =
            Lookup("unknown policy", Value, [&] { return SIM_GetPolicyManager()->GetPolicy(Value); });
        // The null test must come first, since the second half reads policy->Name. A second record
        // of the same policy fails Unique and is passed over, so the first one stands.
        if (policy && Unique(read, policy, "duplicate record", policy->Name))
        {
            // The implementation and the slider are shares from 0 to 1.
            float slider = policy->PPlayerInputNeuron ? policy->PPlayerInputNeuron->Base : 0.0f;
            LoadFields({SIM_SaveField::Float("imp", &policy->Implementation, 0.0, 1.0),
                        SIM_SaveField::Float("targ", &slider, 0.0, 1.0), ValueField("val", policy)});
            // The slider goes through a local because the policy may have no PPlayerInputNeuron to
            // read into. The local starts from the neuron's Base, so if no saved figure is taken,
            // the policy is set to the position it already had.
            policy->SetSlider(slider);
            LoadHistory(policy, "history");
            LoadActiveHistory(policy, "activehistory");
            int active = 0;
            LoadInt(&active, "active");
            policy->BActive = active != 0;
            // The cost and income multipliers are neurons in their own right, each held to its own
            // range. Their outputs are refreshed right after reading, or the effects leaving them
            // would still carry the value from before the load.
            LoadField(ValueField("cost_mult", &policy->CostNeuron));
            policy->CostNeuron.UpdateOutputs();
            LoadField(ValueField("incom_mult", &policy->IncomeNeuron));
            policy->IncomeNeuron.UpdateOutputs();
            LoadFloatList("costhistory", policy->CostHistory, kFinanceHistory, false, 0.0f);
            LoadFloatList("incomehistory", policy->IncomeHistory, kFinanceHistory, false, 0.0f);
            LoadFloat(&policy->Finance.IncomeMultiplier, "earn_scalar");
            LoadFloat(&policy->Finance.CostMultiplier, "cost_scalar");
            // Comes after the value, the active flag and the finance figures are in place, so both
            // calls work on the complete policy and not on a half-read one.
            policy->UpdateOutputs();
            policy->PostLoad();
        }
        // Reached by read, unknown and duplicate records alike. It passes over whatever is left of
        // the record, so that the next CheckNextTag looks at the next policy or at the end of the
        // section.
        Seek("/policy", false);
    }
    Seek("/policies", false);
}

// ---- The situations ----

void SIM_SaveGame::SaveSituations()
{
    SaveString("<situations>");
    for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
    {
        SaveString("<situation>");
        SaveKeyValue("name", situation->Name);
        SaveKeyValue("val", situation->Value);
        SaveKeyValue("active", situation->BActive ? 1 : 0);
        SaveHistory(situation, "history");
        SaveActiveHistory(situation, "activehistory");
        SaveString("</situation>");
    }
    SaveString("</situations>");
}

void SIM_LoadGame::LoadSituations()
{
    Seek("situations", false);
    std::set<const void*> read; // a situation's record comes once
    while (CheckNextTag("situation"))
    {
        Seek("situation", false);
        LoadVar("name", SIM_SaveLimits::kLongestName);
        SIM_Situation* situation = Lookup("unknown situation", Value,
                                          [&] { return SIM_GetSituationsManager()->GetSituation(Value); });
        if (situation && Unique(read, situation, "duplicate record", situation->Name))
        {
            LoadField(ValueField("val", situation));
            int active = 0;
            LoadInt(&active, "active");
            // Activation happens only for a non-zero flag; a 0 leaves the situation as its set-up
            // made it. The histories are read after this call, so the saved ones have the last
            // word over anything activation does to them.
            if (active != 0) situation->LoadAsActive();
            LoadHistory(situation, "history");
            LoadActiveHistory(situation, "activehistory");
            situation->UpdateOutputs();
        }
        Seek("/situation", false);
    }
    Seek("/situations", false);
}

// ---- The dilemmas ----

void SIM_SaveGame::SaveDilemmas()
{
    // Only the name and the count of blocked turns are kept for a dilemma. The rest is built anew
    // by LoadDilemmas when the game is read.
    SaveString("<dilemmas>");
    for (const SIM_Dilemma* dilemma : SIM_GetDilemmaManager()->Dilemmas)
    {
        SaveString("<dilemma>");
        SaveKeyValue("name", dilemma->Name);
        SaveKeyValue("blocked", dilemma->BlockedTurns);
        SaveString("</dilemma>");
    }
    SaveString("</dilemmas>");
}

// Unlike the other loaders here, this one builds its objects before reading: Initialise and
// ResolveConnections must precede the records, or the lookups by name would have nothing to find.
// Policies and situations have to be loaded earlier, because the loops at the end send out their
// current values.
void SIM_LoadGame::LoadDilemmas()
{
    SIM_DilemmaManager* dilemmas = SIM_GetDilemmaManager();
    dilemmas->Initialise();
    dilemmas->ResolveConnections();
    Seek("dilemmas", false);
    std::set<const void*> read; // a dilemma's record comes once
    while (CheckNextTag("dilemma"))
    {
        Seek("dilemma", false);
        LoadVar("name", SIM_SaveLimits::kLongestName);
        // Must stand between LoadVar and Lookup: the lookup works on Value, so any change to the
        // name has to be made before it.
        FixupGerman();
        SIM_Dilemma* dilemma = Lookup("unknown dilemma", Value, [&] { return dilemmas->GetDilemma(Value); });
        if (dilemma && Unique(read, dilemma, "duplicate record", dilemma->Name))
            LoadField(SIM_SaveField::Int("blocked", &dilemma->BlockedTurns, 0, SIM_SaveLimits::kMostTurns));
        Seek("/dilemma", false);
    }
    Seek("/dilemmas", false);

    // The mission's override files, applied here rather than with the mission: an override
    // may act on a dilemma, which exists only now. Effects an override makes from a policy or
    // a situation then take the values those sections loaded.
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    // LoadPolicies already refreshed these outputs, but effects made by an override did not exist
    // then. A policy loaded at 0.7, for example, passes that 0.7 to such an effect only in this
    // loop. The policy's slider, cost and income neurons are refreshed too, as each has outputs of
    // its own.
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
    {
        if (policy->PPlayerInputNeuron) policy->PPlayerInputNeuron->UpdateOutputs();
        policy->CostNeuron.UpdateOutputs();
        policy->IncomeNeuron.UpdateOutputs();
        policy->UpdateOutputs();
    }
    for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
        situation->UpdateOutputs();
}

// ---- The statistics ("simvalues") ----

void SIM_SaveGame::SaveSimValues()
{
    SaveString("<simvalues>");
    for (SIM_SimValue* value : SIM_GetSimValueManager()->Values)
    {
        SaveString("<simvalue>");
        SaveKeyValue("name", value->Name);
        SaveKeyValue("value", value->Value);
        SaveHistory(value, "history");
        SaveString("</simvalue>");
    }
    SaveString("</simvalues>");
}

void SIM_LoadGame::LoadSimValues()
{
    Seek("simvalues", false);
    std::set<const void*> read; // a statistic's record comes once
    while (CheckNextTag("simvalue"))
    {
        Seek("simvalue", false);
        LoadVar("name", SIM_SaveLimits::kLongestName);
        SIM_SimValue* value =
            Lookup("unknown statistic", Value, [&] { return SIM_GetSimValueManager()->GetSimValue(Value); });
        if (value && Unique(read, value, "duplicate record", value->Name))
        {
            LoadField(ValueField("value", value));
            LoadHistory(value, "history");
            // PostLoad runs before UpdateOutputs, the reverse of LoadPolicies, so the outputs are
            // refreshed from the statistic as PostLoad leaves it.
            value->PostLoad();
            value->UpdateOutputs();
        }
        Seek("/simvalue", false);
    }
    Seek("/simvalues", false);
}

// ---- The voter groups ("votertypes") ----

void SIM_SaveGame::SaveVoterTypes()
{
    SaveString("<votertypes>");
    for (SIM_VoterType* type : SIM_GetVoterManager()->VoterTypes)
    {
        SaveString("<votertype>");
        SaveKeyValue("name", type->Name);
        SaveKeyValue("value", type->Value);
        SaveHistory(type, "history");
        // Of the percentage neuron only the history is written, with no key for its current value,
        // and LoadVoterTypes likewise restores just the history.
        SaveHistory(&type->PercentageNeuron, "perc_history");
        SaveKeyValue("freqval", type->FrequencyNeuron.Value);
        SaveKeyValue("income", type->IncomeNeuron.Value);
        SaveKeyValue("cynic", type->CynicismNeuron.Value);
        SaveKeyValue("complacency", type->Complacency.Value);
        SaveString("</votertype>");
    }
    SaveString("</votertypes>");
}

void SIM_LoadGame::LoadVoterTypes()
{
    Seek("votertypes", false);
    std::set<const void*> read; // a group's record comes once
    while (CheckNextTag("votertype"))
    {
        Seek("votertype", false);
        LoadVar("name", SIM_SaveLimits::kLongestName);
        SIM_VoterType* type = Lookup("unknown voter group", Value,
                                     [&] { return SIM_GetVoterManager()->GetVoterTypeByName(Value); });
        if (type && Unique(read, type, "duplicate record", type->Name))
        {
            LoadField(ValueField("value", type));
            LoadHistory(type, "history");
            LoadHistory(&type->PercentageNeuron, "perc_history");
            type->UpdateOutputs();
            // The two arrays run in parallel and in the order SaveVoterTypes writes the keys:
            // index 0 pairs "freqval" with FrequencyNeuron, index 3 pairs "complacency" with
            // Complacency. Another neuron needs an entry in both, a higher loop bound and a key at
            // the same place in the save.
            SIM_Neuron* owned[] = {&type->FrequencyNeuron, &type->IncomeNeuron, &type->CynicismNeuron,
                                   &type->Complacency};
            const char* const keys[] = {"freqval", "income", "cynic", "complacency"};
            for (int i = 0; i < 4; ++i)
            {
                LoadField(ValueField(keys[i], owned[i]));
                // Each neuron sends out its own value; the group's UpdateOutputs above was called
                // before these four were read.
                owned[i]->UpdateOutputs();
            }
        }
        Seek("/votertype", false);
    }
    Seek("/votertypes", false);
}
