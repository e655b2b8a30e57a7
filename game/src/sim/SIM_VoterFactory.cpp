// The fixed pool of individual voters.
#include "SIM_VoterFactory.h"

#include "GDebugEngine.h"
#include "SIM_Neuron.h"
#include "SIM_Voter.h"

SIM_VoterFactory::SIM_VoterFactory()
{
    PPool = new SIM_Voter[kVoterPoolSize];
    for (int i = 0; i < kVoterPoolSize; ++i)
        PPool[i].PoolIndex = i;
    // Every neuron joins the name list when it is made; pool voters are never looked up by
    // name, and a game registers the ones it uses with the simulation itself.
    for (int i = 0; i < kVoterPoolSize && !SIM_Neuron::All.empty(); ++i)
        if (SIM_Neuron::All.back() == &PPool[kVoterPoolSize - 1 - i]) SIM_Neuron::All.pop_back();
}

SIM_VoterFactory::~SIM_VoterFactory()
{
    SIM_Neuron::BIgnoreAll = true;
    delete[] PPool;
}

SIM_Voter* SIM_VoterFactory::CreateVoter()
{
    if (NextFree >= kVoterPoolSize)
    {
        G_ERROR_ONCE("Factory ran out of voetrs"); // a box once a run, every refusal logged
        return nullptr;
    }
    SIM_Voter* voter = &PPool[NextFree];
    voter->OnConstruction();
    BInUse[NextFree] = true;
    ++NextFree;
    return voter;
}

void SIM_VoterFactory::Clear()
{
    for (int i = 0; i < kVoterPoolSize; ++i)
    {
        PPool[i].OnDestruction();
        BInUse[i] = false;
    }
    NextFree = 0;
}

SIM_VoterFactory* SIM_GetVoterFactory()
{
    static SIM_VoterFactory instance;
    return &instance;
}
