// A minister: a member of the cabinet or a candidate for it, with experience, loyalty, favoured voter groups
// and a face.
#include "SIM_Minister.h"

#include "GDebugEngine.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_GameState.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_options.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr float kMinisterBase = 0.5f; // value with content and discontent favoured groups in balance
constexpr float kMaleChance = 0.5f;
constexpr float kSecondPaletteChance = 0.3f;
constexpr int kMaxNameDraws = 100;         // draws before a duplicate full name is accepted
constexpr float kBaseEffectiveness = 0.2f; // competence of a novice, whatever the suitability
constexpr float kEffectivenessGain = 0.8f;
constexpr float kBaseMultiplier = 0.8f; // effect multiplier runs from 0.8 to 1.2
constexpr float kMultiplierGain = 0.4f;
constexpr float kUnhappyGroup = -0.4f;    // a favoured group below this mood is unhappy
constexpr int kTurnsBetweenWarnings = 4;  // low-loyalty notices come at most this often
constexpr float kDifficultyWeight = 0.5f; // inevitable disloyalty x (difficulty x 0.5 + 0.75)
constexpr float kDifficultyOffset = 0.75f;
constexpr float kSympathyGrudgeDecay = 1.0f; // the boost lasts while the post does
constexpr float kMinimumCapital = 1.0f;      // even a disloyal minister brings one point
// The capital factor falls from 1.1 at the first turn to 0.9 after two terms.
constexpr float kHoneymoonEnd = 0.9f;
constexpr float kHoneymoonSpan = 0.2f;
constexpr float kHoneymoonTermShare = 0.5f; // the factor falls over two terms
// The extra character holds the terminating zero, so an equation may use the full kMaxEquationText
// characters.
constexpr int kEquationSize = kMaxEquationText + 1;
constexpr int kTextSize = 2048;

const char* const kResignationEvent = "_MinisterialResignation";
const char* const kFireScript = "data/simulation/scripts/fire_minister.txt";

// Settings are looked up by key at each use rather than kept, so a changed value takes effect at
// the next call.
float Config(const char* key)
{
    return SIM_GetSimConfig()->Get(key);
}

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// The favoured group's input effect, made once per minister and group.
SIM_NeuralEffect* AddSympathyInput(SIM_VoterType* group, SIM_Minister* minister, const char* equation)
{
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    if (!effect) return nullptr; // a full pool has reported it
    effect->Initialise(group, minister, 1.0f, 1.0f);
    effect->SetFunction(equation);
    return effect;
}

// The array is taken by reference so that sizeof gives the real buffer size and snprintf cannot
// write past it. A setting of 0.256 gives "0+(x*0.26)".
void SympathyEquation(char (&equation)[kEquationSize])
{
    // The coefficient counts with two decimals.
    std::snprintf(equation, sizeof(equation), "0+(x*%.2f)",
                  static_cast<double>(Config("MINISTER_SYMPATHY_INPUT")));
}

void AddCandidate(std::vector<SIM_Minister::SIM_Sympathy>& candidates, const char* name, float weight)
{
    // Game data without the group simply offer no such candidate.
    if (SIM_VoterType* group = SIM_GetVoterManager()->GetVoterTypeByName(name))
        candidates.push_back({group, weight});
}

// The candidate of greatest weight other than `excluded`; the first of equal weights wins
// and weights of 0 or below never do.
SIM_VoterType* Heaviest(const std::vector<SIM_Minister::SIM_Sympathy>& candidates,
                        const SIM_VoterType* excluded)
{
    SIM_VoterType* best = nullptr;
    float bestWeight = 0.0f;
    for (const SIM_Minister::SIM_Sympathy& candidate : candidates)
        if (candidate.PVoterType != excluded && candidate.Weight > bestWeight)
        {
            best = candidate.PVoterType;
            bestWeight = candidate.Weight;
        }
    return best;
}
} // namespace

// The comparison has to stay strict: the sort needs equal entries to compare false in both
// directions.
bool SortSuitability(SIM_Minister::SIM_PolicyGroupSuitability a, SIM_Minister::SIM_PolicyGroupSuitability b)
{
    return a.Suitability > b.Suitability;
}

// Joining the pool and the simulation happens here, before Initialise or a loaded game has filled
// the fields. Until then the minister is already listed, with an empty name and the status
// available, so code that walks the pool can meet one in this state.
SIM_Minister::SIM_Minister()
{
    Type = NEURON_MINISTER;
    Min = 0.0f;
    Max = 1.0f;
    Base = kMinisterBase;
    Mode = 0;
    SIM_GetMinisters()->AddMinister(this);
    SIM_GetSimulation()->AddNeuron(this);
}

