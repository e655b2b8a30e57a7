// One simulated voter: happiness from its groups, income, organisations, party and vote.
#include "SIM_Voter.h"

#include "GDebugEngine.h"
#include "GRandom.h"
#include "SIM_ExtremistGroup.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Policy.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Takes a voter through its turn and turns its happiness into a vote. Strengths sit on the links
// from the groups, and a strength crossing the manager's threshold moves the voter into or out of
// a group. Memberships open the way to organisations, approval builds up or wears down party
// sympathy, and the income picks one of three income groups last. Groups, GroupMask and each
// group's own member list describe the same memberships and must change together. OnConstruction
// resets a pool slot, Initialise draws a new voter's traits, and OnDestruction drops its links.
constexpr double kPi = 3.141592654;      // a hair above pi: a bump ends just below 0, clamped by its users
constexpr int kReservedGroups = 64;      // room for a voter's groups and organisations
constexpr float kNoPartySympathy = 0.1f; // a voter joins a party only while it barely likes the other
// This cap and the floor below lie just either side of kApprovalMidpoint, so membership alone
// settles which way a member votes.
constexpr float kOppositionMemberApproval = 0.49f; // an opposition member never approves
constexpr float kPlayerMemberApproval = 0.51f;     // a player-party member always approves
// The midpoint distance is at most 0.5, so the three turnout weights add up to 0.2 + 0.4 + 0.8 *
// 0.5 = 1 for a voter with every term at its highest.
constexpr float kActivismTurnoutWeight = 0.2f;
constexpr float kInnateTurnoutWeight = 0.4f;
constexpr float kOpinionTurnoutWeight = 0.8f;   // strong opinions, either way, get voters out
constexpr float kLeftLeaningChance = 0.9f;      // most poorer voters lean left...
constexpr float kLeftLeaningPerPoverty = 0.25f; // ...by up to this much
constexpr float kMaleChance = 0.5f;

// Income bands of the three income groups, overlapping so that every income has a group.
constexpr float kPoorLow = -0.3f, kPoorHigh = 0.3f;
constexpr float kMiddleLow = 0.2f, kMiddleHigh = 0.8f;
constexpr float kWealthyLow = 0.7f, kWealthyHigh = 1.3f;

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// A mission setting moves a drawn leaning by up to a quarter either way.
float Lean(float setting, float innate)
{
    // A setting of 0.5 gives 0.25 - 0.25 = 0 and leaves the draw alone; a setting of 1 adds 0.25,
    // so a draw of 0.9 becomes 1.15 and is cut to 1.
    return Clamp01(setting * 0.5f - 0.25f + innate);
}

float GlobalValue(int slot)
{
    const SIM_Neuron* neuron = SIM_GetSimulation()->PGlobals[slot];
    return neuron ? neuron->Value : 0.0f;
}

void RemoveAll(std::vector<SIM_VoterType*>& list, SIM_VoterType* group)
{
    // std::remove keeps the remaining groups in their order, which later decides ties, and takes
    // out every copy of the group.
    list.erase(std::remove(list.begin(), list.end(), group), list.end());
}

void SetLinkScale(const SIM_Voter* voter, SIM_VoterType* group, float scale)
{
    if (!group) return;
    if (SIM_NeuralEffect* link = voter->GetMembershipLink(group)) link->Scale = scale;
}
} // namespace

// Half a sine wave stretched over the band, so max must be greater than min. For the poor band,
// -0.3 to 0.3, an income of 0 is at position 0.5 and gives 1, while 0.2 is at 0.83 and gives about
// 0.5.
float GetSineMembership(float min, float max, float value)
{
    if (value < min || value > max) return 0.0f;
    const float position = (value - min) / (max - min);
    return static_cast<float>(std::sin(static_cast<double>(position) * kPi));
}

SIM_Voter::SIM_Voter()
{
    Name = "Voter";
    Type = NEURON_VOTER;
    Groups.reserve(kReservedGroups);
    Organisations.reserve(kReservedGroups);
}

SIM_Voter::~SIM_Voter()
{
    // At exit the pool goes while SIM_Neuron::BIgnoreAll is set: nothing is unlinked.
    delete PIncome;
}

bool SIM_Voter::IsApplicable(SIM_NeuralEffect* effect)
{
    // This test decides which inputs count towards happiness: a link from a group the voter has
    // not joined is ignored even when its strength is above 0.
    if (!effect->PHost || effect->PHost->Type != NEURON_VOTERTYPE) return true;
    return IsInGroup(static_cast<SIM_VoterType*>(effect->PHost));
}

