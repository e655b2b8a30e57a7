// This turn's notices for the next-turn report.
#include "SIM_IssueManager.h"

#include "GDebugEngine.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Neuron.h"
#include "SIM_Notices.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <algorithm>
#include <vector>

namespace
{
// Keeps the turn's notices as a list of owned pointers, each naming a game object through an
// untyped pointer whose real class follows from the notice's type. Notices enter through AddIssue
// with a live object, or through LoadIssue, which finds the object again by its saved key and so
// needs the managers filled first. Lookups and pruning read through those objects, and removals
// end in DeleteIssues, which leaves the objects alone.
constexpr const char* kDynamicName = "<dynamic>"; // an event whose texts are made when it fires
constexpr float kFullLoyalty = 1.0f;

// Callers gather the notices to drop in a separate vector first, so nothing is erased from the
// list while they are still walking it.
void DeleteIssues(std::list<SIM_Issue*>& issues, const std::vector<SIM_Issue*>& drop)
{
    for (SIM_Issue* issue : drop)
    {
        issues.remove(issue);
        delete issue;
    }
}
} // namespace

SIM_Issue* SIM_IssueManager::AddIssue(void* object, ISSUETYPE type)
{
    SIM_Issue* issue = new SIM_Issue;
    issue->PObject = object;
    issue->Type = type;
    issue->ChooseTexture();
    Issues.push_back(issue);
    return issue;
}

void SIM_IssueManager::LoadIssue(ISSUETYPE type, std::string object, std::string title, std::string text,
                                 std::string dynName, std::string dynDesc)
{
    SIM_Issue* issue = new SIM_Issue;
    issue->Type = type;
    switch (type)
    {
    case ISSUE_DILEMMA:
        issue->PObject = SIM_GetDilemmaManager()->GetDilemma(object);
        G_ASSERT(issue->PObject != nullptr, "pissue->PObject");
        break;
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
        issue->PObject = SIM_GetSituationsManager()->GetSituation(object);
        G_ASSERT(issue->PObject != nullptr, "pissue->PObject");
        break;
    case ISSUE_MINISTER_LOYALTY:
        issue->PObject = SIM_GetMinisters()->GetMinisterByFullName(object);
        G_ASSERT(issue->PObject != nullptr, "pmin");
        break;
    case ISSUE_EVENT:
    {
        SIM_Event* event = SIM_GetEventManager()->GetEvent(object);
        G_ASSERT(event != nullptr, "pe");
        issue->PObject = event;
        // The placeholder name means the texts existed only in the saved notice, so they are put
        // back on both the event and the notice. Other events keep their own texts.
        if (event && event->GUIName == kDynamicName)
        {
            event->GUIName = dynName;
            event->Description = dynDesc;
            issue->DynName = dynName;
            issue->DynDesc = dynDesc;
        }
        break;
    }
    }
    issue->Title = std::move(title);
    issue->Text = std::move(text);
    // Comes after the lookup because a situation's picture is read from the object itself.
    issue->ChooseTexture();
    Issues.push_back(issue);
}

bool SIM_IssueManager::HasIssueOfType(ISSUETYPE type)
{
    return std::any_of(Issues.begin(), Issues.end(),
                       [type](const SIM_Issue* issue) { return issue->Type == type; });
}

SIM_Issue* SIM_IssueManager::GetIssue(const char* name)
{
    if (!name) return nullptr;
    // Compares the neuron name for every type, so a minister's notice is not matched by the full
    // name that LoadIssue uses.
    for (SIM_Issue* issue : Issues)
        if (issue->PObject && static_cast<SIM_Neuron*>(issue->PObject)->Name == name) return issue;
    return nullptr;
}

SIM_Dilemma* SIM_IssueManager::GetFirstDilemma()
{
    // Null means either no dilemma notice or a first one that was loaded without its object.
    for (SIM_Issue* issue : Issues)
        if (issue->Type == ISSUE_DILEMMA) return static_cast<SIM_Dilemma*>(issue->PObject);
    return nullptr;
}

bool SIM_IssueManager::DilemmasPending()
{
    return HasIssueOfType(ISSUE_DILEMMA);
}

void SIM_IssueManager::RemoveObject(void* object)
{
    auto found = std::find_if(Issues.begin(), Issues.end(),
                              [object](const SIM_Issue* issue) { return issue->PObject == object; });
    if (found == Issues.end())
    {
        G_ERROR("Failed to remove issue");
        return;
    }
    // Only the first match goes; a second notice about the same object stays.
    DeleteIssues(Issues, {*found});
}

void SIM_IssueManager::PruneInvalidWarnings()
{
    std::vector<SIM_Issue*> stale;
    for (SIM_Issue* issue : Issues)
        if (issue->Type == ISSUE_MINISTER_LOYALTY &&
            (!issue->PObject || !static_cast<SIM_Minister*>(issue->PObject)->PCurrentJob))
            stale.push_back(issue);
    DeleteIssues(Issues, stale);
    SIM_GetNotices()->RefreshTurnReport(); // an open report lists the notices
}

void SIM_IssueManager::PruneDuplicates()
{
    // Starting at full loyalty means a warning is kept only if its minister is below 1; a notice
    // without a minister counts as 1 and is dropped.
    float lowest = kFullLoyalty;
    SIM_Issue* kept = nullptr;
    std::vector<SIM_Issue*> warnings;
    for (SIM_Issue* issue : Issues)
    {
        if (issue->Type != ISSUE_MINISTER_LOYALTY) continue;
        warnings.push_back(issue);
        const float loyalty =
            issue->PObject ? static_cast<SIM_Minister*>(issue->PObject)->Loyalty : kFullLoyalty;
        // Strictly lower, so the earliest wins a tie: loyalties 0.4, 0.2, 0.2 keep the second
        // notice.
        if (lowest > loyalty) kept = issue;
        lowest = std::min(lowest, loyalty);
    }
    // Takes the kept notice off the list of those to delete; when none was kept, all warnings go.
    warnings.erase(std::remove(warnings.begin(), warnings.end(), kept), warnings.end());
    DeleteIssues(Issues, warnings);
}

void SIM_IssueManager::Initialise()
{
    for (SIM_Issue* issue : Issues)
        delete issue;
    Issues.clear();
}

void SIM_IssueManager::Release()
{
    Initialise();
}

SIM_IssueManager* SIM_GetIssueManager()
{
    static SIM_IssueManager instance;
    return &instance;
}
