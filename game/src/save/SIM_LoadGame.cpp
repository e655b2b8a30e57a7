// The reader of saved games and the autoload: the forward scan of the tagged file and the load job.
#include "SIM_LoadGame.h"

#include "SIM_AttackManager.h"

#include "APP_Environment.h"
#include "CSV.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GUtils.h"
#include "PlatformUtils.h"
#include "SIM_ElectionManager.h"
#include "SIM_GameState.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Notices.h"
#include "SIM_PortraitManager.h"
#include "SIM_ReportManager.h"
#include "SIM_Simulation.h"
#include "SIM_ThreadManager.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
const char* const kAutoSaveName = "autosave";

// Every counter of the game moves by one a turn: a saved integer this far from 0 is damage, and
// would overflow as the game goes on.
constexpr long long kMaxSavedInteger = 1000000000;

// The top-level groups of every save this game writes, in file order; a file without one of
// them, or without the closing line after them, was cut or edited and is not loaded.
const char* const kSavedGroups[] = {
    "mission",       "hashtable",       "parties",          "voters",    "policies",       "situations",
    "dilemmas",      "simvalues",       "votertypes",       "grudges",   "events",         "finances",
    "ministers",     "ministermanager", "election",         "polls",     "pressuregroups", "simulation",
    "globaleconomy", "gameplay",        "politicalcapital", "inherited", "effects",        "effecthistories",
    "issues",        "changelog",       "compass_progress",
};
const char* const kClosingTag = "xml";
constexpr std::size_t kShownName = 200; // characters of a damaged value a report shows
// A damaged file may hold the same fault thousands of times: the log keeps the first few of each
// kind, the box at the end counts them all.
constexpr int kLoggedPerKind = 20;

// Names that older German saves stored translated, and the names they stand for.
struct GermanName
{
    const char* Saved;
    const char* Internal;
};
const GermanName kGermanNames[] = {
    {"Religi\xCB\x86se Verurteilung", "Religious Condemnation"},
    {"_Ministerieller R\xC2\xB8\x63ktritt", "_MinisterialResignation"},
    {"CCONTROVERSIALMARCH", "CONTROVERSIAL MARCH"},
    {"Tierversuche verbieten", "BanAnimalTesting"},
    {"ALKOHOlWERBUNG VERBIETEN", "BAN ALCOHOL ADVERTS"},
    {"FIRMENRETTUNGSAKTION", "BAILOUTCOMPANY"},
    {"Richter ernennen", "AppointJudge"},
    {"Botschafter ernennen", "AppointAmbassador"},
};

std::string SavePath(const std::string& name)
{
    return APP_GetEnvironment()->SaveGameFolder + "/" + name + ".xml";
}

// Keeps the C library's generator where it was before a reload. Reading a save draws from it
// (the dilemmas' names), which a game never reloaded does not do: its next ministers, events
// and attacks would then differ. rand() takes its numbers from random()'s state here, which
// setstate and initstate let us copy and put back; the copy covers the default state.
class KeepRandSequence
{
public:
    KeepRandSequence()
    {
        // Switching away writes the live state's read positions into it, so a copy is whole.
        Live = initstate(1, Scratch, sizeof(Scratch));
        if (Live) std::memcpy(Copy, Live, sizeof(Copy));
        setstate(Live);
    }
    ~KeepRandSequence()
    {
        if (!Live) return;
        initstate(1, Scratch, sizeof(Scratch));
        std::memcpy(Live, Copy, sizeof(Copy));
        setstate(Live);
    }
    KeepRandSequence(const KeepRandSequence&) = delete;
    KeepRandSequence& operator=(const KeepRandSequence&) = delete;

private:
    static constexpr std::size_t kDefaultState = 128; // what srand leaves in use
    char Scratch[kDefaultState] = {};
    char Copy[kDefaultState] = {};
    char* Live = nullptr;
};
} // namespace

SIM_LoadGame* SIM_GetLoadGame()
{
    static SIM_LoadGame instance;
    return &instance;
}

// ---- The file buffer ----