// RemoveMinister also takes the minister off the list of pending resignations, which would
// otherwise keep a pointer to a deleted object.
SIM_Minister::~SIM_Minister()
{
    // While a whole game is released the pool unlinks its ministers itself; the neuron's
    // destructor leaves the simulation.
    if (!SIM_Neuron::BIgnoreAll) SIM_GetMinisters()->RemoveMinister(this);
}

// The order matters: the name depends on the gender, the top jobs on the suitabilities, and the
// voter inputs on the sympathies picked just before them.
void SIM_Minister::Initialise()
{
    Gender = GRandom::IsChance(kMaleChance) ? GENDER_MALE : GENDER_FEMALE;
    SkinPalette = GRandom::IsChance(kSecondPaletteChance) ? 0 : 1;
    ChooseName();
    Experience =
        GRandom::RandReal(Config("MINISTER_START_EXPERIENCE_MIN"), Config("MINISTER_START_EXPERIENCE_MAX"));
    Loyalty =
        GRandom::RandReal(Config("MINISTER_DEFAULT_LOYALTY_MIN"), Config("MINISTER_DEFAULT_LOYALTY_MAX"));
    Volatility = GRandom::RandReal(Config("MINISTER_VOLATILITY_MIN"), Config("MINISTER_VOLATILITY_MAX"));
    RandomiseSuitabilities();
    ChooseTopSuitabilities();
    PickSympathies();
    AddVoterInputs();
    Portrait.Initialise(this);
}

void SIM_Minister::ChooseName()
{
    // The pool includes this minister, who joined it in the constructor, hence the test against
    // `this` below. Ministers who resigned or were fired stay listed too, so their names remain
    // taken.
    const std::list<SIM_Minister*>& pool = SIM_GetMinisters()->Ministers;
    for (int draw = 0; draw < kMaxNameDraws; ++draw)
    {
        FullName = SIM_GetNames()->GetRandomFullName(Gender == GENDER_FEMALE);
        const bool taken = std::any_of(pool.begin(), pool.end(),
                                       [this](const SIM_Minister* other)
                                       { return other != this && other->FullName == FullName; });
        if (!taken) return;
    }
    char text[kTextSize];
    std::snprintf(text, sizeof(text), "No unused minister name left; [%s] is used twice", FullName.c_str());
    GetDebug()->DebugOut(text);
}

void SIM_Minister::RandomiseSuitabilities()
{
    // Clearing first lets a second call replace the entries instead of doubling them.
    // GetSuitability depends on there being one entry for each department.
    Suitabilities.clear();
    for (SIM_PolicyGroup* group : SIM_GetPolicyGroupManager()->Groups)
        Suitabilities.push_back({group, GRandom::TrueRandomUnitFloat()});
}

void SIM_Minister::ChooseTopSuitabilities()
{
    // This reorders Suitabilities itself, not a copy. The sort is stable, so departments of equal
    // suitability keep their order from the department list; with fewer than three departments the
    // remaining top jobs are null.
    std::stable_sort(Suitabilities.begin(), Suitabilities.end(), SortSuitability);
    for (size_t i = 0; i < std::size(TopJobs); ++i)
        TopJobs[i] = i < Suitabilities.size() ? Suitabilities[i].PGroup : nullptr;
}

