// An event: something that happens to the country without the player choosing it.
#pragma once

/*
 * An event is a neuron (type 12, 0..1) whose value the simulation computes from the
 * influences of its file. The event manager may fire it at random when the value is high
 * enough; special events fire only by name (the script command "TriggerEvent", the credit
 * rating, a minister's resignation). Firing runs the event's script and adds a notice.
 * Owned by the event manager.
 */

#include "SIM_Neuron.h"

#include <string>
#include <vector>

class SIM_Issue;

// Reads the two sections that event and dilemma files share: "influences" (connection cells,
// in file order, with the place each was read from) and the keys of "prereqs" (mission option
// names), appended to the vectors.
void SIM_ReadInfluencesAndPrereqs(const std::string& file, std::vector<std::string>* influences,
                                  std::vector<GDataPlace>* places, std::vector<std::string>* prerequisites);

class SIM_Event : public SIM_Neuron
{
public:
    SIM_Event();
    ~SIM_Event() override;

    // Registers with the simulation and reads the event file.
    void Initialise(std::string file);
    void ResolveConnections();
    // Every mission option named among the prerequisites is active (true without any).
    bool EventPreReqsMet();
    // Runs the script and adds the event's notice, which it returns. An event triggered
    // while its own script runs (directly or through other events) is reported and not
    // fired again: the result is then null.
    SIM_Issue* Trigger();

    std::string GUISound;
    std::vector<std::string> Influences;     // connection cells, in file order
    std::vector<GDataPlace> InfluencePlaces; // where each connection cell was read
    std::vector<std::string> Prerequisites;  // mission option names
    std::string Description;                 // "<CREDITRATING>" is replaced by the event window
    std::string Texture;
    std::string OnImplement; // script text or ".txt" file
    bool BTriggered = false; // has fired; saved with the game
    int MinimumTurn = 0;     // fires at random only in later turns
    bool BSpecial = false;   // fires only by name
    bool BScriptRunning = false;
};