bool SIM_LoadFileBuffer::Load(const char* path)
{
    Release();
    FILE* file = PlatformUtils::OpenFile(path, "rb");
    if (!file)
    {
        GError("Failed to open file buffer source", __FILE__, __LINE__);
        return false;
    }
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    std::rewind(file);
    if (length < 0)
    {
        std::fclose(file);
        GError("Failed to read in file data", __FILE__, __LINE__);
        return false;
    }
    if (length > SIM_SaveLimits::kLargestFile)
    {
        std::fclose(file);
        char text[2560];
        std::snprintf(text, sizeof(text),
                      "The saved game file [%s] is too large to be a saved game (%ld bytes; a save holds at "
                      "most %lld) and is not loaded",
                      path, length, SIM_SaveLimits::kLargestFile);
        GError(text, __FILE__, __LINE__);
        return false;
    }
    try
    {
        Text.resize(static_cast<std::size_t>(length));
    }
    catch (const std::bad_alloc&)
    {
        std::fclose(file);
        Release();
        GError("Failed to allocate file buffer memory", __FILE__, __LINE__);
        return false;
    }
    const std::size_t read = length > 0 ? std::fread(Text.data(), 1, Text.size(), file) : 0;
    std::fclose(file);
    if (read != Text.size())
    {
        // Half a file would load as a damaged game: hold nothing instead.
        Release();
        GError("Failed to read in file data", __FILE__, __LINE__);
        return false;
    }
    return true;
}

char SIM_LoadFileBuffer::GetChar()
{
    if (AtEnd()) return 0;
    return Text[static_cast<std::size_t>(Position++)];
}

void SIM_LoadFileBuffer::Release()
{
    std::vector<char>().swap(Text);
    Position = 0;
    Remembered = 0;
}

// ---- The scan ----

bool SIM_LoadGame::FindTag(const char* tag, bool closing)
{
    const std::vector<char>& text = File.Text;
    const int length = File.Length();
    const std::size_t tagLength = std::strlen(tag);
    const std::size_t wanted = tagLength + (closing ? 1 : 0);
    while (File.Position < length)
    {
        auto open = std::find(text.begin() + File.Position, text.end(), '<');
        if (open == text.end()) break;
        auto close = std::find(open + 1, text.end(), '>');
        if (close == text.end()) break;
        File.Position = static_cast<int>(close - text.begin()) + 1;
        const char* name = &*open + 1;
        if (static_cast<std::size_t>(close - open - 1) != wanted) continue;
        if (closing && *name++ != '/') continue;
        if (std::memcmp(name, tag, tagLength) == 0) return true;
    }
    File.Position = length;
    return false;
}

void SIM_LoadGame::ReportMissing(const char* tag)
{
    Problem("missing tag", tag);
}

void SIM_LoadGame::Problem(const char* what, const std::string& name, int count)
{
    auto known = std::find_if(Problems.begin(), Problems.end(),
                              [what](const SIM_LoadProblem& problem) { return problem.What == what; });
    const bool first = known == Problems.end();
    if (!first)
    {
        // The count is for the box: no fault a file can hold so often outruns it.
        const int before = known->Count;
        known->Count = before > INT_MAX - count ? INT_MAX : before + count;
        if (known->Logged++ >= kLoggedPerKind) return;
    }
    // A damaged value may run on for pages: the report shows its start.
    const std::string shown = name.size() > kShownName ? name.substr(0, kShownName) + "..." : name;
    if (first) Problems.push_back({what, shown, count, 1});
    char text[2048];
    std::snprintf(text, sizeof(text), "%s: %s", what, shown.c_str());
    // A damaged file holds many records of one fault: the first few are logged, one box is shown.
    if (first && !BInLoad)
        GError(text, __FILE__, __LINE__);
    else
        GetDebug()->Error("%s:%s %d", text, __FILE__, __LINE__);
}

bool SIM_LoadGame::Room(const char* what, std::size_t held, std::size_t most)
{
    if (held < most) return true;
    Problem(what, std::to_string(most));
    return false;
}

bool SIM_LoadGame::Unique(std::set<const void*>& seen, const void* object, const char* what,
                          const std::string& name)
{
    if (seen.insert(object).second) return true;
    Problem(what, name);
    return false;
}

