// Saved games: the minister pool, each minister's post, figures, suitabilities and portrait.
#include "GDebugEngine.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_LoadGame.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SaveGame.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <list>
#include <set>
#include <string>
#include <vector>

namespace
{
const char* const kNoJob = "none";
constexpr std::size_t kShortestPortraitName = 2; // the writer's check: a picture name is longer

// A minister's figures between his post and his suitabilities, in file order. Experience and
// loyalty are shares from 0 to 1; the volatility scales loyalty changes (our data draws it from
// 0.5 to 1.5).
std::vector<SIM_SaveField> MinisterFields(SIM_Minister* minister)
{
    return {
        SIM_SaveField::Int("gender", &minister->Gender, 0, 1),
        SIM_SaveField::Float("loyalty", &minister->Loyalty, 0.0, 1.0),
        SIM_SaveField::Float("volatility", &minister->Volatility, 0.0, 10.0),
        SIM_SaveField::Int("status", &minister->Status, SIM_Minister::STATUS_AVAILABLE,
                           SIM_Minister::STATUS_FIRED),
    };
}
// The figures after his suitabilities.
std::vector<SIM_SaveField> MinisterEndFields(SIM_Minister* minister)
{
    return {
        SIM_SaveField::Float("value", &minister->Value, minister->Min, minister->Max),
    };
}

std::vector<SIM_SaveField> CounterFields(SIM_MinisterManager* ministers)
{
    return {
        SIM_SaveField::Int("turnssinceresignation", &ministers->TurnsSinceResignation),
        SIM_SaveField::Int("churn", &ministers->ChurnCounter),
        SIM_SaveField::Int("spawn", &ministers->SpawnCounter),
    };
}

// The sympathy grudges of the ministers in posts, found by the minister's full name. Each
// grudge goes to one minister only: two ministers of the same name would otherwise share
// grudge objects, and the first to leave office would delete the other's.
void LinkSympathyGrudges(SIM_LoadGame* reader)
{
    std::set<SIM_Grudge*> linked;
    std::set<SIM_Grudge*> excess; // once each, though several ministers of its name may meet it
    for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
    {
        // A minister without a post holds no grudges.
        if (!minister->PCurrentJob) continue;
        for (SIM_Grudge* grudge : SIM_GetGrudgeManager()->Grudges)
        {
            if (grudge->GUIName != minister->FullName) continue;
            if (linked.count(grudge))
            {
                GWarning("ministerial grudge already linked to another minister", __FILE__, __LINE__);
                continue;
            }
            if (!minister->PSympathyGrudge1)
                minister->PSympathyGrudge1 = grudge;
            else if (!minister->PSympathyGrudge2)
                minister->PSympathyGrudge2 = grudge;
            else
            {
                excess.insert(grudge); // unless a minister of the same name takes it
                continue;
            }
            linked.insert(grudge);
        }
        if (!minister->PSympathyGrudge1 || !minister->PSympathyGrudge2)
            reader->Problem("minister in a post without his two grudges", minister->FullName);
    }
    // A minister holds two; more would press on his groups for ever and be saved again.
    const std::list<SIM_Grudge*> grudges = SIM_GetGrudgeManager()->Grudges; // in file order
    for (SIM_Grudge* grudge : grudges)
        if (excess.count(grudge) && !linked.count(grudge))
        {
            reader->Problem("too many ministerial grudges", grudge->GUIName);
            delete grudge; // leaves the grudge manager's list
        }
}
} // namespace

void SIM_SaveGame::SaveMinisters()
{
    SIM_MinisterManager* ministers = SIM_GetMinisters();
    SaveString("<ministers>");
    for (SIM_Minister* minister : ministers->Ministers)
    {
        SaveString("<minister>");
        SaveKeyValue("fullname", minister->FullName);
        SaveKeyValue("exp", minister->Experience);
        SaveKeyValue("sym1", minister->PSympathyGroup1 ? TextToHash(minister->PSympathyGroup1->Name) : -1);
        SaveKeyValue("sym2", minister->PSympathyGroup2 ? TextToHash(minister->PSympathyGroup2->Name) : -1);
        SaveKeyValue("job", minister->PCurrentJob ? minister->PCurrentJob->Name : std::string(kNoJob));
        SaveFields(MinisterFields(minister));
        SaveString("<suits>");
        for (const SIM_Minister::SIM_PolicyGroupSuitability& suit : minister->Suitabilities)
        {
            SaveString("<suit>");
            SaveKeyValue("grp", suit.PGroup ? suit.PGroup->Name : std::string());
            SaveKeyValue("val", suit.Suitability);
            SaveString("</suit>");
        }
        SaveString("</suits>");
        SaveFields(MinisterEndFields(minister));
        SaveKeyValue("portrait", minister->Portrait.GetSaveData());
        SaveKeyValue("lastmess", minister->LastWarningTurn);
        SaveString("</minister>");
    }
    SaveString("</ministers>");
    SaveString("<ministermanager>");
    SaveFields(CounterFields(ministers));
    SaveString("</ministermanager>");
}

