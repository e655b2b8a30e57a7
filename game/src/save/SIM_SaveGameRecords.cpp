// Saved games: this turn's notices, the change log and the game's track on the political compass.
#include "CSV.h"
#include "GDebugEngine.h"
#include "GUtils.h"
#include "SIM_Changelog.h"
#include "SIM_CompassProgress.h"
#include "SIM_DilemmaManager.h"
#include "SIM_EventManager.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_LoadGame.h"
#include "SIM_MinisterManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SituationManager.h"

#include <string>
#include <utility>

namespace
{
// Whether the object a saved notice is about still exists; a notice without its object is
// left out (the report and the notice's picture read the object).
bool NoticeObjectExists(int type, const std::string& name)
{
    // The type is a plain number from the file, so it may match no ISSUETYPE at all; the default
    // refuses it, and LoadIssues casts only numbers listed here. A new notice type needs a case,
    // or its notices would be dropped on loading.
    switch (type)
    {
    case ISSUE_DILEMMA:
        return SIM_GetDilemmaManager()->GetDilemma(name) != nullptr;
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
        return SIM_GetSituationsManager()->GetSituation(name) != nullptr;
    case ISSUE_MINISTER_LOYALTY:
        return SIM_GetMinisters()->GetMinisterByFullName(name) != nullptr;
    case ISSUE_EVENT:
        return SIM_GetEventManager()->GetEvent(name) != nullptr;
    default:
        return false;
    }
}

// The last change type a record may have.
constexpr int kLastChangeType = SIM_ChangeEvent::SITUATION_ENDED;
} // namespace

// ---- The notices of the turn ("issues") ----

void SIM_SaveGame::SaveIssues()
{
    SaveString("<issues>");
    for (SIM_Issue* issue : SIM_GetIssueManager()->Issues)
    {
        SaveString("<issue>");
        SaveKeyValue("type", static_cast<int>(issue->Type));
        // The object is saved by name, not by pointer. For a loyalty notice the name must be the
        // minister's full name, since that is what NoticeObjectExists looks up.
        SaveKeyValue("object", issue->GetSaveName());
        SaveKeyValue("title", issue->Title);
        SaveKeyValue("text", issue->Text);
        SaveKeyValue("dyn_name", issue->DynName);
        SaveKeyValue("dyn_desc", issue->DynDesc);
        SaveString("</issue>");
    }
    SaveString("</issues>");
}

// Runs after the objects the notices refer to are in place: the dilemmas, for one, are created in
// LoadDilemmas, and a notice read before that would find none and be left out.
void SIM_LoadGame::LoadIssues()
{
    Seek("issues", false);
    while (CheckNextTag("issue"))
    {
        Seek("issue", false);
        // The limit is tested against the manager's own list, so notices left out for want of
        // their object take up no room.
        if (!Room("more notices than a turn holds", SIM_GetIssueManager()->Issues.size(),
                  SIM_SaveLimits::kMostNotices))
        {
            Seek("/issue", false);
            continue;
        }
        int type = 0;
        std::string object;
        std::string title;
        std::string text;
        std::string dynName;
        std::string dynDesc;
        LoadInt(&type, "type");
        LoadString(&object, "object");
        LoadString(&title, "title", SIM_SaveLimits::kLongestText);
        LoadString(&text, "text", SIM_SaveLimits::kLongestText);
        LoadString(&dynName, "dyn_name", SIM_SaveLimits::kLongestText);
        LoadString(&dynDesc, "dyn_desc", SIM_SaveLimits::kLongestText);
        // Decided only after all six keys are read. The report joins type and object, so a notice
        // of type 3 about "Strike" is told as "3,Strike".
        const bool exists = NoticeObjectExists(type, object);
        if (!exists) Problem("unknown notice object", std::to_string(type) + "," + object);
        if (exists)
            SIM_GetIssueManager()->LoadIssue(static_cast<ISSUETYPE>(type), object, title, text, dynName,
                                             dynDesc);
        Seek("/issue", false);
    }
    Seek("/issues", false);
}

// ---- The change log ----

void SIM_SaveGame::SaveChangelog()
{
    SaveString("<changelog>");
    for (const SIM_ChangeEvent& record : SIM_GetChangelog()->Events)
    {
        SaveString("<ev>");
        // Turn, type and name share one comma-separated value: turn 12, type 3 and name "Tax" give
        // "12,3,Tax". The loader takes just the third cell as the name, so a name must hold no
        // comma.
        SaveKeyValue("data", std::to_string(record.turn) + "," +
                                 std::to_string(static_cast<int>(record.type)) + "," + record.name);
        std::string targets;
        // Each target is followed by a comma, the last one too: two targets A and B give "A,B,".
        for (const std::string& target : record.targets)
            targets += target + ",";
        SaveKeyValue("targets", targets);
        SaveString("</ev>");
    }
    SaveString("</changelog>");
}

