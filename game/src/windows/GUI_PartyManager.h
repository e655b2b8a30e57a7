// The parties screen: the player's party above the opposition, each with its members and activists over
// the last ten turns.
#pragma once

/*
 * A dialog (one at a time, PTheWindow; Create replaces an open one), not modal, opened from
 * the control panel and the report's election entries. It shows a snapshot taken when it is
 * built. Figures are simulated counts times the scenario's population figure. Without both
 * parties nothing opens. Main thread only.
 */

#include "GUI_Dialog.h"
#include "GUI_GraphBase.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "GUtils.h"

#include <string>

class SIM_Party;

// One line graph of a party's last ten turns, newest at the right.
class GUI_PartyGraph : public GUI_GraphBase
{
public:
    enum TYPE
    {
        TYPE_MEMBERS = 0,
        TYPE_ACTIVISTS = 1
    };
    static constexpr int kPoints = 10;
    static constexpr uint32_t kPlayerColour = 0xFF18C818u;     // (24, 200, 24)
    static constexpr uint32_t kOppositionColour = 0xFF1818C8u; // (200, 24, 24)

    GUI_PartyGraph(TYPE type, SIM_Party* party, std::string label, std::string value);
    ~GUI_PartyGraph() override = default;

    void Initialise();
    void Draw() override;

    TYPE Type;
    SIM_Party* PParty;
    std::string Label;
    std::string Value;
    RECT GraphRect{0, 0, 0, 0};
    float Values[kPoints] = {}; // 0..1 of the scale, entry 0 newest
    float Scale = 0;
    V2 Points[kPoints] = {};
    uint32_t Colour = kOppositionColour;
};

// One party's panel: its title, the turnout line and the two graphs.
class GUI_Party : public GUI_WindowBase
{
public:
    explicit GUI_Party(SIM_Party* party);
    ~GUI_Party() override = default;

    void Initialise();
    void Draw() override;

    // The count times the population figure, truncated, with "," between groups of three.
    static std::string Figure(int count, float population);

    SIM_Party* PParty;
    GUI_WindowBackground Background;
    std::string Title, TurnoutLabel, TurnoutValue;
    GUI_PartyGraph* PMembers = nullptr; // children
    GUI_PartyGraph* PActivists = nullptr;
};

class GUI_PartyManager : public GUI_Dialog
{
public:
    static void Create();
    static void Close();

    GUI_PartyManager();
    ~GUI_PartyManager() override;
    void Draw() override;

    static GUI_PartyManager* PTheWindow;
    static int Opened;           // Create calls since start
    static const void* PSubject; // always null: the screen has no subject

    GUI_Party* PPlayer = nullptr; // children
    GUI_Party* POpposition = nullptr;
};
