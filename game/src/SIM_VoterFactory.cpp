// The fixed pool of individual voters.
#include "SIM_VoterFactory.h"

#include "SIM_Neuron.h"

SIM_VoterFactory::~SIM_VoterFactory()
{
    SIM_Neuron::BIgnoreAll = true;
}

void SIM_VoterFactory::Clear() {}

SIM_VoterFactory* SIM_GetVoterFactory()
{
    static SIM_VoterFactory instance;
    return &instance;
}