void SIM_LoadGame::LoadMinisters()
{
    SIM_MinisterManager* ministers = SIM_GetMinisters();
    SIM_VoterManager* voters = SIM_GetVoterManager();
    Seek("ministers", false);
    ministers->Release();
    while (CheckNextTag("minister"))
    {
        Seek("minister", false);
        if (!Room("more ministers than a game holds", ministers->Ministers.size(),
                  SIM_SaveLimits::kMostMinisters))
        {
            Seek("/minister", false);
            continue;
        }
        SIM_Minister* minister = new SIM_Minister;
        LoadString(&minister->FullName, "fullname");
        LoadField(SIM_SaveField::Float("exp", &minister->Experience, 0.0, 1.0));
        int sym1 = 0;
        int sym2 = 0;
        LoadInt(&sym1, "sym1");
        LoadInt(&sym2, "sym2");
        // A group this game does not have leaves the minister without it: he sympathises anew.
        SIM_VoterType* groups[2] = {};
        for (int i = 0; i < 2; ++i)
        {
            const std::string name = HashToText(i == 0 ? sym1 : sym2);
            if (!name.empty())
                groups[i] =
                    Lookup("unknown voter group", name, [&] { return voters->GetVoterTypeByName(name); });
        }
        minister->PSympathyGroup1 = groups[0];
        minister->PSympathyGroup2 = groups[1];
        if (!groups[0] || !groups[1]) minister->PickSympathies();
        std::string job;
        LoadString(&job, "job");
        if (job != kNoJob)
        {
            SIM_PolicyGroup* group = Lookup("unknown department", job,
                                            [&] { return SIM_GetPolicyGroupManager()->GetGroupByName(job); });
            if (group)
            {
                minister->PCurrentJob = group;
                group->SetMinister(minister);
            }
        }
        LoadFields(MinisterFields(minister));
        std::set<const void*> suited; // one suitability per department
        Seek("suits", false);
        while (CheckNextTag("suit"))
        {
            Seek("suit", false);
            std::string name;
            LoadString(&name, "grp");
            SIM_Minister::SIM_PolicyGroupSuitability suit;
            suit.PGroup = Lookup("unknown department", name,
                                 [&] { return SIM_GetPolicyGroupManager()->GetGroupByName(name); });
            LoadField(SIM_SaveField::Float("val", &suit.Suitability, 0.0, 1.0));
            if (suit.PGroup &&
                Unique(suited, suit.PGroup, "duplicate suitability", minister->FullName + ": " + name))
                minister->Suitabilities.push_back(suit);
            Seek("/suit", false);
        }
        Seek("/suits", false);
        // Both need at least one suitability; a damaged record may have none.
        if (!minister->Suitabilities.empty())
        {
            minister->ChooseTopSuitabilities();
            minister->CalculateEffectiveness();
        }
        LoadFields(MinisterEndFields(minister));
        std::string portrait;
        LoadString(&portrait, "portrait");
        LoadField(SIM_SaveField::Int("lastmess", &minister->LastWarningTurn, -SIM_SaveLimits::kMostTurns,
                                     SIM_SaveLimits::kMostTurns));
        minister->Portrait.ApplyLoadData(portrait);
        // A portrait without the name of its picture could never be saved again: a new face.
        if (minister->Portrait.CachedFilename.size() <= kShortestPortraitName)
        {
            Problem("minister portrait without its picture", minister->FullName);
            minister->Portrait.Initialise(minister);
        }
        Seek("/minister", false);
    }
    Seek("/ministers", false);
    LinkSympathyGrudges(this);

    Seek("ministermanager", false);
    LoadFields(CounterFields(ministers));
    Seek("/ministermanager", false);
}
