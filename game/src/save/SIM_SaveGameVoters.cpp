// Saved games: every voter of the pool with its figures, party, organisations and group memberships.
#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_LoadGame.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
const char* const kNoParty = "0"; // the party value of a voter without one

// A voter's figures, in file order. Shares, sympathies and leanings run from 0 to 1: the game
// clamps every change of them there.
std::vector<SIM_SaveField> VoterFields(SIM_Voter* voter)
{
    return {
        SIM_SaveField::Float("milit", &voter->Militancy, 0.0, 1.0),
        SIM_SaveField::Float("invotech", &voter->InnateVoteChance, 0.0, 1.0),
        SIM_SaveField::Float("inincome", &voter->InnateIncome, 0.0, 1.0),
        SIM_SaveField::Float("insocial", &voter->InnateSocialism, 0.0, 1.0),
        SIM_SaveField::Float("inliberal", &voter->InnateLiberalism, 0.0, 1.0),
        SIM_SaveField::Float("radical", &voter->Radicalisation, 0.0, 1.0),
        SIM_SaveField::Int("gender", &voter->Gender, 0, 1),
        SIM_SaveField::Float("oppsymp", &voter->OppositionSympathy, 0.0, 1.0),
        SIM_SaveField::Float("playsymp", &voter->PlayerSympathy, 0.0, 1.0),
        SIM_SaveField::Int("lastvote", &voter->LastVote, 0, SIM_Voter::VOTE_NONE),
        // A name list may shrink under a mod: an index past its end names nobody, harmlessly.
        SIM_SaveField::Int("sur", &voter->SurnameIndex, 0),
        SIM_SaveField::Int("fore", &voter->ForenameIndex, 0),
        SIM_SaveField::Float("value", &voter->Value, voter->Min, voter->Max),
    };
}
} // namespace

void SIM_SaveGame::SaveVoters()
{
    SaveString("<voters>");
    for (SIM_Voter* voter : SIM_GetVoterManager()->Voters)
    {
        SaveString("<voter>");
        SaveFields(VoterFields(voter));
        SaveKeyValue("party", voter->PParty ? voter->PParty->GUIName : std::string(kNoParty));
        SaveString("<orgs>");
        for (const SIM_PressureGroupBase* group : voter->Organisations)
        {
            SaveString("<org>");
            SaveKeyValue("name", group->Name);
            SaveString("</org>");
        }
        SaveString("</orgs>");
        std::string groups;
        for (const SIM_NeuralEffect* effect : voter->Inputs)
        {
            if (!effect->PHost || effect->PHost->Type != NEURON_VOTERTYPE) continue;
            groups += std::to_string(TextToHash(effect->PHost->Name));
            groups += " = ";
            AppendFixed(groups, effect->Scale, 6);
            groups += ',';
        }
        SaveKeyValue("groups", groups);
        SaveString("</voter>");
    }
    SaveString("</voters>");
}

void SIM_LoadGame::LoadVoters()
{
    Seek("voters", false);
    SIM_VoterManager* voters = SIM_GetVoterManager();
    // Every voter names the same few groups by their numbers: each number of the name table (its
    // first entry, as HashToText finds it) is looked up once for the section. A number the table
    // does not hold is reported for every voter that names it and is held nowhere, so however
    // many a file names, the section holds no more than the table's bound.
    struct Group
    {
        std::string Name;
        SIM_VoterType* PType;
    };
    std::unordered_map<int, Group> groups;
    for (const SaveLoadHash& hash : Hashes)
        if (!groups.count(hash.index))
            groups.emplace(
                hash.index,
                Group{hash.name, hash.name.empty() ? nullptr : voters->GetVoterTypeByName(hash.name)});
    CSV items; // one reader each for every voter's list and its pairs: their buffers are kept
    CSV pair;
    while (CheckNextTag("voter"))
    {
        Seek("voter", false);
        // The pool holds every voter a game may have; more records are damage.
        SIM_Voter* voter = nullptr;
        if (static_cast<int>(voters->Voters.size()) < kVoterPoolSize)
            voter = SIM_GetVoterFactory()->CreateVoter();
        if (!voter)
        {
            Problem("more voters than the pool holds", std::to_string(kVoterPoolSize));
            Seek("/voter", false);
            continue;
        }
        voter->PreLoad();
        voters->AddVoter(voter);
        SIM_GetSimulation()->AddNeuron(voter);

        LoadFields(VoterFields(voter));
        voter->CacheInnateIncomes();

        std::string partyName;
        LoadString(&partyName, "party", SIM_SaveLimits::kLongestPartyName); // cut as the party's name is
        if (partyName != kNoParty)
        {
            SIM_Party* party = Lookup("unknown party", partyName,
                                      [&] { return SIM_GetPartyManager()->GetParty(partyName); });
            if (party)
            {
                voter->PParty = party;
                party->AddVoter(voter);
            }
        }

        // A voter is a member of an organisation once, and of a group once.
        std::set<const void*> joined;
        Seek("orgs", false);
        while (CheckNextTag("org"))
        {
            Seek("org", false);
            LoadVar("name", SIM_SaveLimits::kLongestName);
            SIM_PressureGroupBase* group = Lookup("unknown pressure group", Value,
                                                  [&] { return SIM_GetPressureGroups()->GetGroup(Value); });
            if (group && Unique(joined, group, "duplicate membership", group->Name))
            {
                voter->Organisations.push_back(group);
                group->Join(voter);
            }
            Seek("/org", false);
        }
        Seek("/orgs", false);

        LoadVar("groups");
        items.Initialise(Value.c_str(), ',');
        int empty = 0;
        while (!items.Finished())
        {
            const std::string item = items.GetNextString();
            // An empty item names no group: read as a number it would be group 0 at strength 0.
            if (item.empty())
            {
                ++empty;
                continue;
            }
            pair.Initialise(item.c_str(), '=');
            int index = -1;
            float strength = 0.0f;
            const std::string number = pair.GetNextString();
            const std::string scale = pair.GetNextString();
            if (!ParseInt(number, &index) || !ParseFloat(scale, &strength))
            {
                Problem("number not finite", "groups: " + item);
                continue;
            }
            // A strength is a share, from 0 to 1; the membership keeps the set-up's 0 otherwise.
            if (strength < 0.0f || strength > 1.0f)
            {
                Problem("number out of range", "groups: " + item);
                continue;
            }
            const auto found = groups.find(index);
            if (found == groups.end() || found->second.Name.empty())
                Problem("Save hash not found", std::to_string(index));
            else if (!found->second.PType)
                Problem("unknown voter group", found->second.Name);
            else if (Unique(joined, found->second.PType, "duplicate membership", found->second.Name))
                found->second.PType->ForceVoter(voter, strength);
        }
        if (empty) Problem("empty list item", "groups", empty);
        Seek("/voter", false);
    }
    Seek("/voters", false);
}