// Militancy, the innate traits and the name indices are not reset here, because Initialise draws
// them.
void SIM_Voter::OnConstruction()
{
    // A pool slot is reused from game to game: everything the last game left is reset, so a
    // seeded game replays whatever ran before it.
    ForgetLinks();
    ForgetGroupLinks();
    LeaveAllGroups();
    Organisations.clear();
    Name = "Voter";
    Type = NEURON_VOTER;
    Base = 0.0f;
    Value = 0.0f;
    Min = -1.0f;
    Max = 1.0f;
    Mode = 0;
    BActive = true;
    std::fill(std::begin(History), std::end(History), 0.0f);
    std::fill(std::begin(ActiveHistory), std::end(ActiveHistory), false);
    PParty = nullptr;
    OppositionSympathy = 0.0f;
    PlayerSympathy = 0.0f;
    LastVote = VOTE_NONE;
    Radicalisation = 0.0f;
    VoteChance = 0.0f;
    Income = 0.0f;

    // A slot that never went through OnDestruction may still own an income neuron; after
    // OnDestruction the pointer is null and the delete does nothing.
    delete PIncome;
    PIncome = new SIM_Neuron;
    // Private to the voter: no look-up by name should find it or walk past 2000 of them.
    if (!SIM_Neuron::All.empty() && SIM_Neuron::All.back() == PIncome) SIM_Neuron::All.pop_back();
    PIncome->Name = "Voter_income_";
    PIncome->Type = NEURON_VOTER_INCOME;
    PIncome->BActive = true;
}

void SIM_Voter::OnDestruction()
{
    // The effects went with the effect pool at the release; the lists only hold stale pointers.
    ForgetLinks();
    ForgetGroupLinks();
    LeaveAllGroups();
    Organisations.clear();
    PParty = nullptr;
    if (PIncome)
    {
        // The income neuron's lists hold the same stale pointers, so they are emptied before its
        // destructor runs.
        PIncome->ForgetLinks();
        delete PIncome;
        PIncome = nullptr;
    }
    SIM_GetSimulation()->RemoveNeuron(this);
}

void SIM_Voter::Initialise()
{
    const SIM_MissionOptions* options = SIM_GetMissionOptions();
    Militancy = GRandom::TrueRandomUnitFloat();
    // Apathy sets the lower end of the draw: 0.3 gives a chance between 0.7 and 1, 0 gives exactly
    // 1, and values outside 0 to 1 are clamped.
    InnateVoteChance = GRandom::RandReal(std::min(1.0f, std::max(0.0f, 1.0f - options->apathy)), 1.0f);
    InnateIncome = GRandom::TrueRandomUnitFloat();
    CacheInnateIncomes();
    InnateSocialism = GRandom::TrueRandomUnitFloat();
    // InnateIncome has to be drawn before this point. With an income of 0.2 the push to the left
    // is 0.8 * 0.25 = 0.2, and the richest voters get next to none. The sum may pass 1 until Lean
    // clamps it.
    if (GRandom::IsChance(kLeftLeaningChance))
        InnateSocialism += (1.0f - InnateIncome) * kLeftLeaningPerPoverty;
    InnateSocialism = Lean(options->socialism, InnateSocialism);
    InnateLiberalism = Lean(options->liberalism, GRandom::TrueRandomUnitFloat());
    SIM_GetSimulation()->AddNeuron(this);
    Income = 0.0f;

    SIM_Names* names = SIM_GetNames();
    Gender = GRandom::IsChance(kMaleChance) ? 0 : 1;
    ForenameIndex = Gender == 0 ? names->GetMaleNameIndex() : names->GetFemaleNameIndex();
    SurnameIndex = names->GetSurnameIndex();
}

// Must run again whenever InnateIncome changes, because SetIncomeLinkScales reads these three
// results and not the income itself.
void SIM_Voter::CacheInnateIncomes()
{
    PoorMembership = GetSineMembership(kPoorLow, kPoorHigh, InnateIncome);
    MiddleMembership = GetSineMembership(kMiddleLow, kMiddleHigh, InnateIncome);
    WealthyMembership = GetSineMembership(kWealthyLow, kWealthyHigh, InnateIncome);
}

// Links the voter to every group at strength 0, in the manager's order, so strengths set later
// have a link to be stored on.
void SIM_Voter::PreLoad()
{
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
        group->CreateDummyLink(this, 0.0f);
}

