// The history of changes in the country: what changed, how, in which turn, and which neurons it acts on.
#pragma once

/*
 * Every policy introduced, cancelled, raised or lowered, every minister who resigned or was
 * fired, every successful plot, random event, dilemma choice and situation that started or
 * ended leaves one record, oldest first; the log is never trimmed during a game. The history
 * graphs put markers on the neurons a record names, achievements look at the latest change of
 * a kind, and attacks ask whether something happened recently.
 *
 * Users: the policy and dilemma windows (main thread), the situations, ministers, events and
 * attacks (worker, during a turn); the new game and the saved-game reader call Clear.
 * Threading: the two sides never run at once (the worker runs only behind the loading
 * screen), so nothing is locked. GetLastEvent hands out a pointer into the list that is valid
 * until the next AddEvent or Clear.
 */

#include <string>
#include <vector>

struct SIM_ChangeEvent
{
    // Stored in saved games by number.
    enum CHANGETYPE
    {
        POLICY_INTRODUCED = 0,
        POLICY_CANCELLED = 1,
        SLIDER_RAISED = 2,
        SLIDER_LOWERED = 3,
        MINISTER_RESIGNED = 4,
        MINISTER_FIRED = 5,
        ATTACK = 6, // a plot that succeeded
        EVENT = 7,  // fired at random
        DILEMMA_OPTION = 8,
        SITUATION_STARTED = 9,
        SITUATION_ENDED = 10
    };

    bool HasTarget(std::string target) const;

    std::string name; // the policy's, situation's, minister's, event's or attack's name
    CHANGETYPE type = POLICY_INTRODUCED;
    int turn = 0;                     // the turn counter when the change was made
    std::vector<std::string> targets; // neurons the change acts on, in the order found
};

class SIM_Changelog
{
public:
    virtual ~SIM_Changelog() = default;

    // Appends a record made now. The object says what the change acts on: a policy or a
    // situation (passed as its SIM_Neuron) gives the targets of its output effects; an event
    // (SIM_Event) or a dilemma option (SIM_DilemmaOption) the grudge targets of its script; a
    // resignation or a firing given any object those of its fixed script. Attacks and a null
    // object give none.
    void AddEvent(SIM_ChangeEvent::CHANGETYPE type, std::string name, void* object);
    // Appends the target of every "CreateGrudge" of the script, without running it.
    void AddTargetsFromScript(std::string script, SIM_ChangeEvent* record);
    // A record of that type and name made at most `turns` turns ago (-1: at any time).
    bool HasEvent(SIM_ChangeEvent::CHANGETYPE type, std::string name, int turns);
    // The newest record of that type, or null.
    SIM_ChangeEvent* GetLastEvent(SIM_ChangeEvent::CHANGETYPE type);
    void Clear();

    std::vector<SIM_ChangeEvent> Events; // oldest first
};

SIM_Changelog* SIM_GetChangelog();
