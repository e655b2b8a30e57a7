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
#include <string>

namespace
{
std::string FinanceList(const float* values)
{
    return SIM_SaveGame::FixedList(values, kFinanceHistory, 3);
}
} // namespace

// ---- The policies ----

void SIM_SaveGame::SavePolicies()
{
    SaveString("<policies>");
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
    {
        SaveString("<policy>");
        SaveKeyValue("name", policy->Name);
        SaveKeyValue("imp", policy->Implementation);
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

void SIM_LoadGame::LoadPolicies()
{
    Seek("policies", false);
    while (CheckNextTag("policy"))
    {
        Seek("policy", false);
        LoadVar("name");
        SIM_Policy* policy =
            Lookup("unknown policy", Value, [&] { return SIM_GetPolicyManager()->GetPolicy(Value); });
        if (policy)
        {
            LoadFloat(&policy->Implementation, "imp");
            float slider = 0.0f;
            LoadFloat(&slider, "targ");
            policy->SetSlider(slider);
            LoadFloat(&policy->Value, "val");
            LoadHistory(policy, "history");
            LoadActiveHistory(policy, "activehistory");
            int active = 0;
            LoadInt(&active, "active");
            policy->BActive = active != 0;
            LoadFloat(&policy->CostNeuron.Value, "cost_mult");
            policy->CostNeuron.UpdateOutputs();
            LoadFloat(&policy->IncomeNeuron.Value, "incom_mult");
            policy->IncomeNeuron.UpdateOutputs();
            LoadFloatList("costhistory", policy->CostHistory, kFinanceHistory, false, 0.0f);
            LoadFloatList("incomehistory", policy->IncomeHistory, kFinanceHistory, false, 0.0f);
            LoadFloat(&policy->Finance.IncomeMultiplier, "earn_scalar");
            LoadFloat(&policy->Finance.CostMultiplier, "cost_scalar");
            policy->UpdateOutputs();
            policy->PostLoad();
        }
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
    while (CheckNextTag("situation"))
    {
        Seek("situation", false);
        LoadVar("name");
        SIM_Situation* situation = Lookup("unknown situation", Value,
                                          [&] { return SIM_GetSituationsManager()->GetSituation(Value); });
        if (situation)
        {
            LoadFloat(&situation->Value, "val");
            int active = 0;
            LoadInt(&active, "active");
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

void SIM_LoadGame::LoadDilemmas()
{
    SIM_DilemmaManager* dilemmas = SIM_GetDilemmaManager();
    dilemmas->Initialise();
    dilemmas->ResolveConnections();
    Seek("dilemmas", false);
    while (CheckNextTag("dilemma"))
    {
        Seek("dilemma", false);
        LoadVar("name");
        FixupGerman();
        SIM_Dilemma* dilemma = Lookup("unknown dilemma", Value, [&] { return dilemmas->GetDilemma(Value); });
        int blocked = 0;
        LoadInt(&blocked, "blocked");
        if (dilemma) dilemma->BlockedTurns = blocked;
        Seek("/dilemma", false);
    }
    Seek("/dilemmas", false);

    // The mission's override files, applied here rather than with the mission: an override
    // may act on a dilemma, which exists only now. Effects an override makes from a policy or
    // a situation then take the values those sections loaded.
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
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
    while (CheckNextTag("simvalue"))
    {
        Seek("simvalue", false);
        LoadVar("name");
        SIM_SimValue* value =
            Lookup("unknown statistic", Value, [&] { return SIM_GetSimValueManager()->GetSimValue(Value); });
        if (value)
        {
            LoadFloat(&value->Value, "value");
            LoadHistory(value, "history");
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
    while (CheckNextTag("votertype"))
    {
        Seek("votertype", false);
        LoadVar("name");
        SIM_VoterType* type = Lookup("unknown voter group", Value,
                                     [&] { return SIM_GetVoterManager()->GetVoterTypeByName(Value); });
        if (type)
        {
            LoadFloat(&type->Value, "value");
            LoadHistory(type, "history");
            LoadHistory(&type->PercentageNeuron, "perc_history");
            type->UpdateOutputs();
            SIM_Neuron* owned[] = {&type->FrequencyNeuron, &type->IncomeNeuron, &type->CynicismNeuron,
                                   &type->Complacency};
            const char* const keys[] = {"freqval", "income", "cynic", "complacency"};
            for (int i = 0; i < 4; ++i)
            {
                LoadFloat(&owned[i]->Value, keys[i]);
                owned[i]->UpdateOutputs();
            }
        }
        Seek("/votertype", false);
    }
    Seek("/votertypes", false);
}
