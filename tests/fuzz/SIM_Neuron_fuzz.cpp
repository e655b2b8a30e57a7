// Fuzzes the connection cells of the entity tables: "host,equation[,inertia]" and the special
// "_random_", "_default_" and "_prereq_" cells, linked into a few neurons and calculated.
#include "FuzzSupport.h"
#include "SIM_Neuron.h"

#include <sstream>
#include <string>

namespace
{
constexpr int kCellsRead = 16; // cells of one input; more only repeat the work
constexpr int kTurns = 3;      // calculations, so that inertia and delays take part
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Network network({"GDP", "Poor", "Wealthy"});
    SIM_Neuron& target = network[2];

    // One cell a line, read both as an input of the target and as an output of the first neuron.
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string cell;
    for (int read = 0; read < kCellsRead && std::getline(lines, cell); ++read)
    {
        target.AddInputFromString(cell);
        network[0].AddEffectFromString(cell);
    }
    network.Calculate(kTurns);
    return 0;
}