// Each group that is not calculated gets a random weight, three draws then add one candidate each
// for outlook and income, and strong candidates raise related groups. The two heaviest become the
// favourites. AddVoterInputs must run afterwards, since it links whatever groups are chosen here.
void SIM_Minister::PickSympathies()
{
    PSympathyGroup1 = nullptr;
    PSympathyGroup2 = nullptr;
    std::vector<SIM_Sympathy> candidates;
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
        if (!group->BCalculated) candidates.push_back({group, GRandom::RandUnitFloat()});

    // Each draw picks one side of a pair or trio and also sets its weight. With r1 = 0.8 Socialist
    // enters at 0.8; with r1 = 0.3 Capitalist enters at 0.7. The side chosen therefore never
    // weighs less than 0.5, which favours these groups over the plain random ones.
    const float r1 = GRandom::RandUnitFloat();
    const float r2 = GRandom::RandUnitFloat();
    const float r3 = GRandom::RandUnitFloat();
    if (r1 > 0.5)
        AddCandidate(candidates, "Socialist", r1);
    else
        AddCandidate(candidates, "Capitalist", 1.0f - r1);
    if (r2 > 0.5)
        AddCandidate(candidates, "Liberal", r2);
    else
        AddCandidate(candidates, "Conservatives", 1.0f - r2);
    // The upper two income bands are squeezed into weights from 0.5 to about 0.73: r3 = 0.9 gives
    // Wealthy (0.9 - 0.66) / 1.5 + 0.5 = 0.66. The lowest band is stretched from 0 instead, so r3
    // = 0.2 gives Poor 0.6 and r3 = 0.1 only 0.3.
    if (r3 > 0.66)
        AddCandidate(candidates, "Wealthy", static_cast<float>((r3 - 0.66) / 1.5 + 0.5));
    else if (r3 > 0.33)
        AddCandidate(candidates, "MiddleIncome", static_cast<float>((r3 - 0.33) / 1.5 + 0.5));
    else
        AddCandidate(candidates, "Poor", r3 * 3.0f);

    // A strong candidate pulls in the groups its members tend to join; weights raised here
    // count for the candidates tested after them.
    for (SIM_Sympathy& candidate : candidates)
    {
        // Exactly 0.5 does not count as strong. The weight is read when the candidate's turn
        // comes: a group at 0.4 raised by 0.2 passes the test if it stands later in the list, but
        // not if it has already been tested. Only weights change in the inner loop; adding
        // candidates there would invalidate the references.
        if (!(candidate.Weight > 0.5f)) continue;
        for (const SIM_VoterType::VoteGroupMod& mod : candidate.PVoterType->VoteGroupMods)
            for (SIM_Sympathy& other : candidates)
                if (other.PVoterType->Name == mod.GroupName) other.Weight += mod.Amount;
    }

    PSympathyGroup1 = Heaviest(candidates, nullptr);
    G_ASSERT(PSympathyGroup1 != nullptr, "PSympathyGroup1");
    // The exclusion goes by group, not by list entry, so a group that was entered twice, once at
    // random and once by name, cannot fill both places.
    PSympathyGroup2 = Heaviest(candidates, PSympathyGroup1);
    G_ASSERT(PSympathyGroup2 != nullptr, "PSympathyGroup2");
}

void SIM_Minister::AddVoterInputs()
{
    char equation[kEquationSize];
    SympathyEquation(equation);
    for (SIM_VoterType* group : {PSympathyGroup1, PSympathyGroup2})
        if (group) AddSympathyInput(group, this, equation);
}

void SIM_Minister::PostLoad()
{
    char equation[kEquationSize];
    SympathyEquation(equation);
    SIM_VoterType* groups[] = {PSympathyGroup1, PSympathyGroup2};
    for (int i = 0; i < 2; ++i)
    {
        if (!groups[i]) continue; // a saved group this game no longer has
        // The existing link is looked up first, so that a repeated call does not make a group
        // count twice in the minister's value.
        SIM_NeuralEffect* effect = GetInputFromHost(groups[i]);
        if (!effect) effect = AddSympathyInput(groups[i], this, equation);
        // Null only when the full pool refused the link, which it has reported. The first
        // calculation after loading uses the groups' current moods.
        if (effect) effect->SetDesiredOutputThrottle(groups[i]->Value);
    }
    for (SIM_Grudge* grudge : {PSympathyGrudge1, PSympathyGrudge2})
        if (grudge) grudge->BHeld = true;
}

// The 0 returned for an unknown department is a usable figure: CalculateEffectiveness then arrives
// at the novice's 0.2 and a multiplier of 0.8.
float SIM_Minister::GetSuitability(SIM_PolicyGroup* group)
{
    for (const SIM_PolicyGroupSuitability& entry : Suitabilities)
        if (entry.PGroup == group) return entry.Suitability;
    G_ERROR("Suitability not found");
    return 0.0f;
}

void SIM_Minister::CalculateEffectiveness()
{
    if (!PCurrentJob) return;
    const float e = Experience * GetSuitability(PCurrentJob);
    Effectiveness = Clamp01(e * kEffectivenessGain + kBaseEffectiveness);
    EffectMultiplier = e * kMultiplierGain + kBaseMultiplier;
}

