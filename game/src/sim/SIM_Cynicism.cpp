// Cynicism: voters' distrust of a government that flip-flops or courts them only around elections.
#include "SIM_Cynicism.h"

#include "GDebugEngine.h"
#include "SIM_Changelog.h"
#include "SIM_ElectionManager.h"
#include "SIM_GameState.h"
#include "SIM_Grudge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_RecordNotices.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterType.h"

// Turns policy changes into cynicism grudges on voter groups, by two routes that meet in
// ApplyEffect. CheckPolicyChange and CheckPolicyActivation name the opposite kind of change, and
// CheckFlipFlop searches the change log for it before ApplyFlipFlop penalises the groups the
// policy acts on. ApplyCynicism instead weighs a single effect against the election calendar.
// Strengths, windows and thresholds are read from the simulation settings at each use.
void SIM_Cynicism::CheckPolicyChange(SIM_Policy* policy, bool raised)
{
    G_ASSERT(policy != nullptr, "ppol");
    if (!policy) return;
    CheckFlipFlop(policy, raised ? SIM_ChangeEvent::SLIDER_LOWERED : SIM_ChangeEvent::SLIDER_RAISED);
}

// BActive gives the direction: an active policy counts as just introduced, so an earlier
// cancellation is sought, and an inactive one as just cancelled, so an earlier introduction is.
void SIM_Cynicism::CheckPolicyActivation(SIM_Policy* policy)
{
    G_ASSERT(policy != nullptr, "ppol");
    if (!policy) return;
    CheckFlipFlop(policy,
                  policy->BActive ? SIM_ChangeEvent::POLICY_CANCELLED : SIM_ChangeEvent::POLICY_INTRODUCED);
}

void SIM_Cynicism::CheckFlipFlop(SIM_Policy* policy, int opposite)
{
    // The window is a whole number of turns; the constant is truncated.
    const int window = static_cast<int>(SIM_GetSimConfig()->Get("CYNICISM_FLIPFLOP_HISTORY"));
    const int now = SIM_GetGameState()->CurrentTurn;
    for (const SIM_ChangeEvent& record : SIM_GetChangelog()->Events)
        if (record.name == policy->Name && record.type == opposite && now - record.turn <= window)
        {
            // One match is enough. Returning here keeps the penalty to one per change, however
            // many opposite records lie within the window.
            ApplyFlipFlop(policy);
            return;
        }
}

void SIM_Cynicism::ApplyFlipFlop(SIM_Policy* policy)
{
    G_ASSERT(policy != nullptr, "ppol");
    if (!policy) return;
    const float value = SIM_GetSimConfig()->Get("CYNICISM_FLIPFLOP_EFFECT");
    for (SIM_NeuralEffect* effect : policy->Outputs)
        if (effect->PTarget && effect->PTarget->Type == NEURON_VOTERTYPE)
            ApplyEffect(static_cast<SIM_VoterType*>(effect->PTarget), value);
    // Counted once per flip-flop, not once per group, and also when the policy acts on no voter
    // group.
    SIM_GetRecordNotices()->ChangeStatistic("FLIPFLOPS", 1.0f);
}

void SIM_Cynicism::ApplyCynicism(SIM_NeuralEffect* effect)
{
    // The type test is what makes the cast to SIM_VoterType below valid.
    if (!effect || !effect->PTarget || effect->PTarget->Type != NEURON_VOTERTYPE) return;
    SIM_VoterType* group = static_cast<SIM_VoterType*>(effect->PTarget);
    const float current = effect->GetEffect();
    // The input the effect is heading for: a policy's slider, otherwise the host's value.
    float input = effect->DesiredThrottle;
    if (effect->PHost && effect->PHost->Type == NEURON_POLICY)
    {
        const SIM_Policy* policy = static_cast<const SIM_Policy*>(effect->PHost);
        if (policy->PPlayerInputNeuron) input = policy->PPlayerInputNeuron->Value;
    }
    // The change still to come, not the whole effect: a present effect of 0.02 heading for 0.10
    // gives 0.08.
    const float change = effect->PredictEffectFromInput(input) - current;

    SIM_SimulationConfig* config = SIM_GetSimConfig();
    // When both election windows apply, as they can in a short term, only this branch runs.
    if (JustBeforeAnElection())
    {
        const float happiness = config->Get("CYNICISM_HAPPINESS_THRESHHOLD");
        // The grudge has the size of the threshold, not of the change: with a threshold of 0.05, a
        // change of 0.08 adds 0.05.
        if (change > happiness) ApplyEffect(group, happiness);
    }
    else if (JustAfterAnElection())
    {
        const float sadness = config->Get("CYNICISM_SADNESS_THRESHHOLD");
        // The sign is turned round, so a threshold of -0.05 crossed by a change of -0.08 adds a
        // grudge of +0.05.
        if (change < sadness) ApplyEffect(group, -sadness);
    }
}

void SIM_Cynicism::ApplyEffect(SIM_VoterType* group, float value)
{
    if (!group) return;
    // Joins the grudge manager, which owns it from here on.
    SIM_Grudge* grudge = new SIM_Grudge;
    // The grudge is aimed at the group's cynicism neuron by name, not by pointer.
    grudge->Initialise(SIM_GetSimConfig()->Get("CYNICISM_GRUDGE_DECAY"), value, group->CynicismNeuron.Name);
}

bool SIM_Cynicism::JustBeforeAnElection()
{
    return SIM_GetSimConfig()->Get("ELECTION_BEFORE_CYNICAL") >=
           static_cast<float>(SIM_GetElections()->TurnsUntilElection);
}

bool SIM_Cynicism::JustAfterAnElection()
{
    return SIM_GetSimConfig()->Get("ELECTION_AFTER_CYNICAL") >=
           static_cast<float>(SIM_GetElections()->GetTurnsSinceElection());
}

SIM_Cynicism* SIM_GetCynicism()
{
    static SIM_Cynicism instance;
    return &instance;
}
