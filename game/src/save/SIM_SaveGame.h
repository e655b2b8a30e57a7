// The writer of saved games and the autosave: the file of tagged lines that holds a game in progress.
#pragma once

/*
 * A saved game is one text file "<save folder>/<name>.xml" of tagged lines: a header, 23
 * sections in a fixed order (mission, name table, parties, voters ... compass track) and
 * "</xml>". A key line is "<key>value</key>"; a tag line holds one opening or closing tag.
 * Each section's writer walks one manager; SIM_LoadGame reads the sections back in the same
 * order. Text values are escaped ("<" as "&lt;", and "&" as "&amp;" where it would read as
 * an escape), so no text can cut a value; files without those characters are unchanged.
 *
 * The file is written to "<name>.xml.tmp" (a name the "*.xml" listings of the load and save
 * screens never show) and renamed over the old save once complete, so a failed or
 * interrupted save never destroys the previous one.
 *
 * Users: the save dialog starts MultithreadSaveGame on the main thread; the turn job calls
 * AutoSave on the worker. SaveGame and the section writers run on whatever thread calls
 * them (the worker during a job) and touch the managers without a lock: while a job runs
 * the main thread shows only the loading screen.
 * Singleton through SIM_GetSaveGame(); it owns its name table and its stream (open only
 * inside SaveGame).
 */

#include "SIM_SaveField.h"

#include <cstdio>
#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <vector>

class SIM_Neuron;

// One entry of the voter-type name table that the voters and ministers sections refer to.
struct SaveLoadHash
{
    std::string name;
    int index = 0;
};

class SIM_SaveGame
{
public:
    SIM_SaveGame() = default;
    ~SIM_SaveGame();
    SIM_SaveGame(const SIM_SaveGame&) = delete;
    SIM_SaveGame& operator=(const SIM_SaveGame&) = delete;

    // Writes the whole file synchronously; false when nothing was saved, after a report naming
    // the file and the system's reason ("Failed to open save game file [<file>]: <reason>", or
    // "Failed to write save game file ..."). The previous save of the name stays as it was.
    bool SaveGame(const std::string& name);
    // SaveGame of "autosave", whose failures show one box for each cause in a run; the same
    // failure in the turns after is only logged.
    bool AutoSave();
    // Main thread: starts the save job behind the loading screen. Refused (false, nothing
    // touched) while another job runs or when no worker could be started.
    bool MultithreadSaveGame(const std::string& name);

    void SaveHeader();
    void SaveMission();
    void SaveHashes();
    void SaveParties();
    void SaveVoters();
    void SavePolicies();
    void SaveSituations();
    void SaveDilemmas();
    void SaveSimValues();
    void SaveVoterTypes();
    void SaveGrudges();
    void SaveEvents();
    void SaveFinance();
    void SaveMinisters();
    void SaveElections();
    void SavePolls();
    void SavePressureGroups();
    void SaveSimulation();
    void SaveGlobalEconomy();
    void SaveGameplay();
    void SaveEffects();
    void SaveIssues();
    void SaveChangelog();
    void SaveCompassProgress();

    void SaveString(const char* text);
    void SaveKeyValue(const char* key, int value);
    void SaveKeyValue(const char* key, float value);
    void SaveKeyValue(const char* key, const char* text);
    void SaveKeyValue(const char* key, const std::string& text);
    // The key lines of a flat section's table, in its order.
    void SaveFields(const std::vector<SIM_SaveField>& fields);

    void AddHash(const std::string& name);
    int TextToHash(const std::string& name);
    std::string HashToText(int index);

    void SaveHistory(SIM_Neuron* neuron, const std::string& key);
    void SaveActiveHistory(SIM_Neuron* neuron, const std::string& key);

    // "<" becomes "&lt;"; "&" becomes "&amp;" only before "lt;" or "amp;".
    static std::string EscapeText(const std::string& text);
    // Appends the value as printf's "%.<precision>f" writes it, without printf's cost, when
    // that reads back as the same float; otherwise with the fewest more decimals that do.
    static void AppendFixed(std::string& text, float value, int precision);
    // Appends each value so, each followed by a comma.
    static std::string FixedList(const float* values, int count, int precision);
    // A save name names a file in the save folder and nothing else: not empty, no folder part.
    static bool IsValidName(const std::string& name);

    // The clock of the header's date; tests set a fixed one. Null: the current time.
    using ClockFunc = std::time_t (*)();
    static ClockFunc PClock;

    std::string Name;      // remembered by MultithreadSaveGame for the job
    FILE* PFile = nullptr; // open only inside SaveGame
    // The stream's buffer, made at the first save and kept: a save goes out in one large write
    // instead of one per few lines.
    std::unique_ptr<char[]> PBuffer;
    int WriteError = 0; // errno of the first failed step of the save being written; 0 while all went well
    std::list<SaveLoadHash> Hashes;
    int NextHash = 0;

private:
    // The save of SaveGame and AutoSave; `autosave`: a failure's box once a cause in a run.
    bool Write(const std::string& name, bool autosave);
    // "<what> [<file>]: <the system's reason for the error>", boxed as Write says.
    static void ReportFailure(const char* what, const std::string& file, int error, bool autosave);
};

// The job body of "Save Game".
int SaveGameThread(void*);

SIM_SaveGame* SIM_GetSaveGame();
