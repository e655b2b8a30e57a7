// Fuzzes the event and dilemma files that missions and mods ship: their sections, texts,
// prerequisites, options and influence cells, linked into a small network.
#include "FuzzSupport.h"
#include "SIM_Dilemma.h"
#include "SIM_Event.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = qvfuzz::WriteInput("data/simulation/fuzz.txt", data, size);
    qvfuzz::Network network({"GDP", "Poor", "Unemployment"});
    // The same bytes as an event and as a dilemma: both are neurons whose influences are cells.
    {
        SIM_Event event;
        event.Initialise(file);
        event.ResolveConnections();
        SIM_Dilemma dilemma;
        dilemma.Initialise(file);
        dilemma.ResolveConnections();
        network.Calculate(1);
        event.CalculateValue();
        dilemma.CalculateValue();
    }
    return 0;
}