void SIM_Voter::PostLoad()
{
    ReconsiderVoterGroupMemberships();
    // The income groups and their strengths were read with the other groups and stay as saved:
    // working them out again here from the income links would take effects computed at another
    // point of the turn and move voters between income groups at every load. The income links
    // get the memberships' strengths back (they were read as 0) and the income is worked out
    // for the screens; the next turn regroups the voter from it as usual.
    SetIncomeLinkScales();
    // The effects are recalculated after the strengths have changed and before CalculateIncome
    // sums them; in another order the income would come from effects that do not match the
    // restored strengths.
    if (PIncome)
        for (SIM_NeuralEffect* link : PIncome->Inputs)
            link->CalculateCurrentEffect();
    CalculateIncome();
}

// A shorter turn than NextTurn: the political leanings are not handed out again and party sympathy
// does not move, so these passes leave nobody in a party.
void SIM_Voter::PreSimulatedNextTurn()
{
    ReconsiderVoterGroupMemberships();
    ConsiderOrganisationMemberships();
    UpdateIncome();
}

// The order matters. The leanings go to their groups before memberships are reconsidered, and
// organisations are considered after that because they look at the voter's groups. Income comes
// last, so an organisation based on an income group still sees the income group chosen the turn
// before.
void SIM_Voter::NextTurn()
{
    ProcessLiberalism();
    ProcessSocialism();
    ReconsiderVoterGroupMemberships();
    ConsiderOrganisationMemberships();
    ConsiderPartyMembership(1);
    UpdateIncome();
}

void SIM_Voter::ReconsiderVoterGroupMemberships()
{
    const float threshold = SIM_GetVoterManager()->MembershipThreshold;
    for (SIM_NeuralEffect* link : Inputs)
    {
        if (!link->PHost || link->PHost->Type != NEURON_VOTERTYPE) continue;
        SIM_VoterType* group = static_cast<SIM_VoterType*>(link->PHost);
        // Groups flagged as calculated keep whatever membership they have; the strength test below
        // would otherwise fight with the code that assigns them.
        if (group->BCalculated) continue;
        // Policies move group sizes through the frequency neuron, not the strengths.
        const float s = group->FrequencyNeuron.Value + link->Scale;
        // With a threshold of 0.5, a strength of 0.4 and a frequency of 0.15 sum to 0.55 and the
        // voter joins. If the frequency drops to 0.05, the sum is 0.45 and it leaves, although its
        // own strength never changed.
        const bool member = IsInGroup(group);
        if (s >= threshold && !member)
        {
            group->AddMember(this);
            JoinGroup(group);
        }
        else if (s < threshold && member)
        {
            group->RemoveMember(this);
            LeaveGroup(group);
        }
    }
}

// Lets strong memberships raise or lower the strengths in other groups. It is a single pass that
// changes strengths as it goes, so an earlier group can lift a later one over the threshold or
// push it below, and the order of the inputs affects the result. Only strengths change here;
// memberships follow at the next ReconsiderVoterGroupMemberships.
void SIM_Voter::RationaliseInputs()
{
    ProcessLiberalism();
    ProcessSocialism();
    const float threshold = SIM_GetVoterManager()->MembershipThreshold;
    for (SIM_NeuralEffect* link : Inputs)
    {
        if (!link->PHost || link->PHost->Type != NEURON_VOTERTYPE || link->Scale < threshold) continue;
        const SIM_VoterType* group = static_cast<const SIM_VoterType*>(link->PHost);
        for (const SIM_VoterType::VoteGroupMod& mod : group->VoteGroupMods)
        {
            SIM_NeuralEffect* other = GetInputFromName(mod.GroupName);
            // A group name without a link to this voter is skipped. The clamp keeps strengths in
            // range: 0.9 with an amount of 0.25 ends at 1.
            if (other) other->Scale = Clamp01(other->Scale + mod.Amount);
        }
    }
}

void SIM_Voter::ProcessSocialism()
{
    const SIM_VoterManager* manager = SIM_GetVoterManager();
    // The plain average of the voter's own leaning and the national value. An innate 0.7 and a
    // global 0.5 give 0.6 for the socialists and 0.4 for the capitalists, so the two always mirror
    // each other.
    const float v = (InnateSocialism + GlobalValue(SIM_Simulation::GLOBAL_SOCIALISM)) * 0.5f;
    if (manager->PSocialist) manager->PSocialist->ForceVoter(this, v);
    if (manager->PCapitalist) manager->PCapitalist->ForceVoter(this, 1.0f - v);
}

void SIM_Voter::ProcessLiberalism()
{
    const SIM_VoterManager* manager = SIM_GetVoterManager();
    // A missing global neuron counts as 0 and pulls towards the conservatives: an innate 0.2 gives
    // 0.1 for the liberals and 0.9 for the conservatives.
    const float v = (InnateLiberalism + GlobalValue(SIM_Simulation::GLOBAL_LIBERALISM)) * 0.5f;
    if (manager->PLiberal) manager->PLiberal->ForceVoter(this, v);
    if (manager->PConservatives) manager->PConservatives->ForceVoter(this, 1.0f - v);
}

