// The reader of saved games and the autoload: the forward scan of the tagged file and the load job.
#pragma once

/*
 * SIM_LoadGame reads the file SIM_SaveGame writes. The whole file is taken into memory at
 * once and scanned forward from one read position: Seek finds the next tag of a name,
 * LoadVar takes the value of the next key of a name, the peek (CheckNextTag) looks at the
 * next tag without moving. Lines that are not asked for are passed over; a missing tag is
 * logged ("missing tag: %s" in the error log, one box per load) and reads as an empty value.
 * The header is never read by a load; the date is read only for the screens
 * (LoadDateFromFile).
 *
 * A load (ProcessGameLoad) first reads the file whole and checks that it names an installed
 * mission; only then is the running game released and rebuilt from the sections. A file that
 * cannot be had, or that names no installed mission, leaves the running game untouched.
 *
 * Users: the load-game screen calls LoadGame on the main thread (the job runs behind the
 * loading screen); the turn job calls AutoLoad on the worker right after a successful
 * AutoSave; the load and save screens call LoadDateFromFile while no job runs.
 * Threading: the section readers run on the worker during a job and touch the managers
 * without a lock. Singleton through SIM_GetLoadGame().
 */

#include "SIM_SaveGame.h"

#include <list>
#include <string>
#include <vector>

class SIM_Neuron;

// The text of one saved game, held whole in memory.
class SIM_LoadFileBuffer
{
public:
    SIM_LoadFileBuffer() = default;
    ~SIM_LoadFileBuffer() = default;
    SIM_LoadFileBuffer(const SIM_LoadFileBuffer&) = delete;
    SIM_LoadFileBuffer& operator=(const SIM_LoadFileBuffer&) = delete;

    // Replaces the text with the file's; false (after a report, with no text held) when the
    // file cannot be read whole.
    bool Load(const char* path);
    // The character at the read position, then one step on; 0 at the end.
    char GetChar();
    void Release();
    bool AtEnd() const { return Position >= Length(); }
    int Length() const { return static_cast<int>(Text.size()); }

    int Position = 0;   // read position, a character offset
    int Remembered = 0; // position kept by Checkpoint
    std::vector<char> Text;
};

class SIM_LoadGame
{
public:
    virtual ~SIM_LoadGame() = default;

    // Main thread: starts the load job behind the loading screen. Refused (false, nothing
    // touched) while another job runs, or when the file is gone (after a report).
    bool LoadGame(const std::string& name);
    // Reads "autosave" back on the calling thread.
    bool AutoLoad();
    // True when the game was replaced by the file's; false leaves the running game as it was.
    bool ProcessGameLoad();
    bool OpenSavedFile(const std::string& name);
    void LoadGameData();
    std::string LoadDateFromFile(const std::string& name);

    bool Seek(const char* tag, bool quiet);
    void LoadVar(const char* key);
    void LoadInt(int* out, const char* key);
    void LoadFloat(float* out, const char* key);
    void LoadString(std::string* out, const char* key);
    bool CheckNextTag(const char* tag);
    bool LoadNextTag();
    void Checkpoint();
    void Revert();

    void AddHash(const std::string& name, int index);
    std::string HashToText(int index);

    void LoadHistory(SIM_Neuron* neuron, const std::string& key);
    void LoadActiveHistory(SIM_Neuron* neuron, const std::string& key);
    void FixupGerman();
    // "&lt;" back to "<" and "&amp;" back to "&", in one pass.
    static std::string UnescapeText(const std::string& text);

    static void EndLoadFunc(unsigned long);
    static void PostLoadFunc(unsigned long);

    void LoadMission();
    void LoadHashes();
    void LoadParties();
    void LoadVoters();
    void LoadPolicies();
    void LoadSituations();
    void LoadDilemmas();
    void LoadSimValues();
    void LoadVoterTypes();
    void LoadGrudges();
    void LoadEvents();
    void LoadFinances();
    void LoadMinisters();
    void LoadElection();
    void LoadPolls();
    void LoadPressureGroups();
    void LoadSimulation();
    void LoadGlobalEconomy();
    void LoadGameplay();
    void LoadEffects();
    void LoadIssues();
    void LoadChangelog();
    void LoadCompassProgress();

    SIM_LoadFileBuffer File;
    std::list<SaveLoadHash> Hashes;
    std::string Value;          // the last value read, or the last tag name peeked at; any length
    std::string Name;           // the save being loaded
    bool BMissingShown = false; // a missing tag has shown its box in this load
    bool BLoaded = false;       // the last load job replaced the game
    int ReturnMode = 0;         // the game mode a failed load job goes back to

private:
    // The scan shared by Seek and LoadVar for the tag ("/tag" when closing): true with the
    // position after its ">", false with the position at the end.
    bool FindTag(const char* tag, bool closing = false);
    void ReportMissing(const char* tag);
    // The mission the file names, read without reports from a copy of the position; empty
    // when the file has no "<mission>" section or no name in it.
    std::string PeekMissionName();
    // Reads a list value of numbers into `out`, at most `count` items; missing items are
    // set to `fill` when `fillMissing` is set, otherwise left as they were.
    void LoadFloatList(const char* key, float* out, int count, bool fillMissing, float fill);
};

// The job body of "Load Game".
int LoadGameThread(void*);

SIM_LoadGame* SIM_GetLoadGame();