// Experience comes first because the loyalty thresholds and the effectiveness are both computed
// from it, and resignation comes last so that it is judged on this turn's loyalty.
void SIM_Minister::NextTurn()
{
    if (!PCurrentJob) return;
    ProcessExperience();
    ProcessLoyalty();
    CalculateEffectiveness();
    ConsiderResignation();
}

void SIM_Minister::ProcessExperience()
{
    Experience = Clamp01(Experience + Config("MINISTER_EXPERIENCE_RATE"));
}

// Both thresholds slide from their minimum to their maximum as experience grows: with limits of
// 0.4 and 0.6, experience 0.5 puts the threshold at 0.5. A value above the gain threshold raises
// loyalty; anything else costs the inevitable loss, and a value below the drop threshold costs the
// drop rate on top.
void SIM_Minister::ProcessLoyalty()
{
    const float x = Experience;
    const float gainMin = Config("MINISTER_LOYALTY_GAIN_THRESHHOLD_MIN");
    const float gainThreshold = gainMin + (Config("MINISTER_LOYALTY_GAIN_THRESHHOLD_MAX") - gainMin) * x;
    if (Value > gainThreshold)
        Loyalty += Volatility * Config("MINISTER_LOYALTY_GAINRATE");
    else
    {
        const float dropMin = Config("MINISTER_LOYALTY_DROP_THRESHHOLD_MIN");
        const float dropThreshold = dropMin + (Config("MINISTER_LOYALTY_DROP_THRESHHOLD_MAX") - dropMin) * x;
        const float difficulty = SIM_GetMissionOptions()->difficulty;
        // A difficulty of 0.5 leaves the configured loss as it is (0.5 x 0.5 + 0.75 = 1), and a
        // difficulty of 1 raises it by a quarter.
        Loyalty -= Config("MINISTER_INEVITABLE_DISLOYALTY_OVER_TIME") *
                   (difficulty * kDifficultyWeight + kDifficultyOffset) * Volatility;
        if (Value < dropThreshold) Loyalty -= Volatility * Config("MINISTER_LOYALTY_DROP_RATE");
    }
    Loyalty = Clamp01(Loyalty);
}

void SIM_Minister::ConsiderResignation()
{
    // The chance is drawn only below the threshold, so loyal ministers take no random number.
    if (Config("MINISTER_RESIGN_THRESHHOLD") > Loyalty && GRandom::IsChance(Config("MINISTER_RESIGN_CHANCE")))
    {
        // This only asks to resign. The pool refuses requests too soon after the last resignation
        // and otherwise picks one once all ministers have had their turn, so the minister is still
        // in the post when this returns.
        SIM_GetMinisters()->PotentiallyResign(this);
        return;
    }
    const int turn = SIM_GetGameState()->CurrentTurn;
    // LastWarningTurn starts at 0, so a new minister gives no notice before turn 4. After a notice
    // on turn 6 the next can come on turn 10 at the earliest.
    if (Config("MINISTER_LOW_LOYALTY") > Loyalty && turn - LastWarningTurn >= kTurnsBetweenWarnings)
    {
        SIM_GetIssueManager()->AddIssue(this, ISSUE_MINISTER_LOYALTY);
        LastWarningTurn = turn;
    }
}

// Passing null clears the post and the grudges but leaves Status alone and does not tell the
// department; LeavePost is the path that also vacates the department.
void SIM_Minister::SetCurrentJob(SIM_PolicyGroup* group)
{
    if (!group)
    {
        PCurrentJob = nullptr;
        DeleteSympathyGrudges();
        return;
    }
    // The job has to be set before CalculateEffectiveness, which returns at once without one.
    PCurrentJob = group;
    Status = STATUS_CABINET;
    AddVoterInfluences();
    CalculateEffectiveness();
}

void SIM_Minister::AddVoterInfluences()
{
    G_ASSERT(PSympathyGroup1 != nullptr, "PSympathyGroup1");
    G_ASSERT(PSympathyGroup2 != nullptr, "PSympathyGroup2");
    G_ASSERT(PSympathyGrudge1 == nullptr, "!PSympathyGrudge1");
    G_ASSERT(PSympathyGrudge2 == nullptr, "!PSympathyGrudge2");
    const float boost = Config("MINISTER_VOTER_BOOST");
    SIM_GrudgeManager* grudges = SIM_GetGrudgeManager();
    // A grudge already held is kept rather than lost to a second one.
    if (PSympathyGroup1 && !PSympathyGrudge1)
    {
        // The pointer is kept because it is the only way to find this grudge again, for deletion
        // on leaving the post and for IsMinisterialGrudge.
        PSympathyGrudge1 =
            grudges->SCR_CreateGrudge(FullName, Name, PSympathyGroup1->Name, boost, kSympathyGrudgeDecay);
        PSympathyGrudge1->BHeld = true;
    }
    if (PSympathyGroup2 && !PSympathyGrudge2)
    {
        PSympathyGrudge2 =
            grudges->SCR_CreateGrudge(FullName, Name, PSympathyGroup2->Name, boost, kSympathyGrudgeDecay);
        PSympathyGrudge2->BHeld = true;
    }
}