void SIM_LoadGame::ClearProblems()
{
    Problems.clear();
    Missing.clear();
}

void SIM_LoadGame::ShowProblems()
{
    for (const SIM_LoadProblem& problem : Problems)
    {
        char text[2048];
        std::snprintf(text, sizeof(text), "The saved game [%s] is damaged: %s: %s (%d in all)", Name.c_str(),
                      problem.What.c_str(), problem.First.c_str(), problem.Count);
        GError(text, __FILE__, __LINE__);
    }
    ClearProblems();
}

bool SIM_LoadGame::ParseInt(const std::string& text, int* out, int min, int max)
{
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < -kMaxSavedInteger || value > kMaxSavedInteger || value < min ||
        value > max)
        return false;
    *out = static_cast<int>(value);
    return true;
}

bool SIM_LoadGame::ParseFloat(const std::string& text, float* out)
{
    const double value = std::atof(text.c_str());
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return false;
    *out = static_cast<float>(value);
    return true;
}

bool SIM_LoadGame::Seek(const char* tag, bool quiet)
{
    if (FindTag(tag)) return true;
    if (!quiet) ReportMissing(tag);
    return false;
}

void SIM_LoadGame::LoadVar(const char* key, std::size_t longest)
{
    Value.clear();
    if (!FindTag(key))
    {
        ReportMissing(key);
        return;
    }
    const std::vector<char>& text = File.Text;
    auto start = text.begin() + File.Position;
    auto end = std::find(start, text.end(), '<');
    // An escape takes at most five characters for one: the cut is made again once unescaped.
    const std::size_t taken = static_cast<std::size_t>(end - start);
    const bool cut = taken > longest;
    Value.assign(start, cut ? start + static_cast<std::ptrdiff_t>(std::min(taken, longest * 5)) : end);
    File.Position = static_cast<int>(end - text.begin());
    if (!FindTag(key, true)) ReportMissing((std::string("/") + key).c_str());
    if (Value.find('&') != std::string::npos) Value = UnescapeText(Value);
    if (Value.size() > longest)
    {
        Value.resize(longest);
        Problem("text too long", std::string(key) + " = " + Value);
    }
}

void SIM_LoadGame::LoadInt(int* out, const char* key)
{
    LoadVar(key);
    if (!ParseInt(Value, out)) Problem("number out of range", std::string(key) + " = " + Value);
}

void SIM_LoadGame::LoadFloat(float* out, const char* key)
{
    LoadVar(key);
    if (!ParseFloat(Value, out)) Problem("number not finite", std::string(key) + " = " + Value);
}

void SIM_LoadGame::LoadFields(const std::vector<SIM_SaveField>& fields)
{
    for (const SIM_SaveField& field : fields)
        LoadField(field);
}

void SIM_LoadGame::LoadField(const SIM_SaveField& field)
{
    switch (field.Kind)
    {
    case SIM_SaveField::KIND_INT:
        LoadVar(field.Key);
        if (!ParseInt(Value, field.PInt, static_cast<int>(field.Min), static_cast<int>(field.Max)))
        {
            Problem("number out of range", std::string(field.Key) + " = " + Value);
            KeepInRange(field);
        }
        break;
    case SIM_SaveField::KIND_FLOAT:
    {
        float value = 0.0f;
        LoadVar(field.Key);
        if (!ParseFloat(Value, &value))
            Problem("number not finite", std::string(field.Key) + " = " + Value);
        else if (value < field.Min || value > field.Max)
            Problem("number out of range", std::string(field.Key) + " = " + Value);
        else
        {
            *field.PFloats = value;
            break;
        }
        KeepInRange(field);
        break;
    }
    case SIM_SaveField::KIND_LIST:
        LoadFloatList(field.Key, field.PFloats, field.Count, true, 0.0f);
        break;
    }
}

