// The achievements: goals collected across all games, checked every turn, kept in "achievements.ini".
#include "SIM_Achievements.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_GameState.h"
#include "SIM_MissionManager.h"
#include "SIM_Notices.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Policy.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Statistics.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "APP_Environment.h"

#include <algorithm>
#include <cstdio>

namespace
{
// UserFolder has no trailing slash in the way it is used here, so kUserFile brings its own.
// kSection has to be the same for Save and Initialise, or the stored unlocks would not be found on
// the next run.
const char* const kCatalogueFile = "data/simulation/achievements.csv";
const char* const kUserFile = "/achievements.ini";
const char* const kSection = "achievements";
const char* const kGroupShareSuffix = "_perc"; // "<voter group>_perc" tests the group's share

constexpr float kFullyImplemented = 1.0f; // a policy counts only once it has fully taken hold
constexpr float kSurvivorAttempts = 4.0f; // assassinations survived, exceeded
constexpr float kElderStatesmanWins = 4.0f;
constexpr float kFilibusterSeconds = 7200.0f; // two hours of play in one run
constexpr int kOnePartyStateRatio = 4;        // members of the opposition, times this, exceeded
constexpr float kPopularGroupHappiness = 0.7f;
constexpr float kPopularGroupShare = 0.8f; // of all voter groups at least that happy
constexpr int kCabinetStableTurns = 24;    // six years without a firing or a resignation
constexpr int kBalancedBudgetTurns = 20;   // the finance history covers 20 quarters

// Zeroes a history entry of a situation or policy that was not in force at the time.
float HistoryValue(const SIM_Neuron* neuron, int entry)
{
    // Such an entry may still hold a number in History, so ActiveHistory decides whether it
    // counts. Other neuron types have no such gate and return the entry as recorded. The zero cuts
    // both ways: it fails an at-least test with a positive threshold and passes an at-most test
    // with a threshold of zero or more.
    const bool gated = neuron->Type == NEURON_SITUATION || neuron->Type == NEURON_POLICY;
    if (gated && !neuron->ActiveHistory[entry]) return 0.0f;
    return neuron->History[entry];
}
} // namespace

SIM_Achievement::SIM_Achievement(std::string row)
{
    CSV cells;
    cells.Initialise(row.c_str(), ',');
    cells.SkipNextToken(); // the row marker
    Name = cells.GetNextString();
    GUIName = cells.GetNextString();
    Icon = cells.GetNextString();
    Description = cells.GetNextString();
    // The remaining cells are the conditions, as many as the row has. Each is split by a second
    // CSV, since the quoted cell contains commas of its own: "GDP,>,0.5,4" gives target GDP, at
    // least 0.5, now and in the 4 newest history entries. Blank cells, such as trailing ones, add
    // no condition.
    while (!cells.Finished())
    {
        const std::string cell = cells.GetNextString();
        if (cell.empty()) continue;
        CSV parts;
        parts.Initialise(cell.c_str(), ',');
        SIM_ACHCondition condition;
        // The four reads must stay in this order, because each one moves the parser on to the next
        // field.
        condition.Target = parts.GetNextString();
        const std::string op = parts.GetNextString();
        condition.Value = parts.GetNextFloat();
        condition.Turns = parts.GetNextInt();
        if (op == ">")
            condition.Type = CONDITION_ATLEAST;
        else if (op == "<")
            condition.Type = CONDITION_ATMOST;
        else if (op == "!")
            condition.Type = CONDITION_NOTACTIVE;
        else
        {
            // A special condition needs no operator; an ordinary one with an unknown
            // operator is kept but can never hold.
            condition.Type = CONDITION_UNKNOWN;
            if (condition.Target.find('*') == std::string::npos) G_ERROR("Wrong condition");
        }
        Conditions.push_back(condition);
    }
}

void SIM_Achievement::Check()
{
    // Without this an unlocked achievement would show its pop-up and rewrite the file again on
    // every turn its conditions still hold.
    if (BUnlocked) return;
    // The conditions are joined by "and": the first one that fails ends the check. Ordinary
    // conditions placed before a special one must therefore hold before the special one is asked.
    for (SIM_ACHCondition& condition : Conditions)
    {
        if (!condition.Target.empty() && condition.Target[0] == '*')
        {
            // A special condition decides on its own: the conditions after it are not looked at.
            if (SIM_GetAchievements()->CheckMet(condition.Target)) Trigger();
            return;
        }
        if (!ConditionMet(&condition)) return;
    }
    Trigger();
}

