// The end-of-turn report: short summaries of the world economy, the budget, the polls, the election, security
// and the cabinet.
#include "SIM_ReportManager.h"

#include "GTranslation.h"
#include "GUtils.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"

#include <cmath>
#include <cstdio>

namespace
{
// Turns the present state of the simulation into a list of short translated texts. GenerateReport
// empties the list, then runs the ReportOn methods in the order the player reads them. These
// methods read their managers, pick a text or leave their subject out, and pass the result to
// AddItem, which allocates the item. Items is the state they share, and it holds owning pointers,
// so whatever takes an item out must delete it.
constexpr int kTextSize = 2048;
constexpr int kFirstPoorRating = 3;         // BBB: from here on the rating is the news
constexpr float kSmallBalanceShare = 0.05f; // of the spending: a small deficit or surplus
constexpr float kLowApproval = 0.45f;
constexpr float kHighApproval = 0.7f;
constexpr float kElectionNewsProgress = 0.5f; // the coming election is news from half the term
constexpr size_t kSimilarPartySize = 11;      // a difference of fewer members is no difference
constexpr double kThreatReported = 0.05;      // threats at or below this are not worth a word
constexpr double kThreatMedium = 0.2;
constexpr double kThreatHigh = 0.4;

using Text = char[kTextSize];

// Takes the array by reference, so only a buffer of exactly kTextSize fits and the size given to
// snprintf is right. A null text becomes an empty one, and a longer text is cut to 2047 characters
// plus the terminator.
void Copy(Text& out, const char* text)
{
    std::snprintf(out, kTextSize, "%s", text ? text : "");
}

// A summary is at most as long as its buffer would hold.
std::string Cut(std::string text)
{
    // A text of 2048 characters drops to 2047, the most a Text buffer holds beside its terminator;
    // one of 2047 passes unchanged.
    if (text.size() >= static_cast<size_t>(kTextSize)) text.resize(kTextSize - 1);
    return text;
}

size_t Members(const SIM_Party* party)
{
    // A party that does not exist counts as one without members, so ReportOnElection can compare
    // both sizes without testing for null.
    return party ? party->Members.size() : 0;
}

// The group of the given type with the highest threat above 0; the first of equal threats wins.
SIM_PressureGroupBase* MostThreatening(int type)
{
    SIM_PressureGroupBase* best = nullptr;
    // Starting at 0 with a strict comparison means a group without threat is never chosen, and the
    // result stays null when no group of the type has any. Threats of 0.3, 0.5 and 0.5 give the
    // second group.
    float bestThreat = 0.0f;
    for (SIM_PressureGroupBase* group : SIM_GetPressureGroups()->Groups)
        if (group->GroupType == type && group->Threat > bestThreat)
        {
            best = group;
            bestThreat = group->Threat;
        }
    return best;
}

bool Reported(const SIM_PressureGroupBase* group)
{
    // The null test comes first so that the result of MostThreatening can be passed in directly.
    return group && static_cast<double>(group->Threat) > kThreatReported;
}
} // namespace

SIM_ReportManager* SIM_GetReports()
{
    static SIM_ReportManager instance;
    return &instance;
}

SIM_ReportManager::~SIM_ReportManager()
{
    // Deletes the items here instead of calling Release: Release is virtual, and from a destructor
    // the call would not reach a derived class's override.
    for (CReportableItem* item : Items)
        delete item;
}

void SIM_ReportManager::Initialise()
{
    Release();
}

void SIM_ReportManager::Release()
{
    // The list holds raw pointers, so clearing it alone would leak the items. Emptying it
    // afterwards means a second Release, or the destructor, finds nothing to delete twice.
    for (CReportableItem* item : Items)
        delete item;
    Items.clear();
}

void SIM_ReportManager::GenerateReport()
{
    // Without this the new summaries would be appended to those of the last turn. It also ends the
    // life of every item, so a pointer taken from Items before this call must not be used after
    // it.
    Release();
    ReportOnGlobalEconomy();
    ReportOnBudget();
    ReportOnPopularity();
    ReportOnElection();
    ReportOnSecurity();
    ReportOnCabinet();
}

void SIM_ReportManager::AddItem(std::string title, std::string text, CReportableItem::ITEM_TYPE type)
{
    // The list takes over the new item; Release or the destructor deletes it.
    Items.push_back(new CReportableItem(std::move(title), std::move(text), type));
}

void SIM_ReportManager::AddItem(std::string text, float, CReportableItem::ITEM_TYPE type)
{
    // The number plays no part in the item. The empty title makes this call pick the overload with
    // two strings.
    AddItem(std::string(), std::move(text), type);
}