void SIM_Voter::RefreshIncomeInputs()
{
    if (!PIncome) return;
    // Everything is zeroed first so that groups the voter has left stop feeding its income; the
    // loop below restores only the groups it is in now.
    for (SIM_NeuralEffect* link : PIncome->Inputs)
        link->Scale = 0.0f;
    for (SIM_VoterType* group : Groups)
        if (SIM_NeuralEffect* link = GetIncomeLink(group)) link->Scale = GetMembership(group);
}

void SIM_Voter::SetIncomeLinkScales()
{
    if (!PIncome) return;
    const SIM_VoterManager* manager = SIM_GetVoterManager();
    // Has to come first, since it zeroes every income link and would wipe out the innate strengths
    // set below. Taking those from the innate income keeps the income from depending on the income
    // group it picked the turn before.
    RefreshIncomeInputs();
    // The income groups' own links follow the innate income, whatever the memberships.
    const std::pair<SIM_VoterType*, float> innate[] = {
        {manager->PPoor, PoorMembership},
        {manager->PMiddleIncome, MiddleMembership},
        {manager->PWealthy, WealthyMembership},
    };
    for (const auto& [group, scale] : innate)
        if (group)
            if (SIM_NeuralEffect* link = GetIncomeLink(group)) link->Scale = scale;
}

void SIM_Voter::CalculateIncome()
{
    // The innate income is the starting point and the linked effects shift it: 0.9 with effects of
    // 0.2 is cut from 1.1 to 1.
    if (PIncome) Income = Clamp01(PIncome->CalculateValue() + InnateIncome);
}

void SIM_Voter::UpdateIncome()
{
    if (!PIncome) return;
    SIM_VoterManager* manager = SIM_GetVoterManager();
    SetIncomeLinkScales();
    CalculateIncome();

    // All three groups are left before one is joined, because JoinGroup does not look for
    // duplicates. A voter who stays in the same income group therefore still moves to the back of
    // Groups and loses ties to the groups already there.
    for (SIM_VoterType* group : {manager->PWealthy, manager->PMiddleIncome, manager->PPoor})
    {
        if (!group) continue;
        LeaveGroup(group);
        group->RemoveMember(this);
    }

    // An income of 0.22 gives about 0.41 for poor, 0.10 for middle and 0 for wealthy, so the voter
    // is poor. The poor and wealthy bands never overlap, so the three branches below cover every
    // income from 0 to 1.
    const float p = Clamp01(GetSineMembership(kPoorLow, kPoorHigh, Income));
    const float m = Clamp01(GetSineMembership(kMiddleLow, kMiddleHigh, Income));
    const float w = Clamp01(GetSineMembership(kWealthyLow, kWealthyHigh, Income));
    // Ties go to the middle group.
    if (p > m && p > w)
    {
        if (manager->PPoor) AddToIncomeGroup(manager->PPoor, p);
        SetLinkScale(this, manager->PMiddleIncome, 0.0f);
        SetLinkScale(this, manager->PWealthy, 0.0f);
    }
    else if (m >= p && m >= w)
    {
        if (manager->PMiddleIncome) AddToIncomeGroup(manager->PMiddleIncome, m);
        SetLinkScale(this, manager->PPoor, 0.0f);
        SetLinkScale(this, manager->PWealthy, 0.0f);
    }
    else if (w > m && w > p)
    {
        if (manager->PWealthy) AddToIncomeGroup(manager->PWealthy, w);
        SetLinkScale(this, manager->PPoor, 0.0f);
        SetLinkScale(this, manager->PMiddleIncome, 0.0f);
    }
}

void SIM_Voter::AddToIncomeGroup(SIM_VoterType* group, float s)
{
    // Squeezes the bump into the range from the threshold to 1, so a member's strength never falls
    // below the threshold. With a threshold of 0.5, a bump of 0.4 is stored as 0.5 + 0.5 * 0.4 =
    // 0.7.
    const float t = SIM_GetVoterManager()->MembershipThreshold;
    JoinGroup(group);
    group->AddMember(this);
    SetLinkScale(this, group, Clamp01(t + (1.0f - t) * s));
}

void SIM_Voter::RemoveFromIncomeGroup(SIM_VoterType* group, float)
{
    SetLinkScale(this, group, 0.0f);
}

