// A developer tool: writes every statistic's, situation's and event's connections to text files.
#pragma once

/*
 * For each sim value, situation and event of the loaded simulation, in that order, writes
 * "data/simulation/data_dump/inputs/<name>.ini" (one "host,equation" line per input effect)
 * and "data/simulation/data_dump/outputs/<name>.ini" (one "target,equation" line per output
 * effect), relative to the working folder. Nothing in play calls it; it is offered as a
 * developer command while no job runs.
 *
 * File names come from neuron names, which come from data: every character that could
 * leave the folder (a path separator) or is a control character is replaced, so the dump
 * only ever writes inside its two folders, which it creates when they are missing.
 */

#include <string>

class SIM_Neuron;

class SIM_DataDumper
{
public:
    void DumpData();
    void DumpInputs(SIM_Neuron* neuron);
    void DumpOutputs(SIM_Neuron* neuron);

    // The file name a neuron's dump gets: its name with separators and control characters
    // replaced, plus ".ini".
    static std::string FileNameFor(const std::string& neuronName);
};
