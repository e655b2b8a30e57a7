// A minister: a member of the cabinet or a candidate for it, with experience, loyalty, favoured voter groups
// and a face.
#pragma once

/*
 * A minister is a neuron (type 15, 0..1, base 0.5) whose value measures how content the two
 * favoured voter groups are: each group feeds it through one input effect "0+(x*c)". Around
 * that value the minister carries what the rest of the game reads: experience, a suitability
 * for every department, the effectiveness and effect multiplier in the current job (they
 * scale the department's policies), loyalty and its volatility, a status, a full name unique
 * in the pool, and a layered portrait. While in a post the minister lends each favoured group
 * a small boost through a sympathy grudge, held (BHeld) so that the grudge manager leaves it
 * alone; the minister deletes both grudges on leaving the post.
 *
 * Users: the minister pool creates, advances and deletes ministers (SIM_MinisterManager);
 * departments, policies and political capital read the figures; the cabinet screens hire,
 * fire and reshuffle; the saved game writes and restores the fields.
 * Threading: turn work on the worker; Fire, SetCurrentJob and Reshuffle on the main thread
 * between jobs; never both at once, no lock.
 * Ownership: the pool owns ministers; the constructor joins the pool and the simulation, the
 * destructor leaves both. Voter groups and departments belong to their managers; the two
 * sympathy grudges are listed (and owned) by the grudge manager.
 */

#include "SIM_MinisterPortrait.h"
#include "SIM_Neuron.h"

#include <string>
#include <vector>

class SIM_Event;
class SIM_Grudge;
class SIM_PolicyGroup;
class SIM_VoterType;

class SIM_Minister : public SIM_Neuron
{
public:
    enum GENDER
    {
        GENDER_MALE = 0,
        GENDER_FEMALE = 1
    };
    // Stored in saved games by number.
    enum STATUS
    {
        STATUS_AVAILABLE = 0, // in the pool, without a post
        STATUS_CABINET = 1,   // holds PCurrentJob
        STATUS_RESIGNED = 2,  // resigned, or dropped from the pool
        STATUS_FIRED = 3
    };

    struct SIM_PolicyGroupSuitability
    {
        SIM_PolicyGroup* PGroup = nullptr;
        float Suitability = 0.0f; // 0..1
    };
    // A candidate favoured group while the sympathies are picked.
    struct SIM_Sympathy
    {
        SIM_VoterType* PVoterType = nullptr;
        float Weight = 0.0f;
    };

    SIM_Minister();
    ~SIM_Minister() override;

    // A new random minister of the pool, available and without a post.
    void Initialise();
    // One turn in office; nothing for a minister without a post.
    void NextTurn();
    // 0 with the error "Suitability not found" for a department without an entry.
    float GetSuitability(SIM_PolicyGroup* group);
    void CalculateEffectiveness();
    // Takes the post (null leaves it). The caller also sets the department's minister.
    void SetCurrentJob(SIM_PolicyGroup* group);
    // Leaves the post for the pool.
    void Reshuffle();
    // Dismissed by the player after the fire cost was charged.
    void Fire();
    // Leaves the post disloyal; called by the pool's turn only.
    void Resign();
    void AdjustLoyalty(float delta);
    // Points brought each turn; never below 1.
    float GetPoliticalCapital();
    int GetFireCost();
    bool Sympathises(SIM_VoterType* group);
    bool AreSupportersUnhappy();
    bool IsMinisterialGrudge(SIM_Grudge* grudge);
    void AddVoterInfluences();
    void RemoveVoterInfluences();
    void AddVoterInputs();
    void PickSympathies();
    void RandomiseSuitabilities();
    void ChooseTopSuitabilities();
    // Draws full names until one is free in the pool, or accepts the last after a bounded
    // number of draws (a small names file has fewer names than the pool needs).
    void ChooseName();
    void ProcessExperience();
    void ProcessLoyalty();
    void ConsiderResignation();
    void PopulateResignationEvent(SIM_Event* event);
    // After a saved game has been read: the two input effects from the favoured groups are
    // made where missing and primed with the groups' values, and a post's sympathy grudges
    // are held again. Running it again adds nothing.
    void PostLoad();

    SIM_PolicyGroup* TopJobs[3] = {}; // the most suitable departments, best first
    std::string FullName;             // forename, blank, surname
    float Experience = 0.0f;          // 0..1
    float Effectiveness = 0.0f;       // 0..1, competence in the current job
    float EffectMultiplier = 0.0f;    // scales the department's policy effects and implementation
    SIM_VoterType* PSympathyGroup1 = nullptr;
    SIM_VoterType* PSympathyGroup2 = nullptr; // never the same as the first
    SIM_Grudge* PSympathyGrudge1 = nullptr;   // on group 1, only while in a post
    SIM_Grudge* PSympathyGrudge2 = nullptr;   // on group 2, only while in a post
    SIM_PolicyGroup* PCurrentJob = nullptr;   // the department headed, null when none
    int Gender = GENDER_MALE;
    int SkinPalette = 1;     // 1: palettes "skin"/"hair"; 0: "blackskin"/"blackhair"; not saved
    float Loyalty = 0.0f;    // 0..1
    float Volatility = 0.0f; // scales every loyalty change
    int Status = STATUS_AVAILABLE;
    int LastWarningTurn = 0;                               // turn of the last low-loyalty notice
    std::vector<SIM_PolicyGroupSuitability> Suitabilities; // one per department
    SIM_MinisterPortrait Portrait;

private:
    // Deletes both sympathy grudges (releasing their hold) and clears the pointers.
    void DeleteSympathyGrudges();
    // Leaves the post: the department falls vacant and the sympathy grudges go.
    void LeavePost();
    // A grudge on the first favoured group with the text key's "<NAME>" filled, then every
    // minister in a post changes loyalty, the change is recorded and the pool is topped up.
    void AfterLeaving(const char* grudgeNameKey, const char* valueKey, const char* decayKey,
                      const char* loyaltyKey, int changeType);
};

bool SortSuitability(SIM_Minister::SIM_PolicyGroupSuitability a, SIM_Minister::SIM_PolicyGroupSuitability b);