namespace
{
// The group's bit in a voter's GroupMask; 0 for a group outside the manager's first 64.
std::uint64_t GroupBit(const SIM_VoterType* group)
{
    if (!group || group->ListIndex < 0 || group->ListIndex >= 64) return 0;
    // The 1 must be 64 bits wide, since shifting a plain int by 32 or more is undefined. Index 3
    // gives the value 8.
    return std::uint64_t{1} << group->ListIndex;
}
} // namespace

// The mask answers for groups that have a bit, and the list is searched only for the rest. The
// answer holds only while mask and list agree and a group keeps its ListIndex as long as it has
// members.
bool SIM_Voter::IsInGroup(SIM_VoterType* group) const
{
    if (const std::uint64_t bit = GroupBit(group)) return (GroupMask & bit) != 0;
    return std::find(Groups.begin(), Groups.end(), group) != Groups.end();
}

// Call it only for a group the voter is not in; a second call would add the group twice and count
// it twice in walks over Groups.
void SIM_Voter::JoinGroup(SIM_VoterType* group)
{
    Groups.push_back(group);
    GroupMask |= GroupBit(group);
}

void SIM_Voter::LeaveGroup(SIM_VoterType* group)
{
    RemoveAll(Groups, group);
    // For a group without a bit this ands with all ones and leaves the mask as it was.
    GroupMask &= ~GroupBit(group);
}

void SIM_Voter::LeaveAllGroups()
{
    Groups.clear();
    GroupMask = 0;
}

void SIM_Voter::NoteGroupLinks(SIM_VoterType* group, SIM_NeuralEffect* membership, SIM_NeuralEffect* income)
{
    if (!group || group->ListIndex < 0) return;
    // Brings old entries up to date first, because the tests below keep any entry that is already
    // there.
    CheckGroupLinks();
    const std::size_t i = static_cast<std::size_t>(group->ListIndex);
    if (i >= MembershipLinks.size())
    {
        // Both tables grow together and are cleared together; CheckGroupLinks relies on this when
        // it uses one size to index both.
        MembershipLinks.resize(i + 1, nullptr);
        IncomeLinks.resize(i + 1, nullptr);
    }
    // The first link stays noted, as a search of the inputs finds the first.
    if (!MembershipLinks[i]) MembershipLinks[i] = membership;
    if (!IncomeLinks[i]) IncomeLinks[i] = income;
}

void SIM_Voter::ForgetGroupLinks()
{
    MembershipLinks.clear();
    IncomeLinks.clear();
    // Empty tables have nothing stale in them, so they are stamped as current and the next look-up
    // does not start a refresh.
    LinksCheckedAt = SIM_Neuron::InputsRemoved;
}

void SIM_Voter::CheckGroupLinks() const
{
    // The counter is shared by all neurons, so one removal anywhere makes each voter refresh its
    // tables once, at its next look-up, and not at the time of the removal.
    if (LinksCheckedAt == SIM_Neuron::InputsRemoved) return;
    // An input went somewhere since the tables were made: find each group's links afresh.
    LinksCheckedAt = SIM_Neuron::InputsRemoved;
    // Cleared before the refill, so a group the manager no longer lists ends with null and not
    // with a dangling link.
    for (std::size_t i = 0; i < MembershipLinks.size(); ++i)
    {
        MembershipLinks[i] = nullptr;
        IncomeLinks[i] = nullptr;
    }
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
    {
        if (group->ListIndex < 0 || static_cast<std::size_t>(group->ListIndex) >= MembershipLinks.size())
            continue;
        const std::size_t i = static_cast<std::size_t>(group->ListIndex);
        MembershipLinks[i] = GetInputFromHost(group);
        IncomeLinks[i] = PIncome ? PIncome->GetInputFromHost(&group->IncomeNeuron) : nullptr;
    }
}

SIM_NeuralEffect* SIM_Voter::NotedLink(const std::vector<SIM_NeuralEffect*>& links,
                                       const SIM_VoterType* group) const
{
    if (!group || group->ListIndex < 0) return nullptr;
    // The refresh rewrites the tables in place without resizing them, so the reference passed in
    // as links shows the new entries.
    CheckGroupLinks();
    const std::size_t i = static_cast<std::size_t>(group->ListIndex);
    return i < links.size() ? links[i] : nullptr;
}

SIM_NeuralEffect* SIM_Voter::GetMembershipLink(SIM_VoterType* group) const
{
    if (SIM_NeuralEffect* link = NotedLink(MembershipLinks, group)) return link;
    // A null from the table is not final: the group may have no index, lie past the table's end or
    // have a link that was never noted, so the inputs are searched.
    return GetInputFromHost(group);
}

