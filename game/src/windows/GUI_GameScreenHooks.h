// What the game's windows ask of the game screen: the one table of their calls upward, which
// the application fills at start-up.
#pragma once

/*
 * The windows sit below the game screen that opens and embeds them, and never name it. Where
 * a window's change must show on the screen (the top strip's faces after a cabinet change or
 * a dilemma's choice, the turn report after a choice or after the election count, the map's
 * sector after a new policy), where it reads the screen's state (the top strip's scale, the
 * icons' fade) or opens the details of a neuron as the map would, it calls this table.
 *
 * The game screen derives its answers from this class (GUI_GameScreenAnswers) and the
 * application installs them at start-up (GUI_SetGameScreenHooks, from APP_InstallTurnRoad).
 * Until then, and in a program that installs nothing, the base class answers: every call is
 * silent, the strip is at full scale and the icons are fully opaque.
 *
 * Threading: each call runs on its caller's thread, the main thread, at the moment the window
 * made the call itself before; the table is installed on the main thread before any window.
 */

class SIM_Neuron;
class SIM_Policy;

class GUI_GameScreenHooks
{
public:
    virtual ~GUI_GameScreenHooks() = default;

    // ---- The top strip ----
    virtual void RefreshTopStrip() {} // the control panel's faces, when a strip is open
    // Whether the strip is drawn below full scale (screens at most 1024 wide).
    virtual bool IsTopStripReduced() const { return false; }

    // ---- The turn report ----
    virtual void ShowTurnReport() {}    // a new report, after the election count
    virtual void RefreshTurnReport() {} // an open report lists the changes again

    // ---- The map ----
    // Opens the details window of a neuron as a click on its icon does (the value picks one
    // of two opposed voter groups for the two political-axis neurons).
    virtual void ShowDetails(SIM_Neuron* neuron, float value)
    {
        (void)neuron;
        (void)value;
    }
    // A policy was just introduced: its sector refreshes and jiggles, the effect lines reopen.
    virtual void PolicyIntroduced(SIM_Policy* policy) { (void)policy; }
    // The opacity of every icon not lit, which the polls bar follows.
    virtual float IconFade() const { return 1.0f; }
};

// The installed table, or the silent one.
GUI_GameScreenHooks* GUI_GetGameScreenHooks();
// Installs a table (null: the silent one again); the caller keeps it alive.
void GUI_SetGameScreenHooks(GUI_GameScreenHooks* hooks);
