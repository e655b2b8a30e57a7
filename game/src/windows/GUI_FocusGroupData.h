// The facts about a focus group's chosen voter: name, opinion of the government, party, chance of voting,
// income and the organisations the voter belongs to, as a grid of labels and values.
#pragma once

/*
 * A panel of GUI_FocusGroup. The owner places the panel and calls Initialise (which crops the
 * labels to their column), then SetVoter at each choice; the values are those of that
 * moment. Showing a voter recalculates and stores its chance of voting, which the count
 * recalculates anyway before it is used. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>

class SIM_Voter;

class GUI_FocusGroupData : public GUI_WindowBase
{
public:
    static constexpr int kLineSpacing = 25;

    GUI_FocusGroupData();
    ~GUI_FocusGroupData() override = default;

    void Initialise();
    void SetVoter(SIM_Voter* voter);
    void Draw() override;

    // "<currency> <amount>": the scenario's income range read at the voter's innate income.
    static std::string IncomeText(float income);

    SIM_Voter* PVoter = nullptr; // not owned
    std::string NameLabel, Name;
    std::string OpinionLabel, Opinion;
    std::string PartyLabel, Party;
    std::string VoteChanceLabel, VoteChance;
    std::string IncomeLabel, Income;
    std::string OrganisationsLabel, Organisations;
};