void SIM_LoadGame::KeepInRange(const SIM_SaveField& field)
{
    const double setUp = field.Kind == SIM_SaveField::KIND_INT ? *field.PInt : *field.PFloats;
    if (setUp >= field.Min && setUp <= field.Max) return; // the set-up's value stands
    const double fallback = std::isnan(field.Fallback) ? setUp : field.Fallback;
    // A set-up value that is no number at all counts as 0.
    const double kept = std::clamp(std::isnan(fallback) ? 0.0 : fallback, field.Min, field.Max);
    if (field.Kind == SIM_SaveField::KIND_INT)
        *field.PInt = static_cast<int>(kept);
    else
        *field.PFloats = static_cast<float>(kept);
}

void SIM_LoadGame::LoadString(std::string* out, const char* key, std::size_t longest)
{
    LoadVar(key, longest);
    *out = TrimEnd(Value.c_str());
}

bool SIM_LoadGame::CheckNextTag(const char* tag)
{
    const int position = File.Position;
    const bool found = LoadNextTag();
    File.Position = position;
    return found && Value == tag;
}

bool SIM_LoadGame::LoadNextTag()
{
    Value.clear();
    const std::vector<char>& text = File.Text;
    auto open = std::find(text.begin() + File.Position, text.end(), '<');
    if (open == text.end()) return false;
    auto close = std::find(open + 1, text.end(), '>');
    if (close == text.end()) return false;
    Value.assign(open + 1, close);
    File.Position = static_cast<int>(close - text.begin()) + 1;
    return true;
}

void SIM_LoadGame::Checkpoint()
{
    File.Remembered = File.Position;
}

void SIM_LoadGame::Revert()
{
    File.Position = File.Remembered;
}

std::string SIM_LoadGame::UnescapeText(const std::string& text)
{
    if (text.find('&') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text.compare(i, 4, "&lt;") == 0)
        {
            out += '<';
            i += 3;
        }
        else if (text.compare(i, 5, "&amp;") == 0)
        {
            out += '&';
            i += 4;
        }
        else
            out += text[i];
    }
    return out;
}

void SIM_LoadGame::FixupGerman()
{
    for (const GermanName& name : kGermanNames)
        if (Value == name.Saved)
        {
            Value = name.Internal;
            return;
        }
}

// ---- Name table and histories ----

void SIM_LoadGame::AddHash(const std::string& name, int index)
{
    Hashes.push_back({name, index});
}

std::string SIM_LoadGame::HashToText(int index)
{
    for (const SaveLoadHash& hash : Hashes)
        if (hash.index == index) return hash.name;
    Problem("Save hash not found", std::to_string(index));
    return std::string();
}

void SIM_LoadGame::LoadHistory(SIM_Neuron* neuron, const std::string& key)
{
    LoadFloatList(key.c_str(), neuron->History, kNeuronHistory, false, 0.0f);
}

void SIM_LoadGame::LoadActiveHistory(SIM_Neuron* neuron, const std::string& key)
{
    LoadVar(key.c_str());
    CSV csv;
    csv.Initialise(Value.c_str(), ',');
    for (int i = 0; i < kNeuronHistory && !csv.Finished(); ++i)
    {
        int active = 0;
        ParseInt(csv.GetNextString(), &active);
        neuron->ActiveHistory[i] = active != 0;
    }
}

void SIM_LoadGame::LoadFloatList(const char* key, float* out, int count, bool fillMissing, float fill)
{
    LoadVar(key);
    CSV csv;
    csv.Initialise(Value.c_str(), ',');
    for (int i = 0; i < count; ++i)
    {
        if (!csv.Finished())
        {
            const std::string item = csv.GetNextString();
            // An item that is no finite number keeps the entry as it was.
            if (!ParseFloat(item, &out[i])) Problem("number not finite", std::string(key) + " = " + item);
        }
        else if (fillMissing)
            out[i] = fill;
        else
            break;
    }
}

// ---- Opening and the load ----

bool SIM_LoadGame::OpenSavedFile(const std::string& name)
{
    const std::string path = SavePath(name);
    if (!SIM_SaveGame::IsValidName(name) || !GFile::FileExists(path))
    {
        GError("Failed to open save game", __FILE__, __LINE__);
        return false;
    }
    return File.Load(path.c_str());
}

