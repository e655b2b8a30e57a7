// One notice of this turn for the next-turn report: a dilemma, a situation that started or ended, a
// minister's warning, an event.
#pragma once

#include <string>

// Stored in saved games by number.
enum ISSUETYPE
{
    ISSUE_DILEMMA = 0,          // object: the SIM_Dilemma waiting for a decision
    ISSUE_SITSTART = 1,         // object: the SIM_Situation that started
    ISSUE_SITEND = 2,           // object: the SIM_Situation that ended
    ISSUE_MINISTER_LOYALTY = 3, // object: the SIM_Minister considering resignation
    ISSUE_EVENT = 4             // object: the SIM_Event that happened
};

class SIM_Issue
{
public:
    // The picture of the notice: a situation's icon, or the report's event or dilemma picture.
    void ChooseTexture();
    // The key that finds the object again when a saved game is read: its neuron name, or the
    // minister's full name; empty for an unknown type.
    std::string GetSaveName();

    // Not owned. Dilemmas, situations, events and ministers are neurons derived from
    // SIM_Neuron alone, so the object's address is its neuron's.
    void* PObject = nullptr;
    ISSUETYPE Type = ISSUE_DILEMMA;
    std::string Texture;
    std::string DynName; // an event with texts made when it fired: its display name then
    std::string DynDesc; // ... and its description then
    std::string Text;    // carried through saved games; nothing in the simulation fills it
    std::string Title;
};
