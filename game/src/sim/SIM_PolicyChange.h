// The road of a policy change: introducing, moving the slider of and cancelling a policy, without the
// windows.
#pragma once

/*
 * The policy windows and the headless runner change policies through these steps, so the
 * rules live in one place: political capital is checked against the price of the change and
 * charged, the change is written to the change log, voter cynicism and the flip-flop check
 * run, and the slider is snapped to its notches. The step functions are what each window
 * does at one moment (the new-policy pane's implement button, the details window's close
 * check, its close and its commit); Introduce, Adjust and Cancel run a whole change at once,
 * as a player who confirms every question would.
 *
 * A change that the windows would not offer (a policy of another mission, one already in
 * force, too little capital, a policy that cannot be cancelled) is refused with a reason
 * and changes nothing.
 *
 * Threading: main thread, between turn jobs (the policies belong to the worker during one).
 * The policy is not owned; callers look it up by name each time, since an autosaved turn
 * rebuilds every policy.
 */

class SIM_Policy;

class SIM_PolicyChange
{
public:
    enum RESULT
    {
        RESULT_DONE = 0,
        RESULT_UNCHANGED = 1,   // the slider already stood at that notch
        RESULT_NOT_ALLOWED = 2, // the policy does not exist in the current mission
        RESULT_ACTIVE = 3,      // introduce: already in force
        RESULT_INACTIVE = 4,    // move or cancel: not in force
        RESULT_NO_CAPITAL = 5,  // the price is above the political capital held
        RESULT_NOT_CANCELLABLE = 6,
    };

    // A whole introduction: the new-policy pane's implement, then the details window opened
    // as just introduced, its slider set to `slider` (0..1) and closed.
    static RESULT Introduce(SIM_Policy* policy, float slider);
    // A whole slider move of a policy in force: the details window opened, the slider moved
    // to `slider` (0..1), closed and confirmed.
    static RESULT Adjust(SIM_Policy* policy, float slider);
    // A whole cancellation, confirmed.
    static RESULT Cancel(SIM_Policy* policy);
    // A short English reason, for logs and the runner.
    static const char* Describe(RESULT result);

    // ---- The steps, in the order the windows take them ----
    // Whether the new-policy pane would let the player introduce the policy.
    static RESULT CanIntroduce(SIM_Policy* policy);
    // The pane's implement button, without the map: in force at 0.5, the introduce price
    // spent, the change logged and the flip-flop check run.
    static void Implement(SIM_Policy* policy);
    // The value the slider would take: the nearest notch of the policy's configuration.
    static float SnapToNotch(SIM_Policy* policy, float value);
    // The details window's close check of a moved slider: the raise or lower price against
    // the capital held, measured from `startValue`, the slider's value when the window opened.
    // Sets `pendingCost` (left alone when the slider stands at `startValue`); true when short.
    static bool IsCapitalShort(SIM_Policy* policy, float startValue, int& pendingCost);
    // The details window's confirmed close of a moved slider: cynicism, the flip-flop check
    // and the change log, the direction measured from `startValue` as the price is.
    static void RecordSliderChange(SIM_Policy* policy, float startValue);
    // Whether the details window's cancel button may be pressed: a policy in force that can
    // be cancelled, its price within the capital held while capital counts.
    static RESULT CanCancel(SIM_Policy* policy);
    // The commit of a just-introduced policy: cynicism and the slider taking effect at once.
    static void CommitIntroduced(SIM_Policy* policy);
    // The commit of a cancellation: cancelled (its price spent), cynicism, the flip-flop
    // check and the change log. The caller rebuilds the map.
    static void CommitCancel(SIM_Policy* policy);
    // Every commit ends here: the "flipflops" achievement once the career count passes 12.
    static void CheckFlipFlopAchievement();
};