void SIM_Minister::RemoveVoterInfluences()
{
    DeleteSympathyGrudges();
}

// Clearing the pointers makes a second call harmless, since deleting null does nothing, and lets
// AddVoterInfluences create new grudges in a later post.
void SIM_Minister::DeleteSympathyGrudges()
{
    delete PSympathyGrudge1;
    PSympathyGrudge1 = nullptr;
    delete PSympathyGrudge2;
    PSympathyGrudge2 = nullptr;
}

void SIM_Minister::LeavePost()
{
    // The department is told first, while PCurrentJob still points to it.
    if (PCurrentJob) PCurrentJob->SetMinister(nullptr);
    PCurrentJob = nullptr;
    DeleteSympathyGrudges();
}

void SIM_Minister::Reshuffle()
{
    LeavePost();
    Status = STATUS_AVAILABLE;
}

// Must run while the minister still holds the post, because the job title comes from PCurrentJob
// and would otherwise be blank.
void SIM_Minister::PopulateResignationEvent(SIM_Event* event)
{
    if (!event) return;
    const std::string title = PCurrentJob ? PCurrentJob->CabinetTitle : std::string();
    char text[kTextSize];
    // The translation is copied into a local buffer because ReplaceToken edits the text in place.
    // Passing it through "%s" keeps a percent sign in a translation from being read as a format.
    std::snprintf(text, sizeof(text), "%s", GTranslation::GetString("MINISTER_RESIGNS_GUINAME"));
    GTranslation::ReplaceToken(text, "<JOBTITLE>", title.c_str());
    event->GUIName = text;

    const char* key = AreSupportersUnhappy() ? "MINISTER_RESIGNS_DESCRIPTION" : "MINISTER_RESIGNS_HAPPY";
    std::snprintf(text, sizeof(text), "%s", GTranslation::GetString(key));
    GTranslation::ReplaceToken(text, "<FULLNAME>", FullName.c_str());
    GTranslation::ReplaceToken(text, "<JOBTITLE>", title.c_str());
    event->Description = text;
}

// The event is filled and triggered before LeavePost so that its text can name the job. The status
// changes before AfterLeaving, which counts available ministers to refill the pool.
void SIM_Minister::Resign()
{
    SIM_Event* event = SIM_GetEventManager()->GetEvent(kResignationEvent);
    G_ASSERT(event != nullptr, "pevent");
    if (event)
    {
        PopulateResignationEvent(event);
        // The notice keeps this minister's texts: the event's are rewritten by the next resignation.
        if (SIM_Issue* issue = event->Trigger())
        {
            issue->DynName = event->GUIName;
            issue->DynDesc = event->Description;
        }
    }
    G_ASSERT(PCurrentJob != nullptr, "PCurrentJob");
    LeavePost();
    Status = STATUS_RESIGNED;
    AfterLeaving("MINISTER_RESIGNS_GRUDGE_NAME", "MINISTER_RESIGNS_GRUDGE_VALUE",
                 "MINISTER_RESIGNS_GRUDGE_DECAY", "MINISTER_RESIGNS_LOYALTY_CHANGE",
                 SIM_ChangeEvent::MINISTER_RESIGNED);
}

// Unlike a resignation, this triggers no event of its own; the consequences come from the script
// and from AfterLeaving. The post is given up first, so everything that follows sees the
// department vacant.
void SIM_Minister::Fire()
{
    LeavePost();
    Status = STATUS_FIRED;
    SIM_GetIssueManager()->PruneInvalidWarnings();
    SIM_GetScript()->RunScript(kFireScript);
    AfterLeaving("MINISTER_FIRED_GRUDGE_NAME", "MINISTER_FIRED_GRUDGE_VALUE", "MINISTER_FIRED_GRUDGE_DECAY",
                 "MINISTER_FIRED_LOYALTY_CHANGE", SIM_ChangeEvent::MINISTER_FIRED);
}

