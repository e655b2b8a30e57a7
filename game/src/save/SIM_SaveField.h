// One key of a saved game bound to the field it carries and its domain: the writer and the reader
// walk the same table of these, so a key is spelt once and cannot differ between the two.
#pragma once

/*
 * A flat section (the mission's figures, finances, election, polls, the world economy, the turn,
 * political capital, the minister manager's counters), and the figures of a record (a voter, a
 * party, a minister, a grudge ...), are a table of SIM_SaveField in file order.
 * SIM_SaveGame::SaveFields writes each key line in the field's format ("%d", "%.8f", or a list
 * of fixed-point items each followed by a comma; a float those decimals do not carry whole
 * gets the few more it needs, SIM_SaveGame::AppendFixed); SIM_LoadGame::LoadFields reads them
 * back in the same order with the reader's checks: a number that is not finite or outside the
 * field's range leaves the field as the set-up gave it, after a report. Where the set-up gave a
 * value outside the range too (a program just started has set nothing up, so a world economy
 * reads 0 years), the field takes its fallback instead, or the end of the range nearest to it:
 * whatever the game writes after a load then reads back clean.
 *
 * A table points into the managers' fields: build it where the section is written or read and
 * use it at once.
 */

#include <cfloat>
#include <cmath>
#include <climits>

struct SIM_SaveField
{
    enum KIND
    {
        KIND_INT,
        KIND_FLOAT,
        KIND_LIST, // `Count` floats, each "%.<Precision>f,"; a short list reads the rest as 0
    };

    static SIM_SaveField Int(const char* key, int* field, int min = INT_MIN, int max = INT_MAX)
    {
        return {key, KIND_INT, field, nullptr, 0, 0, static_cast<double>(min), static_cast<double>(max), NAN};
    }
    // `fallback` is what a refused value leaves when the set-up's value is out of range as well;
    // by default the end of the range nearest to the set-up's value.
    static SIM_SaveField Float(const char* key, float* field, double min = -FLT_MAX, double max = FLT_MAX,
                               double fallback = NAN)
    {
        return {key, KIND_FLOAT, nullptr, field, 1, 0, min, max, fallback};
    }
    static SIM_SaveField List(const char* key, float* items, int count, int precision)
    {
        return {key, KIND_LIST, nullptr, items, count, precision, -FLT_MAX, FLT_MAX, NAN};
    }

    const char* Key;
    KIND Kind;
    int* PInt;      // KIND_INT
    float* PFloats; // KIND_FLOAT (one) and KIND_LIST (Count)
    int Count;
    int Precision;
    double Min; // KIND_INT and KIND_FLOAT: the values the game can hold
    double Max;
    double Fallback; // NaN: the end of the range nearest to the set-up's value
};