bool SIM_Achievement::ConditionMet(SIM_ACHCondition* condition)
{
    SIM_Neuron* neuron = nullptr;
    const std::string& target = condition->Target;
    if (target.find(kGroupShareSuffix) != std::string::npos)
    {
        // Cuts the five characters of the suffix off the end: "Retired_perc" looks up the voter
        // group "Retired". The test then runs on that group's PercentageNeuron instead of the
        // group's own value, which is its happiness in CheckMet.
        const std::string group = target.substr(0, target.size() - std::string(kGroupShareSuffix).size());
        SIM_VoterType* type = SIM_GetVoterManager()->GetVoterTypeByName(group);
        G_ASSERT(type != nullptr, "ptype");
        if (!type) return false;
        neuron = &type->PercentageNeuron;
    }
    else
    {
        neuron = SIM_GetSimulation()->GetNeuronByName(target); // warns when there is none
        if (!neuron) return false;
    }

    float value = neuron->Value;
    const int type = neuron->Type;
    // Keeps the loops below inside the history arrays whatever number the catalogue row gives.
    // Zero turns means that only the present state is tested.
    const int turns = std::clamp(condition->Turns, 0, kNeuronHistory);
    // A policy's value counts only while it is in force and fully implemented; a half-implemented
    // one fails even an at-most condition. The not-active test is left out, because it asks about
    // a policy that is not in force and would be refused here for its implementation.
    if (type == NEURON_POLICY && condition->Type != CONDITION_NOTACTIVE)
    {
        const SIM_Policy* policy = dynamic_cast<const SIM_Policy*>(neuron);
        if (!neuron->BActive) value = 0.0f;
        if (!policy || policy->Implementation < kFullyImplemented) return false;
    }

    switch (condition->Type)
    {
    case CONDITION_ATLEAST:
        // A value equal to the threshold passes. With threshold 0.5 and 3 turns, the value now and
        // history entries 0, 1 and 2 must each be 0.5 or more; a single 0.49 among them fails the
        // condition.
        if (value < condition->Value) return false;
        for (int i = 0; i < turns; ++i)
            if (HistoryValue(neuron, i) < condition->Value) return false;
        return true;
    case CONDITION_ATMOST:
        if (value > condition->Value) return false;
        for (int i = 0; i < turns; ++i)
            if (HistoryValue(neuron, i) > condition->Value) return false;
        return true;
    case CONDITION_NOTACTIVE:
        // Only policies can pass. With turns given, the policy must also have been out of force in
        // each of those history entries, so one cancelled just now has to wait until its active
        // entries have moved out of that range.
        if (type != NEURON_POLICY || neuron->BActive) return false;
        for (int i = 0; i < turns; ++i)
            if (neuron->ActiveHistory[i]) return false;
        return true;
    default:
        return false;
    }
}

void SIM_Achievement::Trigger()
{
    // Set before Save, which writes only achievements that carry this flag.
    BUnlocked = true;
    SIM_GetNotices()->ShowAchievement(this);
    SIM_GetAchievements()->Save();
}

void SIM_Achievements::Initialise()
{
    // Later new games and loads in the same run come through here too; reading again would append
    // the whole catalogue a second time.
    if (BInitialised) return;
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(kCatalogueFile));
    for (const std::string& line : sheet->Lines)
        Achievements.push_back(std::make_unique<SIM_Achievement>(line));

    // Names are matched exactly against the keys of the file. A stored name that the catalogue no
    // longer has is ignored here and disappears from the file at the next Save, which writes from
    // the catalogue.
    IniLoader unlocked;
    if (unlocked.LoadSection(kSection, APP_GetEnvironment()->UserFolder + kUserFile))
        for (const IniEntry* entry : unlocked.Entries)
            for (const std::unique_ptr<SIM_Achievement>& achievement : Achievements)
                if (achievement->Name == entry->key) achievement->BUnlocked = true;
    BInitialised = true;
}

void SIM_Achievements::Check()
{
    for (const std::unique_ptr<SIM_Achievement>& achievement : Achievements)
        achievement->Check();
}

SIM_Achievement* SIM_Achievements::GetByName(std::string const& name)
{
    for (const std::unique_ptr<SIM_Achievement>& achievement : Achievements)
        if (achievement->Name == name) return achievement.get();
    return nullptr;
}

void SIM_Achievements::TriggerByName(std::string const& name)
{
    SIM_Achievement* achievement = GetByName(name);
    // Trigger does not test the flag itself, so the check for an earlier unlock has to be made
    // here.
    if (achievement && !achievement->BUnlocked) achievement->Trigger();
}

float SIM_Achievements::GetTotalProgress()
{
    if (Achievements.empty()) return 0.0f;
    const auto unlocked =
        std::count_if(Achievements.begin(), Achievements.end(),
                      [](const std::unique_ptr<SIM_Achievement>& a) { return a->BUnlocked; });
    // Both counts are converted first, since whole-number division would give 0 until everything
    // is unlocked: 3 of 12 gives 0.25.
    return static_cast<float>(unlocked) / static_cast<float>(Achievements.size());
}