SIM_NeuralEffect* SIM_Voter::GetIncomeLink(SIM_VoterType* group) const
{
    if (!PIncome || !group) return nullptr;
    if (SIM_NeuralEffect* link = NotedLink(IncomeLinks, group)) return link;
    // These links start at the group's income neuron and not at the group itself, so that neuron
    // is the host to search for.
    return PIncome->GetInputFromHost(&group->IncomeNeuron);
}

// Strength and membership are separate: a voter can have a strength below the threshold in a group
// it does not belong to.
float SIM_Voter::GetMembership(SIM_VoterType* group) const
{
    const SIM_NeuralEffect* link = GetMembershipLink(group);
    return link ? link->Scale : 0.0f;
}

bool SIM_Voter::IsInOrganisation(SIM_PressureGroupBase* group) const
{
    return std::find(Organisations.begin(), Organisations.end(), group) != Organisations.end();
}

// GroupType is what makes the casts below valid. The walk order matters as well: an extremist
// group listed after its parent sees this turn's change in the parent, one listed before it reacts
// a turn later.
void SIM_Voter::ConsiderOrganisationMemberships()
{
    for (SIM_PressureGroupBase* group : SIM_GetPressureGroups()->Groups)
    {
        if (group->GroupType == SIM_PressureGroupBase::GROUP_EXTREMIST)
            ConsiderExtremistGroup(static_cast<SIM_ExtremistGroup*>(group));
        else if (group->GroupType == SIM_PressureGroupBase::GROUP_PROTEST)
            ConsiderProtestGroup(static_cast<SIM_PressureGroup*>(group));
    }
}

namespace
{
void LeaveOrganisation(SIM_Voter* voter, SIM_PressureGroupBase* group)
{
    // Both sides are updated, as the group and the voter each keep a record of the membership.
    group->Leave(voter);
    voter->Organisations.erase(std::remove(voter->Organisations.begin(), voter->Organisations.end(), group),
                               voter->Organisations.end());
}

void JoinOrganisation(SIM_Voter* voter, SIM_PressureGroupBase* group)
{
    group->Join(voter);
    voter->Organisations.push_back(group);
}
} // namespace

void SIM_Voter::ConsiderProtestGroup(SIM_PressureGroup* group)
{
    // The plain approval is used, so the party adjustment of GetEffectiveApproval has no influence
    // on protest. Militancy and suitability matter only for joining; a member leaves once its
    // approval recovers or it drops out of the base group.
    const float a = GetApproval();
    if (IsInOrganisation(group))
    {
        if (a >= group->ApprovalThreshold || !IsInGroup(group->PBaseGroup)) LeaveOrganisation(this, group);
        return;
    }
    if (IsInGroup(group->PBaseGroup) && a <= group->ApprovalThreshold &&
        Militancy >= group->MilitancyThreshold && group->IsSuitableForJoining(this))
        JoinOrganisation(this, group);
}

void SIM_Voter::ConsiderExtremistGroup(SIM_ExtremistGroup* group)
{
    const float r = Radicalisation;
    // An unknown parent leaves the group unreachable: nobody joins and members leave.
    SIM_PressureGroupBase* parent = group->GetParent();
    const bool inParent = parent && IsInOrganisation(parent);
    if (IsInOrganisation(group))
    {
        // The gap between the two thresholds keeps voters from flitting in and out. If joining
        // needs more than 0.7 and leaving less than 0.4, a voter at 0.5 stays a member but would
        // not join. Leaving the parent ends the membership at any radicalisation.
        if (r < group->RadicalLeaveThreshold || !inParent) LeaveOrganisation(this, group);
        return;
    }
    if (r > group->RadicalJoinThreshold && Militancy > group->MilitancyThreshold && inParent)
        JoinOrganisation(this, group);
}