std::string SIM_LoadGame::ReadMissionName(bool quiet)
{
    if (!Seek("mission", quiet)) return std::string();
    const int start = File.Position;
    const int end = FindTag("mission", true) ? File.Position : File.Length();
    File.Position = start;
    const bool inside = FindTag("name") && File.Position < end;
    File.Position = start;
    if (!inside)
    {
        if (!quiet) ReportMissing("name");
        return std::string();
    }
    std::string name;
    LoadString(&name, "name");
    return name;
}

std::string SIM_LoadGame::CheckFile()
{
    const int position = File.Position;
    char text[512];
    text[0] = 0;
    File.Position = 0;
    for (const char* group : kSavedGroups)
        if (!FindTag(group) || !FindTag(group, true))
        {
            std::snprintf(
                text, sizeof(text),
                "The saved game [%s] is damaged and cannot be loaded: its section \"%s\" is missing",
                Name.c_str(), group);
            break;
        }
    if (!text[0] && !FindTag(kClosingTag, true))
        std::snprintf(text, sizeof(text),
                      "The saved game [%s] is damaged and cannot be loaded: it ends before its closing line",
                      Name.c_str());
    if (!text[0])
    {
        File.Position = 0;
        const std::string mission = ReadMissionName(true);
        SIM_MissionManager* missions = SIM_GetMissions();
        missions->LoadMissions();
        const bool installed = std::any_of(missions->Missions.begin(), missions->Missions.end(),
                                           [&mission](const SIM_Mission* m) { return m->name == mission; });
        if (mission.empty())
            std::snprintf(text, sizeof(text), "The saved game [%s] names no mission and cannot be loaded",
                          Name.c_str());
        else if (!installed)
            std::snprintf(text, sizeof(text),
                          "The saved game [%s] needs the mission [%s], which is not installed", Name.c_str(),
                          mission.c_str());
    }
    File.Position = position;
    Value.clear();
    return text;
}

bool SIM_LoadGame::ProcessGameLoad()
{
    ClearProblems();
    if (!OpenSavedFile(Name)) return false;

    // Checked before anything of the running game is released.
    const std::string refusal = CheckFile();
    if (!refusal.empty())
    {
        GError(refusal.c_str(), __FILE__, __LINE__);
        File.Release();
        return false;
    }

    Value.clear();
    SIM_GameState* gameplay = SIM_GetGameState();
    gameplay->Release();
    gameplay->PreLoadGame();
    BInLoad = true;
    LoadGameData();
    BInLoad = false;
    gameplay->PostLoadGame();
    ShowProblems();
    return true;
}

void SIM_LoadGame::LoadGameData()
{
    struct Section
    {
        const char* Name;
        void (SIM_LoadGame::*Reader)();
    };
    static const Section kSections[] = {
        {"LoadMission", &SIM_LoadGame::LoadMission},
        {"LoadHashes", &SIM_LoadGame::LoadHashes},
        {"LoadParties", &SIM_LoadGame::LoadParties},
        {"LoadVoters", &SIM_LoadGame::LoadVoters},
        {"LoadPolicies", &SIM_LoadGame::LoadPolicies},
        {"LoadSituations", &SIM_LoadGame::LoadSituations},
        {"LoadDilemmas", &SIM_LoadGame::LoadDilemmas},
        {"LoadSimValues", &SIM_LoadGame::LoadSimValues},
        {"LoadVoterTypes", &SIM_LoadGame::LoadVoterTypes},
        {"LoadGrudges", &SIM_LoadGame::LoadGrudges},
        {"LoadEvents", &SIM_LoadGame::LoadEvents},
        {"LoadFinances", &SIM_LoadGame::LoadFinances},
        {"LoadMinisters", &SIM_LoadGame::LoadMinisters},
        {"LoadElection", &SIM_LoadGame::LoadElection},
        {"LoadPolls", &SIM_LoadGame::LoadPolls},
        {"LoadPressureGroups", &SIM_LoadGame::LoadPressureGroups},
        {"LoadSimulation", &SIM_LoadGame::LoadSimulation},
        {"LoadGlobalEconomy", &SIM_LoadGame::LoadGlobalEconomy},
        {"LoadGameplay", &SIM_LoadGame::LoadGameplay},
        {"LoadEffects", &SIM_LoadGame::LoadEffects},
        {"LoadIssues", &SIM_LoadGame::LoadIssues},
        {"LoadChangelog", &SIM_LoadGame::LoadChangelog},
        {"LoadCompassProgress", &SIM_LoadGame::LoadCompassProgress},
    };
    for (const Section& section : kSections)
    {
        GetDebug()->DebugOut(section.Name);
        (this->*section.Reader)();
    }
    GetDebug()->DebugOut("Finishing Load");
}

