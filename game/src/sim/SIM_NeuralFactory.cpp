// The pool from which every neural effect of a game is taken.
#include "SIM_NeuralFactory.h"

#include "SIM_NeuralEffect.h"

#include <algorithm>

SIM_NeuralFactory::SIM_NeuralFactory()
    : BInUse(kEffectPoolSize, false), PPool(new SIM_NeuralEffect[kEffectPoolSize])
{
}

SIM_NeuralFactory::~SIM_NeuralFactory()
{
    for (SIM_NeuralEffect* effect : HeapEffects)
        delete effect;
    delete[] PPool;
}

SIM_NeuralEffect* SIM_NeuralFactory::CreateEffect()
{
    // The counter stops one short of the pool's end; from there on freed slots are searched.
    if (NextFree < kEffectPoolSize - 1)
    {
        const int slot = NextFree++;
        SIM_NeuralEffect* effect = &PPool[slot];
        BInUse[slot] = true;
        effect->PoolIndex = slot;
        effect->OnCreate();
        return effect;
    }
    for (int slot = 0; slot < kEffectPoolSize; ++slot)
    {
        if (BInUse[slot]) continue;
        SIM_NeuralEffect* effect = &PPool[slot];
        effect->OnCreate();
        BInUse[slot] = true;
        effect->PoolIndex = slot;
        return effect;
    }
    SIM_NeuralEffect* effect = new SIM_NeuralEffect;
    HeapEffects.push_back(effect);
    effect->OnCreate();
    effect->PoolIndex = -1;
    return effect;
}

void SIM_NeuralFactory::DeleteEffect(SIM_NeuralEffect* effect)
{
    if (!effect) return;
    if (effect->PoolIndex >= 0)
    {
        BInUse[effect->PoolIndex] = false;
        return;
    }
    auto it = std::find(HeapEffects.begin(), HeapEffects.end(), effect);
    if (it != HeapEffects.end()) HeapEffects.erase(it);
    delete effect;
}

void SIM_NeuralFactory::Clear()
{
    std::fill(BInUse.begin(), BInUse.end(), false);
    NextFree = 0;
    // Heap effects belong to the released game too; nothing may point at them any more.
    for (SIM_NeuralEffect* effect : HeapEffects)
        delete effect;
    HeapEffects.clear();
}

SIM_NeuralFactory* SIM_GetNeuralFactory()
{
    static SIM_NeuralFactory factory;
    return &factory;
}
