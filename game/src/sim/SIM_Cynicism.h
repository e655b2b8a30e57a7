// Cynicism: voters' distrust of a government that flip-flops or courts them only around elections.
#pragma once

/*
 * Cynicism keeps no state: it reads the change log and the election calendar and adds
 * grudges (owned by the grudge manager) on the cynicism neuron of each voter group
 * concerned. A flip-flop is a policy change that undoes an opposite change of the same
 * policy made within "CYNICISM_FLIPFLOP_HISTORY" turns; it costs every voter group the
 * policy acts on a grudge and raises the career statistic "FLIPFLOPS". A change that pleases
 * a group just before an election, or hurts it just after one, also makes it cynical.
 *
 * Users: the policy windows (CheckPolicyChange, CheckPolicyActivation) and the policies'
 * own cynicism check (ApplyCynicism), all on the main thread between turns.
 */

class SIM_NeuralEffect;
class SIM_Policy;
class SIM_VoterType;

class SIM_Cynicism
{
public:
    // The slider was moved (raised or lowered) and the window closed; before the change is logged.
    void CheckPolicyChange(SIM_Policy* policy, bool raised);
    // Introduced (after the change is logged) or cancelled (before); told apart by BActive.
    void CheckPolicyActivation(SIM_Policy* policy);
    void ApplyFlipFlop(SIM_Policy* policy);
    // The election-time check of one output effect of a policy just changed.
    void ApplyCynicism(SIM_NeuralEffect* effect);
    // A cynicism grudge of that value on the group.
    void ApplyEffect(SIM_VoterType* group, float value);
    bool JustBeforeAnElection();
    bool JustAfterAnElection();

private:
    // Applies the flip-flop penalty when the log holds the opposite change within the window.
    void CheckFlipFlop(SIM_Policy* policy, int opposite);
};

SIM_Cynicism* SIM_GetCynicism();