std::string SIM_ReportManager::GetNeuronType(SIM_Neuron* neuron)
{
    // No neuron, or one of another type than the two below, gives an empty string.
    if (!neuron) return std::string();
    if (neuron->Type == NEURON_SIMVALUE) return "SIMVALUE";
    if (neuron->Type == NEURON_VOTERTYPE) return "VOTERTYPE";
    return std::string();
}

void SIM_ReportManager::ReportOnGlobalEconomy()
{
    const SIM_Neuron* economy = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_ECONOMY];
    if (!economy) return;
    const float v = economy->Value;
    // With a skip range of 0.1, values of 0.05 and -0.05 end the method here, while 0.1, -0.1 and
    // exactly 0 go on to a text.
    const float skip = SIM_GetSimConfig()->Get("GLOBAL_ECONOMY_REPORT_SKIP_RANGE");
    // A world economy barely off the middle is no news; the middle itself is.
    if ((v > 0.0f && v < skip) || (v < 0.0f && v > -skip)) return;
    Text text;
    // The value lies around 0, and the name is looked up by a position from 0 to 1: -1 becomes 0,
    // 0 becomes 0.5 and 1 becomes 1.
    Copy(text, GTranslation::GetValueName((v + 1.0f) * 0.5f, "report_global_economy"));
    AddItem(GTranslation::GetString("REPORT_ECONOMY_TITLE"), text, CReportableItem::ITEM_ECONOMY);
}

void SIM_ReportManager::ReportOnBudget()
{
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    Text text;
    // The budget has one summary only, so from this rating on the rating takes the place of the
    // deficit or surplus.
    if (finance->CreditRating >= kFirstPoorRating)
    {
        Copy(text, GTranslation::GetRandomString("REPORT_SUMMARYCREDITRATING"));
        GTranslation::ReplaceToken(text, "<RATING>", finance->GetCreditRatingName().c_str());
    }
    else
    {
        const float b = finance->Balance;
        // The ratio ignores the sign of the balance: with spending of 200, a balance of -8 gives
        // 0.04 and is small, while -10 gives 0.05 and is not, since the limit itself is excluded.
        const float e = finance->Expenditure;
        // Without spending the ratio never counts as small.
        const bool small = e != 0.0f && std::fabs(b) / e < kSmallBalanceShare;
        SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
        // The sign is dropped because the chosen text already says deficit or surplus. Without a
        // mission the amount is empty and the token is replaced by nothing.
        const std::string amount = mission ? mission->GetGUIAmount(b < 0.0f ? -b : b) : std::string();
        // A balance of exactly 0 takes the surplus branch.
        if (b < 0.0f)
        {
            Copy(text, GTranslation::GetRandomString(small ? "REPORT_SUMMARY_DEFICIT_SMALL"
                                                           : "REPORT_SUMMARY_DEFICIT"));
            GTranslation::ReplaceToken(text, "<DEFICIT>", amount.c_str());
        }
        else
        {
            Copy(text, GTranslation::GetRandomString(small ? "REPORT_SUMMARY_SURPLUS_SMALL"
                                                           : "REPORT_SUMMARY_SURPLUS"));
            GTranslation::ReplaceToken(text, "<SURPLUS>", amount.c_str());
        }
    }
    AddItem(GTranslation::GetString("REPORT_BUDGET_TITLE"), text, CReportableItem::ITEM_BUDGET);
}

void SIM_ReportManager::ReportOnPopularity()
{
    const float p = SIM_GetPollsManager()->VoteRate;
    // Both limits belong to the average: 0.45 and 0.7 themselves are neither low nor high.
    const char* section = p < kLowApproval    ? "REPORT_SUMMARY_LOWAPPROVAL"
                          : p > kHighApproval ? "REPORT_SUMMARY_HIGHAPPROVAL"
                                              : "REPORT_SUMMARY_AVERAGEAPPROVAL";
    Text text;
    Copy(text, GTranslation::GetRandomString(section));
    char percent[32];
    // Rounded to a whole number for display only, after the section was chosen from the exact
    // rate: 0.449 counts as low approval yet reads "45%".
    std::snprintf(percent, sizeof(percent), "%.0f%%", static_cast<double>(p * 100.0f));
    GTranslation::ReplaceToken(text, "<PERCENT>", percent);
    AddItem(GTranslation::GetString("REPORT_POLLS_TITLE"), text, CReportableItem::ITEM_POPULARITY);
}