// Sympathy for one side grows only once sympathy for the other is down to 0. Happy voters lose
// opposition sympathy before the player test, so both can happen in one call; unhappy voters lose
// player sympathy after the opposition test, so that gain has to wait for the next call. Each step
// is multiplied by turns: a decay of 0.1 over 2 turns takes 0.15 to 0.
void SIM_Voter::ConsiderPartyMembership(int turns)
{
    const SIM_VoterRules& rules = SIM_GetVoterManager()->Rules;
    const float a = GetApproval();
    const float n = static_cast<float>(turns);
    if (a < rules.OppositionIncreaseSympathyBelow && PlayerSympathy <= 0.0f)
        OppositionSympathy = Clamp01(OppositionSympathy + rules.OppositionSympathyGain * n);
    if (a > rules.OppositionDecreaseSympathyAbove)
        OppositionSympathy = Clamp01(OppositionSympathy - rules.OppositionSympathyDecay * n);
    if (a > rules.PlayerIncreaseSympathyAbove && OppositionSympathy <= 0.0f)
        PlayerSympathy = Clamp01(PlayerSympathy + rules.PlayerSympathyGain * n);
    if (a < rules.PlayerDecreaseSympathyBelow)
        PlayerSympathy = Clamp01(PlayerSympathy - rules.PlayerSympathyDecay * n);

    SIM_PartyManager* parties = SIM_GetPartyManager();
    SIM_Party* opposition = parties->POppositionParty;
    SIM_Party* player = parties->PPlayerParty;
    if (!PParty)
    {
        if (opposition && OppositionSympathy > rules.OppositionJoinThreshold &&
            PlayerSympathy <= kNoPartySympathy)
        {
            PParty = opposition;
            opposition->AddVoter(this);
        }
        // A voter belongs to one party at most, even when both thresholds would let it join both.
        else if (player && PlayerSympathy > rules.PlayerJoinThreshold &&
                 OppositionSympathy <= kNoPartySympathy)
        {
            PParty = player;
            player->AddVoter(this);
        }
    }
    // Leaving is tested after joining, so a voter who leaves here spends at least until the next
    // call without a party before it can switch sides.
    if (PParty && PParty == opposition && OppositionSympathy < rules.OppositionLeaveThreshold)
    {
        opposition->RemoveVoter(this);
        PParty = nullptr;
    }
    else if (PParty && PParty == player && PlayerSympathy < rules.PlayerLeaveThreshold)
    {
        player->RemoveVoter(this);
        PParty = nullptr;
    }
}

// Multiplies the stored militancy, so it should run once per voter: a skew of 1.5 turns 0.4 into
// 0.6, and a second call would make it 0.9.
void SIM_Voter::SkewMilitancy(SIM_VoterType* young, SIM_VoterType* retired)
{
    const SIM_VoterRules& rules = SIM_GetVoterManager()->Rules;
    // A voter in both groups counts as young.
    if (young && IsInGroup(young))
        Militancy = Clamp01(Militancy * rules.MilitancyYoungSkew);
    else if (retired && IsInGroup(retired))
        Militancy = Clamp01(Militancy * rules.MilitancyRetiredSkew);
}

void SIM_Voter::ChangeRadicalisation(float d)
{
    // Militancy scales the change in both directions: with 0.5, a change of 0.2 moves
    // radicalisation by 0.1, and a voter with no militancy never moves.
    Radicalisation = Clamp01(Radicalisation + Militancy * d);
}

float SIM_Voter::GetApproval() const
{
    // Maps happiness from -1..1 to 0..1, so -0.2 becomes 0.4 and a neutral 0 lands on the
    // midpoint.
    return Clamp01((Value + 1.0f) * 0.5f);
}

float SIM_Voter::GetEffectiveApproval() const
{
    const float a = GetApproval();
    if (!PParty) return a;
    // A cap and not a fixed value: a member at 0.8 is held to 0.49, while one at 0.2 keeps 0.2.
    // The player's party works the other way, lifting 0.3 to 0.51.
    if (PParty->PartyType == SIM_Party::PARTY_OPPOSITION) return std::min(kOppositionMemberApproval, a);
    if (PParty->PartyType == SIM_Party::PARTY_PLAYER && a < kPlayerMemberApproval)
        return kPlayerMemberApproval;
    return a;
}

bool SIM_Voter::WillVoteForPlayer() const
{
    // Exactly 0.5 is a no here, while CastVote counts it for the player.
    return GetEffectiveApproval() > kApprovalMidpoint;
}

void SIM_Voter::CalculateVoteChance()
{
    if (PParty || SIM_GetMissionOptions()->IsOptionActive("COMPULSORY_VOTING"))
    {
        VoteChance = 1.0f;
        return;
    }
    const float a = GetApproval();
    const float d = std::fabs(a - kApprovalMidpoint);
    const SIM_PartyManager* parties = SIM_GetPartyManager();
    // Only the activism of the party the voter leans towards helps. With activism 0.5, an innate
    // chance of 0.8 and an approval of 0.8, the result is 0.1 + 0.32 + 0.24 = 0.66.
    const SIM_Party* leaning = a >= kApprovalMidpoint ? parties->PPlayerParty : parties->POppositionParty;
    const float activism = leaning ? leaning->Activism : 0.0f;
    VoteChance = Clamp01(kActivismTurnoutWeight * activism + kInnateTurnoutWeight * InnateVoteChance +
                         kOpinionTurnoutWeight * d);
}

