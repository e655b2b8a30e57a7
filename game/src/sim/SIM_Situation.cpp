// A condition of the country (a crisis, a boom) that switches on at one value of its neuron and off below
// another.
#include "SIM_Situation.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_Changelog.h"
#include "SIM_IssueManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_Simulation.h"

SIM_Situation::SIM_Situation()
{
    Type = NEURON_SITUATION;
    BActive = false;
    Min = 0.0f;
    Max = 1.0f;
}

SIM_Situation::~SIM_Situation()
{
    if (!SIM_Neuron::BIgnoreAll) SIM_GetSimulation()->RemoveNeuron(this);
}

void SIM_Situation::Initialise(const char* row)
{
    CSV csv;
    SIM_ReadRowHead(this, row, csv);
    PGroup = SIM_GetPolicyGroupManager()->GetGroupByName(csv.GetNextString());
    G_ASSERT(PGroup != nullptr, "PGroup");
    IconTexture = csv.GetNextString();
    Extra = csv.GetNextString();
    EndMessage = csv.GetNextString();
    BGood = csv.GetNextInt() != 0;
    StartThreshold = csv.GetNextFloat();
    StopThreshold = csv.GetNextFloat();
    const float cost = static_cast<float>(csv.GetNextInt());
    const float income = static_cast<float>(csv.GetNextInt());
    Finance.CostAt0 = cost;
    Finance.CostAt1 = cost;
    Finance.IncomeAt0 = income;
    Finance.IncomeAt1 = income;
    SIM_GetSimulation()->AddNeuron(this);
}

void SIM_Situation::InitialiseConnections()
{
    // The cost and income cells are scanned too; having no comma, they link nothing.
    SIM_ReadConnectionCells(this, Row);
}

void SIM_Situation::NextTurn()
{
    if (BActive && StopThreshold > Value)
    {
        SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::SITUATION_ENDED, Name, this);
        Deactivate();
    }
    // With sane data (stop at or below start) a situation that just ended cannot start again here.
    if (!BActive && Value >= StartThreshold)
    {
        SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::SITUATION_STARTED, Name, this);
        Activate();
    }
}

void SIM_Situation::Activate()
{
    G_ASSERT(!BActive, "!BActive");
    BActive = true;
    ActiveHistory[0] = true;
    if (PGroup) PGroup->AddSituation(this);
    SIM_GetIssueManager()->AddIssue(this, ISSUE_SITSTART);
    UpdateOutputs();
}

void SIM_Situation::Deactivate()
{
    if (BActive) SIM_GetIssueManager()->AddIssue(this, ISSUE_SITEND);
    BActive = false;
    ActiveHistory[0] = false;
    if (PGroup) PGroup->RemoveSituation(this);
}

void SIM_Situation::LoadAsActive()
{
    BActive = true;
    if (PGroup) PGroup->AddSituation(this);
}

float SIM_Situation::GetCost()
{
    return Finance.GetQuarterlyCost(Value);
}

float SIM_Situation::GetIncome()
{
    return Finance.GetQuarterlyIncome(Value);
}