// Shared by Resign and Fire, which pass their own text and config keys. It relies on LeavePost
// having run and on the new status being set.
void SIM_Minister::AfterLeaving(const char* grudgeNameKey, const char* valueKey, const char* decayKey,
                                const char* loyaltyKey, int changeType)
{
    char name[kTextSize];
    std::snprintf(name, sizeof(name), "%s", GTranslation::GetString(grudgeNameKey));
    GTranslation::ReplaceToken(name, "<NAME>", FullName.c_str());
    G_ASSERT(PSympathyGroup1 != nullptr, "PSympathyGroup1");
    if (PSympathyGroup1)
        SIM_GetGrudgeManager()->SCR_CreateGrudge(name, name, PSympathyGroup1->Name, Config(valueKey),
                                                 Config(decayKey));

    // This minister has already left the post, so only the colleagues who stay are moved.
    const float change = Config(loyaltyKey);
    for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
        if (minister->PCurrentJob) minister->Loyalty = Clamp01(minister->Loyalty + change);

    SIM_GetChangelog()->AddEvent(static_cast<SIM_ChangeEvent::CHANGETYPE>(changeType), FullName, nullptr);
    // Comes last, when the vacated department already counts as vacant: with three vacant
    // departments and two available ministers, one new minister is created.
    SIM_GetMinisters()->EnsureSufficientMinisters();
}

void SIM_Minister::AdjustLoyalty(float delta)
{
    Loyalty = Clamp01(Loyalty + delta);
}

// Capital grows with the loyalty held above the resignation threshold. Below it p is negative, and
// the minimum lifts the result to one point, with or without the honeymoon factor.
float SIM_Minister::GetPoliticalCapital()
{
    const float p =
        (Loyalty - Config("MINISTER_RESIGN_THRESHHOLD")) * Config("POLITICAL_CAPITAL_PER_MINISTER");
    if (APP_GetOptions()->Get("OPTIONS_HONEYMOON") == 0.0f) return std::max(kMinimumCapital, p);

    // The mission's term length counts turns; a mission without one counts as one turn.
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    // At least one turn, which also keeps the division below from dividing by zero.
    const int termTurns = mission && mission->term_length > 0 ? mission->term_length : 1;
    const float t = std::max(0.0f, static_cast<float>(SIM_GetGameState()->CurrentTurn) /
                                       static_cast<float>(termTurns) * kHoneymoonTermShare);
    // On turn 10 of a 20-turn term t is 10 / 20 x 0.5 = 0.25, and the factor is 0.75 x 0.2 + 0.9 =
    // 1.05. At t = 1 the slope reaches 0.9 by itself, so the switch to the constant makes no jump.
    const float factor = t > 1.0f ? kHoneymoonEnd : (1.0f - t) * kHoneymoonSpan + kHoneymoonEnd;
    return std::max(kMinimumCapital, p * factor);
}

// The cost follows the capital the minister brings, so a loyal minister is dearer to dismiss. The
// cast drops the fraction: 5.8 becomes 5.
int SIM_Minister::GetFireCost()
{
    return static_cast<int>(GetPoliticalCapital() * Config("COST_FIRE_MINISTER_MULTIPLIER"));
}

bool SIM_Minister::Sympathises(SIM_VoterType* group)
{
    // The null test is needed because a favourite slot can itself be empty, and a null group would
    // then match it.
    return group && (group == PSympathyGroup1 || group == PSympathyGroup2);
}

bool SIM_Minister::AreSupportersUnhappy()
{
    G_ASSERT(PSympathyGroup1 != nullptr, "PSympathyGroup1");
    G_ASSERT(PSympathyGroup2 != nullptr, "PSympathyGroup2");
    // One unhappy group is enough, and a mood of exactly -0.4 does not yet count. The answer
    // selects which resignation text is shown.
    return (PSympathyGroup1 && PSympathyGroup1->Value < kUnhappyGroup) ||
           (PSympathyGroup2 && PSympathyGroup2->Value < kUnhappyGroup);
}

bool SIM_Minister::IsMinisterialGrudge(SIM_Grudge* grudge)
{
    // Outside a post both grudge pointers are null, so without the first test a null grudge would
    // be taken for the minister's own.
    return grudge && (grudge == PSympathyGrudge1 || grudge == PSympathyGrudge2);
}