bool SIM_LoadGame::AutoLoad()
{
    Name = kAutoSaveName;
    const KeepRandSequence sequence;
    if (!ProcessGameLoad()) return false;
    // The file keeps no attack's last turn, so the per-turn reload would reset every one to 0
    // and attempts would never be spaced out; the game just saved gives them back by name.
    SIM_GetAttackManager()->RestoreLastTurns();
    return true;
}

std::string SIM_LoadGame::LoadDateFromFile(const std::string& name)
{
    ClearProblems();
    if (!OpenSavedFile(name)) return std::string();
    Value.clear();
    Seek("load_data", false);
    LoadVar("date");
    return Value;
}

// ---- The load job ----

bool SIM_LoadGame::LoadGame(const std::string& name)
{
    SIM_ThreadManager* threads = SIM_GetThreadManager();
    // The running job may be reading the remembered name and owns the loading screen.
    if (threads->IsThreadRunning())
    {
        GWarning("Load refused: another job is running", __FILE__, __LINE__);
        return false;
    }
    // A file removed since the screen listed it: the player stays where he was.
    if (!SIM_SaveGame::IsValidName(name) || !GFile::FileExists(SavePath(name)))
    {
        GError("Failed to open save game", __FILE__, __LINE__);
        return false;
    }
    Name = name;
    BLoaded = false;
    SIM_Notices* notices = SIM_GetNotices();
    ReturnMode = notices->ShowLoadingScreen();
    notices->PrepareLoadingScreen(EndLoadFunc, PostLoadFunc);
    if (!threads->StartNewThread(LoadGameThread, "Load Game", nullptr))
    {
        notices->ReturnToScreen(ReturnMode, false);
        return false;
    }
    return true;
}

int LoadGameThread(void*)
{
    SIM_Notices* notices = SIM_GetNotices();
    notices->JobStarted();
    SIM_LoadGame* reader = SIM_GetLoadGame();
    reader->BLoaded = reader->ProcessGameLoad();
    if (reader->BLoaded)
    {
        SIM_GetPortraitManager()->PreCacheMinisters();
        SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
        notices->SetFlag(mission ? mission->flag : std::string());
    }
    notices->JobFinished();
    GetDebug()->DebugOut("Finished load game thread...");
    return 0;
}

void SIM_LoadGame::EndLoadFunc(unsigned long)
{
    // A failed load changed nothing: the game in memory, if any, keeps its screens.
    if (!SIM_GetLoadGame()->BLoaded) return;
    // The report first, as after a turn: an election's Continue opens it.
    SIM_Simulation::Trace("SIM_ReportManager::GenerateReport");
    SIM_GetReports()->GenerateReport();
    if (SIM_GetElections()->TurnsUntilElection <= 0)
    {
        SIM_Simulation::Trace("SIM_ElectionManager::ProcessElection");
        SIM_GetElections()->ProcessElection();
    }
    else
    {
        SIM_Simulation::Trace("GUI_NextTurn::Create");
        SIM_GetNotices()->ShowTurnReport();
    }
    SIM_GetGameState()->RebuildGUI();
}

void SIM_LoadGame::PostLoadFunc(unsigned long)
{
    SIM_LoadGame* reader = SIM_GetLoadGame();
    if (reader->BLoaded)
        SIM_GetNotices()->EnterGameScreen();
    else
        SIM_GetNotices()->ReturnToScreen(reader->ReturnMode, true);
}
