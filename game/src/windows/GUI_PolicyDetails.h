// The policy-details window: for now only what the window manager needs to close it.
#pragma once

// The full window (its slider, effects and the confirmation of a change) lands with the
// policy windows; until then AttemptClose closes the open window at once. Main thread only.

class GUI_WindowBase;
class SIM_Policy;

class GUI_PolicyDetails
{
public:
    // When the window is open, tries to close it; the full window may ask the player first.
    static void AttemptClose(unsigned long);
    // Closes the open window; false when it stays open (the full window asks the player first;
    // the stand-in refuses while BRefuseClose is set).
    static bool AttemptToClose();
    static bool BRefuseClose;

    // Opens the details of the policy. Until the window lands this only records the request
    // (the map, pie charts and chart keys open it), so their clicks can be seen.
    static void Create(SIM_Policy* policy, bool introducing);
    static int Opened;           // Create calls so far
    static const void* PSubject; // the policy of the last Create

    static GUI_WindowBase* PTheWindow; // the open details window (full-screen) or null
};
