// Tables of precomputed random numbers that make a seeded game replay, and fresh C-library draws.
#pragma once

/*
 * GRandom holds two tables of unit floats in 0..1, read in order and cyclically: the
 * simulation table (RandUnitFloat, RandReal, IsChance) and the interface table (the UI*
 * draws). Both are filled from the C library's rand() by Init; the same seed gives the
 * same tables, so a game's random events repeat from run to run. The shell fills them at
 * start-up and the simulation again at every new game (Init(40000, 1), or seed -1 for a
 * clock seed when "OPTIONS_RANDOMSTART" is on). RandomChoice and the TrueRand* draws take a
 * fresh rand() and continue the sequence that Init seeded.
 *
 * Threading: the worker job and the main thread's animations draw from the same tables at
 * the same time. Each draw claims its position and advances it in one atomic step, so no
 * two draws get the same position and none is skipped; entries are read and refilled
 * through relaxed atomic accesses. Init with an unchanged count refills the tables in
 * place (a concurrent draw sees an old or a new number, never freed memory); changing the
 * count reallocates and must happen while no other thread draws (start-up).
 * Ownership: GRandom owns both tables; Close frees them.
 */

#include <atomic>

class GRandom
{
public:
    static void Init(int count, int seed);
    static void Close();

    // Simulation table; before Init these log "Random not ready" and return 0 (low, false).
    static float RandUnitFloat();
    static float RandReal(float low, float high);
    static bool IsChance(float p);

    // Interface table.
    static float UIRandUnitFloat();
    static float UIRandReal(float low, float high);
    static bool UIIsChance(float p);
    static int UIRandomChoice(int n);

    // Fresh rand() draws.
    static int RandomChoice(int n);
    static float TrueRandomUnitFloat();
    static float TrueRandReal(float low, float high);

    static float* PPrecalculatedUnitFloats;   // the simulation table
    static float* PPrecalculatedUIUnitFloats; // the interface table
    static std::atomic<int> NumRandoms;       // entries in each table
    static std::atomic<int> PrecalcIndex;     // position of the next simulation draw
    static std::atomic<int> PrecalcUIIndex;   // position of the next interface draw
    static std::atomic<bool> Precalced;       // the tables have been filled
};