void SIM_LoadGame::LoadChangelog()
{
    Seek("changelog", false);
    SIM_Changelog* changelog = SIM_GetChangelog();
    changelog->Clear();
    std::size_t held = 0; // targets of the whole log
    CSV targets;          // one reader for every record's list: its buffers are kept
    while (CheckNextTag("ev"))
    {
        Seek("ev", false);
        if (!Room("more change records than a game holds", changelog->Events.size(),
                  SIM_SaveLimits::kMostChanges))
        {
            Seek("/ev", false);
            continue;
        }
        SIM_ChangeEvent record;
        // A turn, a type and a name.
        LoadVar("data", SIM_SaveLimits::kLongestName + 64);
        CSV data;
        data.Initialise(Value.c_str(), ',');
        // The cells are taken in separate statements because each call moves the reader on, so
        // their order matters. Turn and type are also kept as text, so that the report below can
        // quote what the file held even when it is no number.
        const std::string turn = data.GetNextString();
        const std::string type = data.GetNextString();
        record.name = TrimEnd(data.GetNextString().c_str());
        int kind = 0;
        // A bad turn stops the test before the type is parsed, leaving kind at 0. That does no
        // harm, as a record that isn't known is never added to the log.
        const bool known = ParseInt(turn, &record.turn, 0, SIM_SaveLimits::kMostTurns) &&
                           ParseInt(type, &kind, 0, kLastChangeType);
        record.type = static_cast<SIM_ChangeEvent::CHANGETYPE>(kind);
        LoadVar("targets");
        targets.Initialise(Value.c_str(), ',');
        int empty = 0;
        while (!targets.Finished())
        {
            // An empty target names no neuron; held, it would cost a name for a comma.
            empty += targets.SkipEmptyCells();
            if (targets.Finished()) break;
            // Two limits apply: one for this change and one for the whole log. As held counts just
            // the records already kept, this record's targets are added to it: with 500 held and
            // 20 read so far, 520 is tested. Reaching either limit ends the list, but the record
            // stays with the targets it has.
            if (!Room("more change targets than a change has", record.targets.size(),
                      SIM_SaveLimits::kMostChangeTargets) ||
                !Room("more change targets than a game holds", held + record.targets.size(),
                      SIM_SaveLimits::kMostChangeTargetsInAll))
                break;
            std::string target = targets.GetNextString();
            if (target.empty())
            {
                ++empty;
                continue;
            }
            if (target.size() > SIM_SaveLimits::kLongestName)
            {
                // Cut before the report is made, so the report carries the shortened name too.
                target.resize(SIM_SaveLimits::kLongestName);
                Problem("text too long", "targets = " + target);
            }
            record.targets.push_back(std::move(target));
        }
        // One report for each record, with the number of empty items, however many there were.
        if (empty) Problem("empty list item", "targets", empty);
        Seek("/ev", false);
        // A record of no known type, or of no turn, would be told as nothing: left out.
        if (known)
        {
            // Counted before the record is moved into the log, since its target list can't be
            // relied on afterwards. Records left out add nothing to the total.
            held += record.targets.size();
            changelog->Events.push_back(std::move(record));
        }
        else
            Problem("change record out of range", turn + "," + type + "," + record.name);
    }
    Seek("/changelog", false);
}

// ---- The track on the political compass ----

void SIM_SaveGame::SaveCompassProgress()
{
    SaveString("<compass_progress>");
    for (const SIM_CompassProgress::Entry& entry : SIM_GetCompassProgress()->Entries)
    {
        SaveString("<en>");
        SaveKeyValue("turn", static_cast<int>(entry.Turn));
        SaveKeyValue("soc", entry.Socialism);
        SaveKeyValue("lib", entry.Liberalism);
        SaveString("</en>");
    }
    SaveString("</compass_progress>");
}

// The old track is cleared first, so the entries afterwards are those of the save alone, in file
// order.
void SIM_LoadGame::LoadCompassProgress()
{
    SIM_CompassProgress* compass = SIM_GetCompassProgress();
    compass->Clear();
    Seek("compass_progress", false);
    while (CheckNextTag("en"))
    {
        Seek("en", false);
        // One entry a turn.
        if (!Room("more compass entries than a game has turns", compass->Entries.size(),
                  SIM_SaveLimits::kMostTurns))
        {
            Seek("/en", false);
            continue;
        }
        // The two leanings are read straight into the entry, while the turn passes through a local
        // int, the type the field reads, and is assigned afterwards. The entry is therefore added
        // to the track only once all three are dealt with.
        SIM_CompassProgress::Entry entry;
        int turn = 0;
        // The leanings are the values of two global neurons, within -1 to 1.
        LoadFields({SIM_SaveField::Int("turn", &turn, 0, SIM_SaveLimits::kMostTurns),
                    SIM_SaveField::Float("soc", &entry.Socialism, -1.0, 1.0),
                    SIM_SaveField::Float("lib", &entry.Liberalism, -1.0, 1.0)});
        entry.Turn = turn;
        compass->Entries.push_back(entry);
        Seek("/en", false);
    }
    Seek("/compass_progress", false);
}
