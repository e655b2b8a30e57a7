// The road of a policy change: introducing, moving the slider of and cancelling a policy, without the
// windows.
#include "SIM_PolicyChange.h"

#include "GDebugEngine.h"
#include "GUI_PolicySliderConfig.h"
#include "SIM_Changelog.h"
#include "SIM_Cynicism.h"
#include "SIM_Policy.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_RecordNotices.h"
#include "app_options.h"

#include <algorithm>

namespace
{
constexpr float kFlipFlopsForAchievement = 12.0f; // "flipflops" needs more flip-flops than this

bool CapitalIsOn()
{
    return APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL");
}

int CapitalHeld()
{
    return SIM_GetPoliticalCapital()->CurrentPoints;
}
} // namespace

SIM_PolicyChange::RESULT SIM_PolicyChange::CanIntroduce(SIM_Policy* policy)
{
    if (!policy->IsAllowed()) return RESULT_NOT_ALLOWED;
    if (policy->BActive) return RESULT_ACTIVE;
    if (CapitalIsOn() && CapitalHeld() < policy->IntroduceCost) return RESULT_NO_CAPITAL;
    return RESULT_DONE;
}

void SIM_PolicyChange::Implement(SIM_Policy* policy)
{
    policy->Implement();
    SIM_GetPoliticalCapital()->SpendPoints(policy->IntroduceCost);
    SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::POLICY_INTRODUCED, policy->Name, policy);
    // After the log entry: a recent cancellation of the same policy is a flip-flop.
    SIM_GetCynicism()->CheckPolicyActivation(policy);
}

float SIM_PolicyChange::SnapToNotch(SIM_Policy* policy, float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    return policy->PSliderConfig ? policy->PSliderConfig->GetNotchSnap(value) : value;
}

bool SIM_PolicyChange::IsCapitalShort(SIM_Policy* policy, float startValue, int& pendingCost)
{
    if (!CapitalIsOn() || !policy->PPlayerInputNeuron) return false;
    const float value = policy->PPlayerInputNeuron->Value;
    if (value < startValue)
        pendingCost = policy->LowerCost;
    else if (value > startValue)
        pendingCost = policy->RaiseCost;
    else
        return false;
    return CapitalHeld() < pendingCost;
}

void SIM_PolicyChange::RecordSliderChange(SIM_Policy* policy, float startValue)
{
    policy->CalculateCynicism();
    const SIM_Neuron* input = policy->PPlayerInputNeuron;
    // Judged from the value at opening, like the price: a lowering in the turn after a raise
    // is a lowering, and the flip-flop check sees it as one.
    const bool raised = input && input->Value > startValue;
    SIM_GetCynicism()->CheckPolicyChange(policy, raised);
    SIM_GetChangelog()->AddEvent(raised ? SIM_ChangeEvent::SLIDER_RAISED : SIM_ChangeEvent::SLIDER_LOWERED,
                                 policy->Name, policy);
}

SIM_PolicyChange::RESULT SIM_PolicyChange::CanCancel(SIM_Policy* policy)
{
    if (!policy->BActive) return RESULT_INACTIVE;
    if (!policy->BCancellable) return RESULT_NOT_CANCELLABLE;
    if (CapitalIsOn() && policy->CancelCost > CapitalHeld()) return RESULT_NO_CAPITAL;
    return RESULT_DONE;
}

void SIM_PolicyChange::CommitIntroduced(SIM_Policy* policy)
{
    policy->CalculateCynicism();
    policy->ApplyInitialSetting();
}

void SIM_PolicyChange::CommitCancel(SIM_Policy* policy)
{
    policy->Cancel();
    policy->CalculateCynicism();
    // Before the log entry, and now that the policy is out of force: a recent introduction
    // of it is a flip-flop.
    SIM_GetCynicism()->CheckPolicyActivation(policy);
    SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::POLICY_CANCELLED, policy->Name, policy);
}

void SIM_PolicyChange::CheckFlipFlopAchievement()
{
    if (SIM_GetRecordNotices()->GetStatistic("FLIPFLOPS") <= kFlipFlopsForAchievement) return;
    SIM_GetRecordNotices()->TriggerAchievement("flipflops");
}

SIM_PolicyChange::RESULT SIM_PolicyChange::Introduce(SIM_Policy* policy, float slider)
{
    G_ASSERT(policy != nullptr, "ppol");
    if (!policy) return RESULT_NOT_ALLOWED;
    const RESULT allowed = CanIntroduce(policy);
    if (allowed != RESULT_DONE) return allowed;
    Implement(policy);
    // The details window of a just-introduced policy: any setting is free and unlogged.
    policy->SetSlider(SnapToNotch(policy, slider));
    CommitIntroduced(policy);
    CheckFlipFlopAchievement();
    return RESULT_DONE;
}

SIM_PolicyChange::RESULT SIM_PolicyChange::Adjust(SIM_Policy* policy, float slider)
{
    G_ASSERT(policy != nullptr, "ppol");
    if (!policy) return RESULT_NOT_ALLOWED;
    if (!policy->BActive || !policy->PPlayerInputNeuron) return RESULT_INACTIVE;
    const float startValue = policy->PPlayerInputNeuron->Value;
    const float value = SnapToNotch(policy, slider);
    // A window opened and closed untouched changes nothing.
    if (value == startValue) return RESULT_UNCHANGED;
    policy->SetSlider(value);
    int pendingCost = 0;
    if (IsCapitalShort(policy, startValue, pendingCost))
    {
        policy->SetSlider(startValue);
        return RESULT_NO_CAPITAL;
    }
    RecordSliderChange(policy, startValue);
    SIM_GetPoliticalCapital()->SpendPoints(pendingCost);
    CheckFlipFlopAchievement();
    return RESULT_DONE;
}

SIM_PolicyChange::RESULT SIM_PolicyChange::Cancel(SIM_Policy* policy)
{
    G_ASSERT(policy != nullptr, "ppol");
    if (!policy) return RESULT_NOT_ALLOWED;
    const RESULT allowed = CanCancel(policy);
    if (allowed != RESULT_DONE) return allowed;
    CommitCancel(policy);
    CheckFlipFlopAchievement();
    return RESULT_DONE;
}

const char* SIM_PolicyChange::Describe(RESULT result)
{
    switch (result)
    {
    case RESULT_DONE:
        return "done";
    case RESULT_UNCHANGED:
        return "unchanged";
    case RESULT_NOT_ALLOWED:
        return "not available in this mission";
    case RESULT_ACTIVE:
        return "already in force";
    case RESULT_INACTIVE:
        return "not in force";
    case RESULT_NO_CAPITAL:
        return "not enough political capital";
    case RESULT_NOT_CANCELLABLE:
        return "cannot be cancelled";
    }
    return "unknown";
}
