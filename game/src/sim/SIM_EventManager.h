// The events that may strike the country each turn.
#pragma once

/*
 * One event per file of "data/simulation/events" and of the same folder in every enabled
 * mod (each folder's files in file-name order, so ties replay on every machine). Each turn,
 * before the network is recalculated, at most one event fires at random: among the events
 * allowed to fire (past their minimum turn, prerequisites met, not special) those of the
 * highest value, if it is at least 0.7, and only once three turns have passed since the
 * last random event. Events fired by name do not count.
 *
 * Users: the simulation (Initialise and ResolveConnections at a new game and a load,
 * NextTurn each turn, Release); scripts, finance and ministers fire events by name through
 * GetEvent; the saved game stores the count and each event's value and flag.
 * Threading: the worker during a job, the main thread for events fired by dilemma options
 * and the tutorial; never both at once, no lock.
 * Ownership: the manager owns its events.
 */

#include "SIM_RecordNames.h"

#include <list>
#include <string>
#include <vector>

class SIM_Event;

constexpr float kEventFireThreshold = 0.7f; // the value a random event needs
constexpr int kTurnsBetweenEvents = 3;      // a random event at the earliest this many turns after the last

class SIM_EventManager
{
public:
    virtual ~SIM_EventManager() = default;

    void Initialise();
    // Reads one event from each file, in order, but one whose name no saved game could find
    // it by (none, a comma in it, or an event's before it): that file is reported and left out.
    void LoadEvents(const std::vector<std::string>& files);
    void ResolveConnections();
    void Release();
    // The first event of exactly that name, or null.
    SIM_Event* GetEvent(std::string name);
    void NextTurn();

    std::list<SIM_Event*> Events; // in the order read; owned
    int TurnsSinceLastEvent = 0;  // saved as "turnssincelastevent"
    SIM_RecordNames Names;        // of the events read since the last Release
};

SIM_EventManager* SIM_GetEventManager();
