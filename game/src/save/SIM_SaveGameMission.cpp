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
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <cstdio>
#include <string>

namespace
{
// No mission has this many options; a larger count in a file is damage, not data.
constexpr int kMaxSavedOptions = 1024;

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

void ReadIntList(const std::string& value, int* out, int count)
{
    CSV csv;
    csv.Initialise(value.c_str(), ',');
    for (int i = 0; i < count && !csv.Finished(); ++i)
        out[i] = csv.GetNextInt();
}
} // namespace

// ---- Section 1: mission ----

void SIM_SaveGame::SaveMission()
{
    const SIM_MissionOptions* options = SIM_GetMissionOptions();
    SIM_Mission* mission = SIM_GetMissions()->PCurrent;
    SaveString("<mission>");
    SaveKeyValue("name", mission ? mission->name : std::string());
    SaveKeyValue("termlimit", options->termlimit);
    SaveKeyValue("termlength", options->termlength);
    SaveKeyValue("difficulty", options->difficulty);
    SaveKeyValue("apathy", options->apathy);
    SaveKeyValue("socialism", options->socialism);
    SaveKeyValue("liberalism", options->liberalism);
    SaveKeyValue("num_options", static_cast<int>(options->options.size()));
    for (std::size_t i = 0; i < options->options.size(); ++i)
        SaveKeyValue(std::to_string(i).c_str(), options->options[i]);
    SaveString("</mission>");
}

void SIM_LoadGame::LoadMission()
{
    Seek("mission", false);
    LoadVar("name");
    SIM_MissionManager* missions = SIM_GetMissions();
    missions->LoadMissions();
    SIM_Mission* mission = missions->GetByName(Value);
    GAssert(mission != nullptr, __FILE__, __LINE__, "pmission");
    // The override files are applied once the dilemmas exist (LoadDilemmas): an override may
    // name one.
    if (mission)
    {
        missions->SetCurrent(mission);
        SIM_GetNames()->Initialise();
    }

    SIM_MissionOptions* options = SIM_GetMissionOptions();
    LoadInt(&options->termlimit, "termlimit");
    LoadInt(&options->termlength, "termlength");
    LoadFloat(&options->difficulty, "difficulty");
    LoadFloat(&options->apathy, "apathy");
    LoadFloat(&options->socialism, "socialism");
    LoadFloat(&options->liberalism, "liberalism");
    int count = 0;
    LoadInt(&count, "num_options");
    if (count > kMaxSavedOptions)
    {
        GAssert(false, __FILE__, __LINE__, "num_options <= %d", kMaxSavedOptions);
        count = kMaxSavedOptions;
    }
    options->options.clear();
    for (int i = 0; i < count; ++i)
    {
        LoadVar(std::to_string(i).c_str());
        options->AddOption(Value);
    }
    Seek("/mission", false);
}

// ---- Section 2: hashtable ----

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
    while (!csv.Finished())
    {
        const std::string name = TrimEnd(csv.GetNextString().c_str());
        const int index = csv.GetNextInt();
        AddHash(name, index);
    }
    Seek("/hashtable", false);
}

// ---- Section 3: parties ----

void SIM_SaveGame::SaveParties()
{
    SaveString("<parties>");
    for (const SIM_Party* party : SIM_GetPartyManager()->Parties)
    {
        SaveString("<party>");
        SaveKeyValue("guiname", party->GUIName);
        SaveKeyValue("status", party->Status);
        SaveKeyValue("type", party->PartyType);
        SaveKeyValue("memberslastturn", party->MembersLastTurn);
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
        SIM_Party* party = new SIM_Party;
        LoadString(&party->GUIName, "guiname");
        LoadInt(&party->Status, "status");
        LoadInt(&party->PartyType, "type");
        LoadInt(&party->MembersLastTurn, "memberslastturn");
        LoadVar("member_history");
        ReadIntList(Value, party->MemberHistory, kPartyHistory);
        LoadVar("activist_history");
        ReadIntList(Value, party->ActivistHistory, kPartyHistory);
        if (party->PartyType == SIM_Party::PARTY_PLAYER)
            parties->PPlayerParty = party;
        else
            parties->POppositionParty = party;
        parties->Parties.push_back(party);
        Seek("/party", false);
    }
    Seek("/parties", false);
}