void SIM_Achievements::Save()
{
    FILE* file = PlatformUtils::OpenFile(APP_GetEnvironment()->UserFolder + kUserFile, "w");
    G_ASSERT(file != nullptr, "pfile");
    if (!file) return; // the unlock stays in memory until the next rewrite succeeds
    // Opening with "w" has emptied the file, so the section heading and all held names are written
    // anew. Each name stands alone on its line, without "=", and is read back as the entry's key.
    fprintf(file, "[%s]\n", kSection);
    for (const std::unique_ptr<SIM_Achievement>& achievement : Achievements)
        if (achievement->BUnlocked) fprintf(file, "%s\n", achievement->Name.c_str());
    fclose(file);
}

bool SIM_Achievements::CheckMet(std::string target)
{
    SIM_Statistics* statistics = SIM_GetStatistics();
    if (target == "*ONEPARTYSTATE")
    {
        const SIM_PartyManager* parties = SIM_GetPartyManager();
        if (!parties->PPlayerParty || !parties->POppositionParty) return false;
        const size_t player = parties->PPlayerParty->Members.size();
        const size_t opposition = parties->POppositionParty->Members.size();
        // A negative voter count is raised to 0 before the cast, which would otherwise turn it
        // into a huge size. With 1000 voters half is 500: 500 members against 120 pass, as 500
        // exceeds 480, but against 125 they fail, as 500 does not exceed 500.
        const size_t half = static_cast<size_t>(std::max(SIM_GetVoterManager()->NumVoters, 0) / 2);
        return player > kOnePartyStateRatio * opposition && player >= half;
    }
    if (target == "*SURVIVOR") return statistics->GetStatistic("ASSASSINATIONS_SURVIVED") > kSurvivorAttempts;
    if (target == "*SOVEREIGNWEALTH")
    {
        // Negative debt means savings. They must be larger than GDP: a debt of -120 with a GDP of
        // 100 gives 1.2 and passes, while -100 gives exactly 1.0 and fails.
        const float debt = SIM_GetFinanceManager()->Debt;
        const SIM_Neuron* gdp = SIM_GetSimValueManager()->GetSimValue("GDP");
        // Savings measured against an economy of no size mean nothing.
        if (!gdp || gdp->Value <= 0.0f) return false;
        return debt < 0.0f && -debt / gdp->Value > 1.0f;
    }
    if (target == "*ELDERSTATESMAN") return statistics->GetStatistic("ELECTION_WINS") > kElderStatesmanWins;
    if (target == "*FILLIBUSTER") return statistics->GetAppTimeInSeconds() > kFilibusterSeconds;
    if (target == "*WORLDSTAGE")
    {
        for (const SIM_Mission* mission : SIM_GetMissions()->Missions)
            if (!statistics->IsMissionBeaten(mission->name)) return false;
        return true;
    }
    if (target == "*POPULARLEADER")
    {
        const std::vector<SIM_VoterType*>& groups = SIM_GetVoterManager()->VoterTypes;
        if (groups.empty()) return false;
        const auto happy =
            std::count_if(groups.begin(), groups.end(),
                          [](const SIM_VoterType* group) { return group->Value >= kPopularGroupHappiness; });
        // Every group weighs the same, whatever its size: with 20 groups, 16 happy ones give 0.8
        // and pass, 15 give 0.75 and fail.
        return static_cast<float>(happy) / static_cast<float>(groups.size()) >= kPopularGroupShare;
    }
    if (target == "*CABINETGOVERNMENT")
    {
        SIM_Changelog* log = SIM_GetChangelog();
        const SIM_ChangeEvent* fired = log->GetLastEvent(SIM_ChangeEvent::MINISTER_FIRED);
        const SIM_ChangeEvent* resigned = log->GetLastEvent(SIM_ChangeEvent::MINISTER_RESIGNED);
        if (!fired && !resigned) return false;
        // At least one event exists here, so a missing one can borrow the other's turn without
        // touching a null pointer, and the maximum is the later of the two. With a firing on turn
        // 10 and no resignation, the condition holds from turn 34.
        const int latest =
            std::max(fired ? fired->turn : resigned->turn, resigned ? resigned->turn : fired->turn);
        return SIM_GetGameState()->CurrentTurn - latest >= kCabinetStableTurns;
    }
    // The turn count is tested first, so the finance history is asked only once enough turns have
    // been played to fill it. The next-turn job runs the checks before it raises CurrentTurn, so
    // the turn in progress is not counted yet.
    if (target == "*BALANCEDBUDGET")
        return SIM_GetGameState()->CurrentTurn >= kBalancedBudgetTurns &&
               SIM_GetFinanceManager()->HasMaintainedBalancedBudget();
    return false;
}

void SIM_Achievements::Release()
{
    // Pointers obtained from GetByName are invalid after this.
    Achievements.clear();
}

SIM_Achievements* SIM_GetAchievements()
{
    static SIM_Achievements instance;
    return &instance;
}
