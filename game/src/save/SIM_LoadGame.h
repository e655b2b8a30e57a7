// The reader of saved games and the autoload: the forward scan of the tagged file and the load job.
#pragma once

/*
 * SIM_LoadGame reads the file SIM_SaveGame writes. The whole file is taken into memory at
 * once and scanned forward from one read position: Seek finds the next tag of a name,
 * LoadVar takes the value of the next key of a name, the peek (CheckNextTag) looks at the
 * next tag without moving. Lines that are not asked for are passed over; a missing tag reads
 * as an empty value. The header is never read by a load; the date is read only for the screens
 * (LoadDateFromFile).
 *
 * A load (ProcessGameLoad) first reads the file whole and checks it: every save this game
 * writes holds all of its sections and ends with "</xml>", and names an installed mission. Only
 * then is the running game released and rebuilt from the sections. A file that cannot be had,
 * lacks a section, is cut short or names no installed mission is refused with one message and
 * leaves the running game untouched.
 *
 * A save is a file a player may edit, and a mod may rename what it names. The readers check
 * what they read against what this game can hold (SIM_SaveLimits): a file larger than any save
 * is refused unread; a record naming an object this game does not have, a second record or
 * membership of what must be unique, an empty entry of a list, and a record beyond its list's
 * most (for each record, and for the whole file) are skipped, so a load holds no more than the
 * file's own size and its lists' bounds; a text longer than its kind's bound is cut; a number
 * that is not finite or outside its field's domain leaves the value the set-up gave (or falls
 * back inside the domain). The first few problems of each kind are logged, and a load shows one
 * box per kind of problem at its end, with its count and the first name; a look-up that failed
 * is not tried again in the same load.
 *
 * Users: the load-game screen calls LoadGame on the main thread (the job runs behind the
 * loading screen); the turn job calls AutoLoad on the worker right after a successful
 * AutoSave; the load and save screens call LoadDateFromFile while no job runs.
 * Threading: the section readers run on the worker during a job and touch the managers
 * without a lock. Singleton through SIM_GetLoadGame().
 */

#include "SIM_SaveField.h"
#include "SIM_SaveGame.h"
#include "SIM_SaveLimits.h"

#include <climits>
#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <utility>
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
    // file cannot be read whole, or is larger than any save (SIM_SaveLimits::kLargestFile), which
    // is refused without reading it.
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

// One kind of damage met while reading a file: how often, and what it first named.
struct SIM_LoadProblem
{
    std::string What;
    std::string First;
    int Count = 0;  // faults of the kind, for the box
    int Logged = 0; // reports of the kind, the first few of them logged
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
    // A value longer than `longest` is cut to it, after a report.
    void LoadVar(const char* key, std::size_t longest = SIZE_MAX);
    void LoadInt(int* out, const char* key);
    void LoadFloat(float* out, const char* key);
    // A name by default; a text of another kind passes its own bound.
    void LoadString(std::string* out, const char* key, std::size_t longest = SIM_SaveLimits::kLongestName);
    // One key line with the reader's checks: a value outside the field's domain is refused.
    void LoadField(const SIM_SaveField& field);
    // The key lines of a table, in its order (a flat section, or the figures of one record).
    void LoadFields(const std::vector<SIM_SaveField>& fields);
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
    // A number as the C library reads it (leading blanks, then digits; no digits read as 0),
    // false when it does not fit: an integer outside `min`..`max`, a float that is not finite
    // or beyond the float range.
    static bool ParseInt(const std::string& text, int* out, int min = INT_MIN, int max = INT_MAX);
    static bool ParseFloat(const std::string& text, float* out);

    // One damaged record or value of the file, or `count` of them at once: `what` is the kind,
    // `name` what it names. The first few of each kind are logged. During a load each kind shows
    // one box when the load ends, counting them all; outside a load (a date read, a test of the
    // primitives) the first of each kind shows its box at once.
    void Problem(const char* what, const std::string& name, int count = 1);
    // The object `find` gives for the name, or null after a report of kind `what`. A name not
    // found is remembered for the rest of the load and not looked up again, up to
    // SIM_SaveLimits::kMostRememberedMisses names.
    template <class Find>
    auto Lookup(const char* what, const std::string& name, Find find) -> decltype(find())
    {
        if (!Missing.count({what, name}))
        {
            if (auto* found = find()) return found;
            if (Missing.size() < SIM_SaveLimits::kMostRememberedMisses) Missing.insert({what, name});
        }
        Problem(what, name);
        return nullptr;
    }
    // True while a list of `held` items has room for one more of at most `most`; otherwise one
    // report of kind `what` and false: the record is left out.
    bool Room(const char* what, std::size_t held, std::size_t most);
    // True the first time `object` is met in `seen`; a second time it is a duplicate of what
    // must be unique: one report of kind `what` naming it, and false.
    bool Unique(std::set<const void*>& seen, const void* object, const char* what, const std::string& name);
    // Forgets the problems and failed look-ups of the last file.
    void ClearProblems();
    // Shows the box of each kind of problem met in this load, and forgets them.
    void ShowProblems();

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
    std::string Value;                     // the last value read, or the last tag name peeked at; any length
    std::string Name;                      // the save being loaded
    std::vector<SIM_LoadProblem> Problems; // in the order first met
    std::set<std::pair<std::string, std::string>> Missing; // (kind, name) of failed look-ups
    bool BInLoad = false;                                  // the sections of a load are being read
    bool BLoaded = false;                                  // the last load job replaced the game
    int ReturnMode = 0;                                    // the game mode a failed load job goes back to

private:
    // The scan shared by Seek and LoadVar for the tag ("/tag" when closing): true with the
    // position after its ">", false with the position at the end.
    bool FindTag(const char* tag, bool closing = false);
    void ReportMissing(const char* tag);
    // The mission the file names: the "name" key of its "mission" section with trailing blanks
    // and line feeds cut; empty when there is none. The check before a load and the section's
    // reader both read it here, so they cannot read it differently.
    std::string ReadMissionName(bool quiet);
    // Why the file held cannot be loaded (the first section it lacks, a missing closing line, no
    // installed mission), or empty when it can. Leaves the read position where it was.
    std::string CheckFile();
    // After a refused value: the field keeps the set-up's value when that lies in its range,
    // else takes its fallback (or the nearest end of the range).
    static void KeepInRange(const SIM_SaveField& field);
    // Reads a list value of numbers into `out`, at most `count` items; missing items are
    // set to `fill` when `fillMissing` is set, otherwise left as they were.
    void LoadFloatList(const char* key, float* out, int count, bool fillMissing, float fill);
};

// The job body of "Load Game".
int LoadGameThread(void*);

SIM_LoadGame* SIM_GetLoadGame();
