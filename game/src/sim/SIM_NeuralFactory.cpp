// The pool from which every neural effect of a game is taken.
#include "SIM_NeuralFactory.h"

#include "GDataLocation.h"
#include "GDebugEngine.h"
#include "SIM_NeuralEffect.h"

#include <algorithm>

SIM_NeuralFactory::SIM_NeuralFactory()
    : BInUse(kEffectPoolSize, false), PPool(new SIM_NeuralEffect[kEffectPoolSize])
{
    ResetFreeSlots();
}

SIM_NeuralFactory::~SIM_NeuralFactory()
{
    delete[] PPool;
}

SIM_NeuralEffect* SIM_NeuralFactory::HandOut(int slot)
{
    SIM_NeuralEffect* effect = &PPool[slot];
    BInUse[slot] = true;
    effect->PoolIndex = slot;
    effect->OnCreate();
    return effect;
}

SIM_NeuralEffect* SIM_NeuralFactory::CreateEffect()
{
    // The counter stops one short of the pool's end; from there on freed slots are taken.
    if (NextFree < kEffectPoolSize - 1) return HandOut(NextFree++);
    if (FreeSlots.empty())
    {
        Refuse();
        return nullptr;
    }
    const int slot = FreeSlots.top();
    FreeSlots.pop();
    return HandOut(slot);
}

void SIM_NeuralFactory::Refuse()
{
    const GDataLocation* where = GDataLocation::Current();
    const std::string file = where ? where->GetPlace().File : std::string();
    // Each file once; the first of them in a box.
    if (RefusedFiles.insert(file).second) G_ERROR_ONCE("Neural effect pool full, effects left out");
}

void SIM_NeuralFactory::DeleteEffect(SIM_NeuralEffect* effect)
{
    if (!effect) return;
    if (effect->PoolIndex < 0)
    {
        delete effect; // made outside the pool
        return;
    }
    // Freed once: a slot listed twice would be handed out twice.
    if (!BInUse[effect->PoolIndex]) return;
    BInUse[effect->PoolIndex] = false;
    FreeSlots.push(effect->PoolIndex);
}

void SIM_NeuralFactory::Clear()
{
    std::fill(BInUse.begin(), BInUse.end(), false);
    NextFree = 0;
    ResetFreeSlots();
}

void SIM_NeuralFactory::ResetFreeSlots()
{
    FreeSlots = {};
    FreeSlots.push(kEffectPoolSize - 1);
}

SIM_NeuralFactory* SIM_GetNeuralFactory()
{
    static SIM_NeuralFactory factory;
    return &factory;
}
