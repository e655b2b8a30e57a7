// A statistic of the country (such as "GDP"): an always active neuron drawn in its policy group's sector.
#pragma once

/*
 * A statistic is read from one row of the statistics table: its texts, its base, range and
 * direction, and the policy group whose sector shows it ("HIDDEN" shows it nowhere). Its value
 * is the sum of its input effects plus its base, like any neuron; the connection cells are read
 * once every table is loaded (InitialiseConnections).
 *
 * Users: SIM_SimValueManager creates and owns them; the finance manager reads "GDP"; the
 * statistic window reads the texts. Worker during a job, screens between turns; no lock.
 */

#include "CSV.h"
#include "SIM_Neuron.h"

#include <string>

class SIM_PolicyGroup;

// The connection cells of a statistics or situations row: from cell 11 on, input cells until a
// cell that begins with "#", then output cells; empty cells and cells shorter than 3 characters
// add nothing.
void SIM_ReadConnectionCells(SIM_Neuron* neuron, const std::string& row);

// The head of a statistics or situations row: the neuron keeps the whole row, and cells 1 to 3
// (after the "#") give its name, shown name and description; csv is left at cell 4.
template <class TableNeuron> void SIM_ReadRowHead(TableNeuron* neuron, const char* row, CSV& csv)
{
    neuron->Row = row ? row : "";
    csv.Initialise(neuron->Row.c_str(), ',');
    csv.SkipNextToken();
    neuron->Name = csv.GetNextString();
    neuron->GUIName = csv.GetNextString();
    neuron->Description = csv.GetNextString();
}

class SIM_SimValue : public SIM_Neuron
{
public:
    // How the screens colour a change of the value.
    enum DIRECTION
    {
        DIRECTION_HIGHGOOD = 0,
        DIRECTION_HIGHBAD = 1,
        DIRECTION_NEUTRAL = 2
    };

    SIM_SimValue();
    ~SIM_SimValue() override;

    // Reads the texts, base, range, direction and group of one "#" row and registers the value
    // with the simulation; the connection cells wait for InitialiseConnections.
    void Initialise(const char* row);
    void InitialiseConnections();
    // Nothing to restore beyond what the saved game writes back.
    void PostLoad() {}

    std::string Description;
    std::string IconTexture;
    SIM_PolicyGroup* PGroup = nullptr; // null for a hidden statistic or an unknown group; not owned
    std::string Row;                   // the whole table row, read again for the connections
    int Direction = DIRECTION_NEUTRAL;
};
