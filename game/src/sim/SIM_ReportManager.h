// The end-of-turn report: short summaries of the world economy, the budget, the polls, the election, security
// and the cabinet.
#pragma once

/*
 * After every turn the next-turn window shows this turn's notices followed by up to six
 * summaries, always in the order world economy, budget, polls, coming election, security,
 * cabinet. Each is a translated text with its tokens filled in from the state of the
 * simulation; a summary whose subject has nothing worth saying (a quiet world economy, an
 * election still far off, no real threat) is left out. The report is not saved: a loaded game
 * regenerates it.
 *
 * Users: the turn driver (GenerateReport on the main thread once a turn has finished;
 * Initialise on the worker at a new game and after a load; Release when a game is left);
 * the next-turn window reads Items on the main thread.
 * Ownership: the manager owns its items; Release deletes them.
 */

#include <list>
#include <string>
#include <utility>

class SIM_Neuron;

// One summary of the report, with the subject that chooses its picture.
class CReportableItem
{
public:
    enum ITEM_TYPE
    {
        ITEM_ECONOMY = 1,    // "newturn_economy.jpg"
        ITEM_SECURITY = 2,   // "newturn_security.jpg"
        ITEM_BUDGET = 3,     // "newturn_budget.jpg"
        ITEM_POPULARITY = 4, // "newturn_polls.jpg"
        ITEM_ELECTION = 5,   // "newturn_vote.jpg"
        ITEM_CABINET = 6     // "newturn_cabinet.jpg"
    };

    CReportableItem(std::string title, std::string text, ITEM_TYPE type)
        : Text(std::move(text)), Title(std::move(title)), Type(type)
    {
    }

    std::string Text;  // translated, tokens replaced
    std::string Title; // translated
    ITEM_TYPE Type;
};

class SIM_ReportManager
{
public:
    SIM_ReportManager() = default;
    ~SIM_ReportManager();
    SIM_ReportManager(const SIM_ReportManager&) = delete;
    SIM_ReportManager& operator=(const SIM_ReportManager&) = delete;

    void Initialise();
    virtual void Release();
    // Replaces the items with this turn's summaries.
    void GenerateReport();
    void AddItem(std::string title, std::string text, CReportableItem::ITEM_TYPE type);
    void AddItem(std::string text, float value, CReportableItem::ITEM_TYPE type);
    std::string GetNeuronType(SIM_Neuron* neuron);

    void ReportOnGlobalEconomy();
    void ReportOnBudget();
    void ReportOnPopularity();
    void ReportOnElection();
    void ReportOnSecurity();
    void ReportOnCabinet();

    std::list<CReportableItem*> Items; // in the order added; owned
};

SIM_ReportManager* SIM_GetReports();
