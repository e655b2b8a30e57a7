// A statistic of the country (such as "GDP"): an always active neuron drawn in its policy group's sector.
#include "SIM_SimValue.h"

#include "CSV.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Simulation.h"

namespace
{
// Builds a statistic from its table row in two passes. Initialise reads the row's own fields and
// registers the neuron with its group and the simulation; InitialiseConnections later parses the
// stored row again for its links to other neurons. The second pass has to wait until those neurons
// are loaded.
constexpr int kFixedCells = 11;  // cells 0..10 hold the row's own fields in both tables
constexpr int kShortestCell = 3; // anything shorter cannot name a neuron and an equation
constexpr const char* kHidden = "HIDDEN";
} // namespace

void SIM_ReadConnectionCells(SIM_Neuron* neuron, const std::string& row)
{
    CSV csv;
    csv.Initialise(row.c_str(), ',');
    for (int cell = 0; cell < kFixedCells; ++cell)
        csv.SkipNextToken();
    bool inputs = true;
    while (!csv.Finished())
    {
        const std::string cell = csv.GetNextString();
        if (cell.empty()) continue;
        // Tested before the length, since a lone "#" is shorter than the shortest cell and would
        // be skipped without switching to outputs.
        if (cell[0] == '#')
        {
            inputs = false;
            continue;
        }
        if (static_cast<int>(cell.size()) < kShortestCell) continue;
        if (inputs)
            neuron->AddInputFromString(cell);
        else
            neuron->AddEffectFromString(cell);
    }
}

SIM_SimValue::SIM_SimValue()
{
    Type = NEURON_SIMVALUE;
    BActive = true;
    // The history is filled as well, so that past turns also read as active.
    for (bool& active : ActiveHistory)
        active = true;
}

SIM_SimValue::~SIM_SimValue()
{
    // Skipped while BIgnoreAll is set; otherwise the simulation would keep a pointer to a deleted
    // neuron.
    if (!SIM_Neuron::BIgnoreAll) SIM_GetSimulation()->RemoveNeuron(this);
}

void SIM_SimValue::Initialise(const char* row)
{
    CSV csv;
    SIM_ReadRowHead(this, row, csv);
    // The cells are read in table order from cell 4 to cell 9, so a new field must not be put
    // between these reads.
    const std::string group = csv.GetNextString();
    Base = csv.GetNextFloat();
    Min = csv.GetNextFloat();
    Max = csv.GetNextFloat();
    const std::string direction = csv.GetNextString();
    if (direction == "HIGHGOOD")
        Direction = DIRECTION_HIGHGOOD;
    else if (direction == "HIGHBAD")
        Direction = DIRECTION_HIGHBAD;
    else
        Direction = DIRECTION_NEUTRAL;
    IconTexture = csv.GetNextString();

    if (group == kHidden)
    {
        BHidden = true;
        PGroup = nullptr;
    }
    else
    {
        // An unknown group leaves PGroup null, and the statistic still joins the simulation below.
        PGroup = SIM_GetPolicyGroupManager()->GetGroupByName(group);
        if (PGroup) PGroup->AddSimValue(this);
    }
    SIM_GetSimulation()->AddNeuron(this);
}

void SIM_SimValue::InitialiseConnections()
{
    SIM_ReadConnectionCells(this, Row);
}