void SIM_ReportManager::ReportOnElection()
{
    SIM_ElectionManager* elections = SIM_GetElections();
    const float progress = elections->GetProgress();
    // Stops when no turns remain before the election and during the first half of the term; a
    // progress of exactly 0.5 is already reported.
    if (elections->TurnsUntilElection <= 0 || progress < kElectionNewsProgress) return;

    SIM_PartyManager* parties = SIM_GetPartyManager();
    const size_t n = Members(parties->PPlayerParty);
    const size_t m = Members(parties->POppositionParty);
    Text time;
    Copy(time, GTranslation::GetValueName(progress, "report_election_time"));
    const std::string partyName = parties->PPlayerParty ? parties->PPlayerParty->GUIName : std::string();
    GTranslation::ReplaceToken(time, "<PARTYNAME>", partyName.c_str());
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    const float population = mission ? mission->population : 0.0f;
    char size[16];
    // The member count is scaled by the mission's population factor: 120 members and a factor of
    // 1000 show as 120000 with delimiters. Any fraction is dropped, and without a mission the size
    // is 0.
    NumToDelimitedChar(static_cast<long>(static_cast<float>(n) * population), size);
    GTranslation::ReplaceToken(time, "<PARTYSIZE>", size);

    // The sizes are unsigned, so the smaller is taken from the larger; a plain n - m would wrap to
    // a huge number when the opposition leads. Sizes of 50 and 60 differ by 10 and count as
    // similar, 49 and 60 differ by 11 and do not.
    const size_t difference = n > m ? n - m : m - n;
    const char* comparison = difference < kSimilarPartySize ? "REPORT_ELECTION_PARTYS_SIMILAR"
                             : n > m                        ? "REPORT_ELECTION_PLAYER_BIGGERPARTY"
                                                            : "REPORT_ELECTION_OPP_BIGGERPARTY";
    std::string text = std::string(time) + " " + GTranslation::GetString(comparison);
    // The time text alone fits its buffer, but with the comparison added it may be longer, hence
    // the cut.
    AddItem(GTranslation::GetString("REPORT_ELECTION_TITLE"), Cut(std::move(text)),
            CReportableItem::ITEM_ELECTION);
}

void SIM_ReportManager::ReportOnSecurity()
{
    // Extremists are the graver news; protest groups are reported only without them.
    SIM_PressureGroupBase* group = MostThreatening(SIM_PressureGroupBase::GROUP_EXTREMIST);
    // An extremist group at 0.04 gives way to a protest group at 0.3. If that one is missing or
    // too weak as well, the next test leaves the subject out.
    if (!Reported(group)) group = MostThreatening(SIM_PressureGroupBase::GROUP_PROTEST);
    if (!Reported(group)) return;
    const double threat = group->Threat;
    // The group brings its own three texts, used without any token replaced. A threat of 0.1 picks
    // the low one, 0.3 the medium one and 0.5 the high one.
    const std::string& text = threat < kThreatMedium ? group->LowThreatReport
                              : threat < kThreatHigh ? group->MediumThreatReport
                                                     : group->HighThreatReport;
    AddItem(GTranslation::GetString("REPORT_INTEL_TITLE"), text, CReportableItem::ITEM_SECURITY);
}

void SIM_ReportManager::ReportOnCabinet()
{
    SIM_PolicyGroupManager* cabinet = SIM_GetPolicyGroupManager();
    Text loyalty;
    Copy(loyalty, GTranslation::GetString("CABINET_REPORT_LOYALTY"));
    const std::string loyaltyGrade =
        GTranslation::GetValueName(cabinet->GetCabinetLoyalty(), "minister_loyalty");
    // Each grade is filled into its own buffer before the two are joined, so each text has the
    // full buffer length for its replacement.
    GTranslation::ReplaceToken(loyalty, "<LOYALTY>", loyaltyGrade.c_str());
    Text effective;
    Copy(effective, GTranslation::GetString("CABINET_REPORT_EFFECTIVE"));
    const std::string effectiveGrade =
        GTranslation::GetValueName(cabinet->GetCabinetEffectiveness(), "minister_effectiveness");
    GTranslation::ReplaceToken(effective, "<EFFECTIVE>", effectiveGrade.c_str());

    // No space is put between the parts, unlike in the election summary, so any gap has to come
    // from the translated texts.
    std::string text = std::string(loyalty) + effective;
    if (cabinet->HasAngryMinisters()) text += GTranslation::GetString("CABINET_REPORT_ANGRY");
    AddItem(GTranslation::GetString("REPORT_CABINET_TITLE"), Cut(std::move(text)),
            CReportableItem::ITEM_CABINET);
}
