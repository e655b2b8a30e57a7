// A dilemma: a decision put to the player, with options whose scripts carry the consequences.
#pragma once

/*
 * A dilemma is a neuron (type 6) whose value the simulation computes from the influences of
 * its file; the dilemma manager raises the one of the highest value above 0.5 as a notice,
 * and the dilemma window runs the option the player picks. A raised dilemma is blocked for
 * the next 31 turns in which dilemmas are considered. Owned by the dilemma manager; a
 * dilemma owns its options.
 */

#include "SIM_Neuron.h"

#include <string>
#include <vector>

class SIM_Dilemma;

constexpr int kDilemmaBlockedTurns = 32; // set when raised, counted down in considered turns
constexpr size_t kMaxDilemmaText = 2047; // characters of a description, an option's name or text

// One choice of a dilemma: its label and text (name tokens filled in) and its script.
class SIM_DilemmaOption
{
public:
    explicit SIM_DilemmaOption(SIM_Dilemma* parent);

    // Runs the script, takes the dilemma off the notices and recomputes the budget.
    void Implement();

    std::string Description; // "<MaleName>" and "<FemaleName>" replaced
    std::string Name;        // the label, tokens replaced the same way
    std::string DilemmaName; // the dilemma's Name, copied when read
    std::string DilemmaGUIName;
    std::string OnImplement; // script text or ".txt" file
    SIM_Dilemma* PParent = nullptr;
};

class SIM_Dilemma : public SIM_Neuron
{
public:
    SIM_Dilemma();
    ~SIM_Dilemma() override;

    // Zero, without touching the stored value, while a mission-option prerequisite is off.
    float CalculateValue() override;

    void Initialise(std::string file);
    void LoadOption(std::string section, std::string file);
    // The description with its first "<SPENDADJUST?amount>" token shown as the mission's money.
    std::string TokenReplace(std::string text);
    void ResolveConnections();
    void NextTurn();
    bool IsViable();
    // Adds the dilemma's notice and blocks it.
    void Trigger();

    std::vector<SIM_DilemmaOption*> Options; // in the order of their sections; owned
    std::vector<std::string> Prerequisites;  // mission option names
    std::vector<std::string> Influences;     // connection cells, in file order
    std::vector<GDataPlace> InfluencePlaces; // where each connection cell was read
    std::string Description;                 // spend token already replaced
    int BlockedTurns = 0;                    // saved as "blocked"
};
