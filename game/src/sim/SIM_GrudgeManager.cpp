// Grudges: decaying effects left by fired ministers, scandals and broken promises.
#include "SIM_GrudgeManager.h"

#include "GDebugEngine.h"
#include "SIM_Grudge.h"
#include "SIM_Neuron.h"

#include <vector>

namespace
{
const char* const kHiddenName = "_hidden_";

bool NearZero(float value)
{
    return (value > 0.0f && value < kGrudgeRemovalBound) || (value < 0.0f && value > -kGrudgeRemovalBound);
}
} // namespace

void SIM_GrudgeManager::Initialise()
{
    ClearGrudges();
}

void SIM_GrudgeManager::ClearGrudges()
{
    // Each deletion takes the grudge out of the list.
    while (!Grudges.empty())
        delete Grudges.front();
}

void SIM_GrudgeManager::NextTurn()
{
    std::vector<SIM_Grudge*> ended;
    for (SIM_Grudge* grudge : Grudges)
    {
        grudge->NextTurn();
        if (NearZero(grudge->Value) && !grudge->BHeld) ended.push_back(grudge);
    }
    for (SIM_Grudge* grudge : ended)
        delete grudge;
}

void SIM_GrudgeManager::AddGrudge(SIM_Grudge* grudge)
{
    Grudges.push_back(grudge);
}

void SIM_GrudgeManager::RemoveGrudge(SIM_Grudge* grudge)
{
    Grudges.remove(grudge);
}

SIM_Grudge* SIM_GrudgeManager::SCR_CreateGrudge(std::string guiName, std::string name, std::string target,
                                                float value, float decay)
{
    SIM_Grudge* grudge = new SIM_Grudge;
    grudge->Name = std::move(name);
    grudge->GUIName = std::move(guiName);
    // Initialise reports a missing target ("ptarget"); the grudge then exists without an effect.
    grudge->Initialise(decay, value, std::move(target));
    if (grudge->Name == kHiddenName) grudge->BHidden = true;
    return grudge;
}

SIM_GrudgeManager* SIM_GetGrudgeManager()
{
    static SIM_GrudgeManager instance;
    return &instance;
}