void SIM_Voter::CastVote()
{
    // The chance is worked out afresh at the vote, so a party joined or an opinion changed since
    // the last call counts.
    CalculateVoteChance();
    if (!GRandom::IsChance(VoteChance))
        LastVote = VOTE_NONE;
    else
        // At exactly the midpoint a voter who goes to the polls backs the government.
        LastVote = GetEffectiveApproval() >= kApprovalMidpoint ? VOTE_PLAYER : VOTE_OPPOSITION;
}

SIM_VoterType* SIM_Voter::GetStrongestGroup()
{
    // Two passes instead of a list of candidates: the screens call this often.
    float best = 0.0f;
    int count = 0;
    for (SIM_VoterType* group : Groups)
    {
        if (group->Name == kAllVotersGroup) continue;
        const float s = GetMembership(group);
        // Strengths of 0.6, 0.8 and 0.8 leave best at 0.8 and count at 2. As best starts at 0,
        // groups with strength 0 tie with it and still count, so the warning below is for voters
        // with no other group at all.
        if (s > best)
        {
            best = s;
            count = 1;
        }
        else if (s == best)
            ++count;
    }
    if (count == 0)
    {
        G_WARNING("Voter has no strongest group");
        return nullptr;
    }
    int pick = GRandom::UIRandomChoice(count);
    for (SIM_VoterType* group : Groups)
    {
        // The exact float comparison works because both passes read the same stored strengths;
        // nothing may change them in between. A pick of 1 passes over the first match and returns
        // the second.
        if (group->Name == kAllVotersGroup || GetMembership(group) != best) continue;
        if (pick-- == 0) return group;
    }
    return nullptr;
}

void SIM_Voter::GetTopTwoGroups(SIM_VoterType** first, SIM_VoterType** second)
{
    // Lower than any strength, so a group with strength 0 can still be chosen. The strict
    // comparisons below give ties to the group joined first.
    constexpr float kNoStrength = -999.0f;
    SIM_VoterType* top = nullptr;
    float best = kNoStrength;
    for (SIM_VoterType* group : Groups)
    {
        if (group->Name == kAllVotersGroup) continue;
        const float s = GetMembership(group);
        if (s > best)
        {
            best = s;
            top = group;
        }
    }
    // With no group to report the caller's pointer is left untouched, so callers must set it
    // beforehand. Either argument may be null if it is not wanted.
    if (top && first) *first = top;
    SIM_VoterType* next = nullptr;
    best = kNoStrength;
    for (SIM_VoterType* group : Groups)
    {
        if (group->Name == kAllVotersGroup || group == top) continue;
        const float s = GetMembership(group);
        if (s > best)
        {
            best = s;
            next = group;
        }
    }
    if (next && second) *second = next;
}

namespace
{
// The sum over the neuron's effects on groups the voter belongs to of strength x effect.
template <class EffectOf> float EffectThroughGroups(SIM_Voter* voter, SIM_Neuron* neuron, EffectOf effectOf)
{
    float sum = 0.0f;
    if (!neuron) return sum;
    for (SIM_NeuralEffect* effect : neuron->Outputs)
    {
        if (!effect->PTarget || effect->PTarget->Type != NEURON_VOTERTYPE) continue;
        SIM_VoterType* group = static_cast<SIM_VoterType*>(effect->PTarget);
        // Without this test, groups the voter has not joined would count through their leftover
        // strengths.
        if (!voter->IsInGroup(group)) continue;
        // Strengths 0.8 and 0.6 with effects -0.5 and 0.25 add up to -0.4 + 0.15 = -0.25.
        sum += voter->GetMembership(group) * effectOf(effect);
    }
    return sum;
}
} // namespace

// Predicts each effect for an input of 0.5 and not for the policy's present value, which is what
// CalcEffectOfNeuron goes by. A null policy gives 0.
float SIM_Voter::CalcPotentialPolicyEffect(SIM_Policy* policy)
{
    return EffectThroughGroups(this, policy,
                               [](SIM_NeuralEffect* effect) { return effect->PredictEffectFromInput(0.5f); });
}

float SIM_Voter::CalcEffectOfNeuron(SIM_Neuron* neuron)
{
    return EffectThroughGroups(this, neuron, [](SIM_NeuralEffect* effect) { return effect->GetEffect(); });
}

std::string SIM_Voter::GetFullName()
{
    SIM_Names* names = SIM_GetNames();
    // ForenameIndex was drawn from the list that matches Gender, so the two must be changed
    // together.
    const std::string forename =
        Gender == 1 ? names->GetFemaleName(ForenameIndex) : names->GetMaleName(ForenameIndex);
    return forename + " " + names->GetSurname(SurnameIndex);
}
