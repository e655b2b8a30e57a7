// What the toolkit asks of the game's windows: the one table of its calls to the windows above
// it, which the application fills at start-up.
#pragma once

/*
 * The toolkit sits below every window of the game and names none. Two of its pieces ask for
 * one: a pie chart's segment or a chart key opens what its neuron stands for (a situation's
 * or a policy's details, the finance window's charts for the debt; GUI_PieChart decides which),
 * and the window manager, closing the top full-screen window, lets a window that closes its own
 * way do so (the policy details may ask the player to confirm a moved slider first).
 *
 * The application fills the table at start-up (APP_InstallTurnRoad, app/APP_TurnRoad.cpp).
 * An empty entry is silent: the click opens nothing (a linked segment still consumes it) and
 * the window manager deletes the top full-screen window itself.
 *
 * Main thread only.
 */

class GUI_WindowBase;
class SIM_Policy;
class SIM_Situation;

struct GUI_WindowHooks
{
    void (*POpenSituation)(SIM_Situation* situation) = nullptr; // its details window
    void (*POpenPolicy)(SIM_Policy* policy) = nullptr;          // its details, not introducing it
    void (*PShowFinanceCharts)() = nullptr; // an open finance window switches to its charts
    // Closes a full-screen window its own way and answers true; false leaves it to the window
    // manager, which deletes it.
    bool (*PCloseFullScreen)(GUI_WindowBase* window) = nullptr;
};

// The one table, empty until the application fills it.
GUI_WindowHooks* GUI_GetWindowHooks();
