// Saved games: the mission and its options, the voter-type name table and the parties.
#include "CSV.h"
#include "GDebugEngine.h"
#include "GUtils.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_SaveGame.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
std::string IntList(const int* values, int count)
{
    std::string text;
    char item[32];
    for (int i = 0; i < count; ++i)
    {
        std::snprintf(item, sizeof(item), "%d,", values[i]);
        text += item;
    }
    return text;
}

// A party's member counts, each a count of voters; one outside is refused, with a report, and
// the entry keeps the set-up's 0.
void ReadMemberList(SIM_LoadGame* reader, const char* key, int* out, int count)
{
    reader->LoadVar(key);
    CSV csv;
    csv.Initialise(reader->Value.c_str(), ',');
    for (int i = 0; i < count && !csv.Finished(); ++i)
    {
        const std::string item = csv.GetNextString();
        if (!SIM_LoadGame::ParseInt(item, &out[i], 0, kVoterPoolSize))
            reader->Problem("number out of range", std::string(key) + " = " + item);
    }
}

// A party's figures before its histories, in file order.
std::vector<SIM_SaveField> PartyFields(SIM_Party* party)
{
    return {
        SIM_SaveField::Int("status", &party->Status, SIM_Party::STATUS_GREW, SIM_Party::STATUS_UNCHANGED),
        SIM_SaveField::Int("type", &party->PartyType, SIM_Party::PARTY_PLAYER, SIM_Party::PARTY_OPPOSITION),
        SIM_SaveField::Int("memberslastturn", &party->MembersLastTurn, 0, kVoterPoolSize),
    };
}

// The mission options' figures after the mission's name, in file order.
std::vector<SIM_SaveField> OptionFields(SIM_MissionOptions* options)
{
    // A term limit of -1 is none; a game set up without the customise screen keeps a term length
    // of 0, and the game writes it so; the settings run from 0 to 1.
    return {
        SIM_SaveField::Int("termlimit", &options->termlimit, -1, SIM_SaveLimits::kMostTurns),
        SIM_SaveField::Int("termlength", &options->termlength, 0, SIM_SaveLimits::kMostTurns),
        SIM_SaveField::Float("difficulty", &options->difficulty, 0.0, 1.0),
        SIM_SaveField::Float("apathy", &options->apathy, 0.0, 1.0),
        SIM_SaveField::Float("socialism", &options->socialism, 0.0, 1.0),
        SIM_SaveField::Float("liberalism", &options->liberalism, 0.0, 1.0),
    };
}
const char* const kOptionCount = "num_options";
} // namespace

// ---- The mission in play and the options the player chose ----

void SIM_SaveGame::SaveMission()
{
    SIM_MissionOptions* options = SIM_GetMissionOptions();
    SIM_Mission* mission = SIM_GetMissions()->PCurrent;
    SaveString("<mission>");
    SaveKeyValue("name", mission ? mission->name : std::string());
    SaveFields(OptionFields(options));
    SaveKeyValue(kOptionCount, static_cast<int>(options->options.size()));
    for (std::size_t i = 0; i < options->options.size(); ++i)
        SaveKeyValue(std::to_string(i).c_str(), options->options[i]);
    SaveString("</mission>");
}

void SIM_LoadGame::LoadMission()
{
    // The name is read as the check before the load read it, so the mission exists.
    const std::string name = ReadMissionName(false);
    SIM_MissionManager* missions = SIM_GetMissions();
    missions->LoadMissions();
    SIM_Mission* mission = missions->GetByName(name);
    GAssert(mission != nullptr, __FILE__, __LINE__, "pmission");
    // The override files are applied once the dilemmas exist (LoadDilemmas): an override may
    // name one.
    if (mission)
    {
        missions->SetCurrent(mission);
        SIM_GetNames()->Initialise();
    }

    SIM_MissionOptions* options = SIM_GetMissionOptions();
    LoadFields(OptionFields(options));
    int count = 0;
    LoadField(SIM_SaveField::Int(kOptionCount, &count, 0, SIM_SaveLimits::kMostMissionOptions));
    options->options.clear();
    // A count above the options held is damage; looking further for the missing keys would run
    // into the sections after.
    for (int i = 0; i < count; ++i)
    {
        const std::string key = std::to_string(i);
        if (!CheckNextTag(key.c_str()))
        {
            Problem("missing tag", key);
            break;
        }
        LoadVar(key.c_str(), SIM_SaveLimits::kLongestName);
        options->AddOption(Value);
    }
    Seek("/mission", false);
}

// ---- The name table of the voter groups ("hashtable") ----

void SIM_SaveGame::SaveHashes()
{
    Hashes.clear();
    NextHash = 0;
    std::string text;
    for (SIM_VoterType* type : SIM_GetVoterManager()->VoterTypes)
    {
        const int index = NextHash;
        AddHash(type->Name);
        text += type->Name + "," + std::to_string(index) + ",";
    }
    SaveString("<hashtable>");
    SaveKeyValue("hashes", text);
    SaveString("</hashtable>");
}

void SIM_LoadGame::LoadHashes()
{
    Seek("hashtable", false);
    Hashes.clear();
    LoadVar("hashes");
    CSV csv;
    csv.Initialise(Value.c_str(), ',');
    int empty = 0;
    while (!csv.Finished() &&
           Room("more voter groups than a game holds", Hashes.size(), SIM_SaveLimits::kMostVoterGroups))
    {
        std::string name = TrimEnd(csv.GetNextString().c_str());
        const std::string number = csv.GetNextString();
        // A pair without its name names no group, and would hide a later entry of its number.
        if (name.empty())
        {
            ++empty;
            continue;
        }
        if (name.size() > SIM_SaveLimits::kLongestName)
        {
            name.resize(SIM_SaveLimits::kLongestName);
            Problem("text too long", "hashes = " + name);
        }
        int index = -1;
        if (!ParseInt(number, &index)) Problem("number out of range", "hashes: " + name);
        AddHash(name, index);
    }
    if (empty) Problem("empty list item", "hashes", empty);
    Seek("/hashtable", false);
}

// ---- The parties ----

void SIM_SaveGame::SaveParties()
{
    SaveString("<parties>");
    for (SIM_Party* party : SIM_GetPartyManager()->Parties)
    {
        SaveString("<party>");
        SaveKeyValue("guiname", party->GUIName);
        SaveFields(PartyFields(party));
        SaveKeyValue("member_history", IntList(party->MemberHistory, kPartyHistory));
        SaveKeyValue("activist_history", IntList(party->ActivistHistory, kPartyHistory));
        SaveString("</party>");
    }
    SaveString("</parties>");
}

void SIM_LoadGame::LoadParties()
{
    Seek("parties", false);
    SIM_PartyManager* parties = SIM_GetPartyManager();
    parties->Release();
    while (CheckNextTag("party"))
    {
        Seek("party", false);
        if (!Room("more parties than a game holds", parties->Parties.size(), SIM_SaveLimits::kMostParties))
        {
            Seek("/party", false);
            continue;
        }
        SIM_Party* party = new SIM_Party;
        LoadString(&party->GUIName, "guiname", SIM_SaveLimits::kLongestPartyName);
        LoadFields(PartyFields(party));
        ReadMemberList(this, "member_history", party->MemberHistory, kPartyHistory);
        ReadMemberList(this, "activist_history", party->ActivistHistory, kPartyHistory);
        if (party->PartyType == SIM_Party::PARTY_PLAYER)
            parties->PPlayerParty = party;
        else
            parties->POppositionParty = party;
        parties->Parties.push_back(party);
        Seek("/party", false);
    }
    Seek("/parties", false);
}
