// Fills and draws from the random tables; each draw claims its table position atomically.
#include "GRandom.h"

#include "GDebugEngine.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>

float* GRandom::PPrecalculatedUnitFloats = nullptr;
float* GRandom::PPrecalculatedUIUnitFloats = nullptr;
std::atomic<int> GRandom::NumRandoms{0};
std::atomic<int> GRandom::PrecalcIndex{0};
std::atomic<int> GRandom::PrecalcUIIndex{0};
std::atomic<bool> GRandom::Precalced{false};

namespace
{
constexpr int kClockSeed = -1;              // seed that asks for the performance counter's milliseconds
constexpr float kUnitScale = 4.656613e-10f; // 2^-31: rand()'s range mapped onto 0..1

float ToUnit(int r)
{
    return static_cast<float>(r) * kUnitScale;
}

// Claims the entry at the table's position and moves the position on, as one step that a
// draw on the other thread cannot break.
float Draw(float* table, std::atomic<int>& index)
{
    const int count = GRandom::NumRandoms.load(std::memory_order_relaxed);
    if (count < 1 || !table) // never filled: nothing to read
        return 0.0f;
    int at = index.load(std::memory_order_relaxed);
    int next;
    do
    {
        if (at >= count) // a position left over from a larger table
            at = 0;
        next = at + 1 == count ? 0 : at + 1;
    } while (!index.compare_exchange_weak(at, next, std::memory_order_relaxed));
    return std::atomic_ref<float>(table[at]).load(std::memory_order_relaxed);
}

int Choice(int n, float u)
{
    int pick = static_cast<int>(static_cast<float>(n) * u);
    return pick > n - 1 ? n - 1 : pick; // u can be exactly 1.0
}

bool SimulationReady()
{
    if (GRandom::Precalced.load(std::memory_order_acquire)) return true;
    GetDebug()->ErrorOut("Random not ready");
    return false;
}
} // namespace

void GRandom::Init(int count, int seed)
{
    if (count < 1) count = 1;
    if (seed == kClockSeed)
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        seed = static_cast<int>(static_cast<uint32_t>(ms));
    }
    srand(static_cast<unsigned>(seed));

    // Another thread may be drawing: keep the same memory when the size allows it.
    if (count != NumRandoms.load() || !PPrecalculatedUnitFloats)
    {
        Close();
        PPrecalculatedUnitFloats = new float[count];
        PPrecalculatedUIUnitFloats = new float[count];
        NumRandoms.store(count);
    }
    for (int i = 0; i < count; ++i)
    {
        std::atomic_ref<float>(PPrecalculatedUnitFloats[i]).store(ToUnit(rand()), std::memory_order_relaxed);
        std::atomic_ref<float>(PPrecalculatedUIUnitFloats[i])
            .store(ToUnit(rand()), std::memory_order_relaxed);
    }
    PrecalcIndex.store(0);
    PrecalcUIIndex.store(0);
    Precalced.store(true, std::memory_order_release);
}

void GRandom::Close()
{
    Precalced.store(false);
    delete[] PPrecalculatedUnitFloats;
    delete[] PPrecalculatedUIUnitFloats;
    PPrecalculatedUnitFloats = nullptr;
    PPrecalculatedUIUnitFloats = nullptr;
    NumRandoms.store(0);
    PrecalcIndex.store(0);
    PrecalcUIIndex.store(0);
}

float GRandom::RandUnitFloat()
{
    if (!SimulationReady()) return 0.0f;
    return Draw(PPrecalculatedUnitFloats, PrecalcIndex);
}

float GRandom::RandReal(float low, float high)
{
    if (!SimulationReady()) return low;
    return (high - low) * Draw(PPrecalculatedUnitFloats, PrecalcIndex) + low;
}

bool GRandom::IsChance(float p)
{
    if (!SimulationReady()) return false;
    return p > Draw(PPrecalculatedUnitFloats, PrecalcIndex);
}

float GRandom::UIRandUnitFloat()
{
    return Draw(PPrecalculatedUIUnitFloats, PrecalcUIIndex);
}

float GRandom::UIRandReal(float low, float high)
{
    return (high - low) * UIRandUnitFloat() + low;
}

bool GRandom::UIIsChance(float p)
{
    return p > UIRandUnitFloat();
}

int GRandom::UIRandomChoice(int n)
{
    return Choice(n, UIRandUnitFloat());
}

int GRandom::RandomChoice(int n)
{
    return Choice(n, TrueRandomUnitFloat());
}

float GRandom::TrueRandomUnitFloat()
{
    return ToUnit(rand());
}

float GRandom::TrueRandReal(float low, float high)
{
    return (high - low) * TrueRandomUnitFloat() + low;
}
