// The summary tab of the voter-group details: the group's share of the electorate, opinion and cynicism,
// a graph with happiness, membership and income tabs, the influences on the chosen figure and the
// ministers who sympathise with the group.
#pragma once

/*
 * Built by GUI_VoterDetails, which places it and calls Initialise; one exists at a time
 * (PTheWindow, set by the constructor so the graph can ask for the income neuron while the
 * summary is still being built). The graph's tab buttons, and the map's details request for
 * the global socialism and liberalism, switch it with SetTab: the influences list follows
 * the graph. For the four ideological groups the membership tab is about the country's
 * global socialism or liberalism (inverted for the groups on the other side); for the three
 * income groups the income tab is about the country's income statistics. The statistics are
 * computed once. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>

class GUI_EffectsList;
class GUI_VoterDetailsGraph;
class GUI_VoterMinisters;
class SIM_Neuron;
class SIM_VoterType;

class GUI_VoterDetailsSummary : public GUI_WindowBase
{
public:
    enum TAB : int
    {
        TAB_HAPPINESS = 0,
        TAB_MEMBERSHIP = 1,
        TAB_INCOME = 2,
    };

    explicit GUI_VoterDetailsSummary(SIM_VoterType* group);
    ~GUI_VoterDetailsSummary() override;

    void Initialise();
    void SetTab(TAB tab);
    // The neuron the income tab is about. A missing country income statistic of an income
    // group is reported once and the group's own income neuron stands in.
    SIM_Neuron* GetIncomeNeuron();
    void Draw() override;

    // "12.50% (6,250,000)": members out of the voters, and the people they stand for.
    static std::string ShareText(std::size_t members, int voters, float population);

    SIM_VoterType* PGroup = nullptr;         // not owned
    GUI_VoterDetailsGraph* PGraph = nullptr; // children
    GUI_EffectsList* PInfluences = nullptr;
    GUI_VoterMinisters* PMinisters = nullptr; // null without a sympathetic minister in office
    RECT StatsBox{0, 0, 0, 0};
    std::string ShareLabel, ShareValue;
    std::string OpinionLabel, OpinionValue;
    std::string CynicismLabel, CynicismValue;
    TAB Tab = TAB_HAPPINESS;

    static GUI_VoterDetailsSummary* PTheWindow;
};
