// The names by which saved games find the records of the data: a loader leaves out a record whose name could
// not be found again.
#pragma once

/*
 * Every record a loader reads from the data (a policy, statistic, situation, voter group,
 * pressure group, department, event or dilemma) is saved under its name, and the reader finds
 * it again by that name among the records of its kind. So a record without a name, with a
 * name that holds a comma (saved games list names separated by commas) or with the name of an
 * earlier record of its kind (a mod's copy of a base event, two rows of one table) would be
 * written by every save and refused by its reader. The loader leaves such a record out before
 * it makes anything of it: one report names the file and row, the first of a run in a box and
 * the rest in the error log, and each file and row once in a run, since every load of a game
 * reads the data again. The base data is read before the mods, so its record keeps the name.
 *
 * Users: the loaders of the simulation's tables and folders, each with a SIM_RecordNames of
 * its own that it empties when it reads its data again.
 * Threading: a loader runs on the worker during a job (on the main thread in tools and tests),
 * one at a time; the run's list of reports is under a lock all the same.
 */

#include <string>
#include <unordered_set>

class SIM_RecordNames
{
public:
    // True when a record of `kind` ("Event", "Policy", ...) may take the name, which it then
    // holds. Otherwise reports it (at the innermost data location) and false: the loader leaves
    // the record out.
    bool Claim(const char* kind, const std::string& name);
    void Clear();
    // Forgets the records reported in this run, as a new run starts (for tests).
    static void ForgetReports();

private:
    std::unordered_set<std::string> Held;
};

// The name of a table row: its second cell, after the row's marker "#".
std::string SIM_RowName(const std::string& row);
