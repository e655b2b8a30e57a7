// This turn's notices for the next-turn report.
#pragma once

/*
 * During a turn the simulation collects what the player must be told about or act on: a
 * dilemma waiting for a decision, a situation that started or ended, a minister considering
 * resignation, an event. Each is one SIM_Issue in this list, in the order added. The list is
 * emptied at the start of every turn (Initialise), so it holds exactly the last turn's notices;
 * Release empties it at the end of a new game's set-up (dropping what the warm-up passes made),
 * before a saved game is read and when the simulation is released.
 *
 * Users: situations, events, dilemmas and ministers add notices on the worker during a turn;
 * the next-turn report, the dilemma window and the cabinet screens read, remove and prune them
 * on the main thread between turns; the saved game writes them and rebuilds them with
 * LoadIssue. Never both sides at once, so no lock.
 * Ownership: the list owns its notices; a notice's object belongs to its manager and outlives
 * it, since the list is emptied whenever those managers are rebuilt.
 */

#include "SIM_Issue.h"

#include <list>
#include <string>

class SIM_Dilemma;

class SIM_IssueManager
{
public:
    // Frees only the list at exit: the objects the notices name may already be gone.
    ~SIM_IssueManager() = default;

    // Makes, pictures and appends a notice; the caller may fill its texts.
    SIM_Issue* AddIssue(void* object, ISSUETYPE type);
    // Rebuilds a saved notice. An object that cannot be found is reported, and the notice is
    // still added, without one.
    void LoadIssue(ISSUETYPE type, std::string object, std::string title, std::string text,
                   std::string dynName, std::string dynDesc);
    bool HasIssueOfType(ISSUETYPE type);
    // The first notice whose object's neuron has that name, or null.
    SIM_Issue* GetIssue(const char* name);
    SIM_Dilemma* GetFirstDilemma();
    bool DilemmasPending();
    // Removes and deletes the notice about the object; reports "Failed to remove issue" when
    // there is none.
    void RemoveObject(void* object);
    // Drops the warnings of ministers who no longer hold a post.
    void PruneInvalidWarnings();
    // Keeps only the warning of the least loyal minister, and none when every minister warning
    // is at a loyalty of 1 or more.
    void PruneDuplicates();
    void Initialise();
    void Release();

    std::list<SIM_Issue*> Issues; // in the order added; owned
};

SIM_IssueManager* SIM_GetIssueManager();
