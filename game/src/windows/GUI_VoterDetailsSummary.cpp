// The summary tab of the voter-group details: the group's share of the electorate, opinion and cynicism,
// a graph with happiness, membership and income tabs, the influences on the chosen figure and the
// ministers who sympathise with the group.
#include "GUI_VoterDetailsSummary.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_EffectsList.h"
#include "GUI_VoterDetailsGraph.h"
#include "GUI_VoterMinisters.h"
#include "GUtils.h"
#include "LibTextEngine.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <cstdio>
#include <set>

// Builds one panel about a single voter group and keeps its parts in step. Initialise creates and
// places the child windows, formats the strings of the box beside the graph and works out that
// box; Draw then only paints what is stored. SetTab switches the graph and points the influences
// list at the neuron behind the chosen figure, with GetIncomeNeuron picking the one for income.
// SetTab uses the graph and the list unchecked, so Initialise must have run before it.
GUI_VoterDetailsSummary* GUI_VoterDetailsSummary::PTheWindow = nullptr;

namespace
{
// The income groups and the country statistic each one's income tab is about.
struct IncomeStatistic
{
    const char* Group;
    const char* Statistic;
};
// Group is compared with the voter group's Name and Statistic is looked up by name, so both must
// match the game data exactly. A group without an entry uses its own income neuron.
constexpr IncomeStatistic kIncomeStatistics[] = {
    {"Poor", "_LowIncome"}, {"MiddleIncome", "_MiddleIncome"}, {"Wealthy", "_HighIncome"}};

// This is the same test GUI_VoterMinisters::Initialise applies when it collects its portraits.
// Change both together, or the row could be made with no portraits or left out when there are
// some.
bool AnySympathetic(SIM_VoterType* group)
{
    for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
        if (minister->PCurrentJob && minister->Sympathises(group)) return true;
    return false;
}
} // namespace

GUI_VoterDetailsSummary::GUI_VoterDetailsSummary(SIM_VoterType* group) : PGroup(group)
{
    BSolid = false;
    PTheWindow = this;
}

GUI_VoterDetailsSummary::~GUI_VoterDetailsSummary()
{
    // A newer summary may already have taken the pointer over; an older one destroyed after that
    // must leave it alone.
    if (PTheWindow == this) PTheWindow = nullptr;
}

// The population argument is the number of people one simulated voter stands for. With 250 members
// of 2000 voters and a population of 25000, the share is 0.125 and the people 250 * 25000, which
// gives "12.50% (6,250,000)".
std::string GUI_VoterDetailsSummary::ShareText(std::size_t members, int voters, float population)
{
    // Without voters the division would be 0 / 0, so the share is taken as 0 instead.
    const float share = voters > 0 ? static_cast<float>(members) / static_cast<float>(voters) : 0.0f;
    char people[32];
    NumToDelimitedChar(static_cast<long>(static_cast<float>(members) * population), people);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.2f%% (%s)", static_cast<double>(share * 100.0f), people);
    return buffer;
}

void GUI_VoterDetailsSummary::Initialise()
{
    // No SetTab call is needed for the influences list: it is built below with the group as its
    // neuron and the same title that the happiness tab sets.
    Tab = TAB_HAPPINESS;
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right), bottom = static_cast<float>(Rect.bottom);
    // The order of the blocks matters: the list takes its top from the placed graph, the
    // ministers' row its edges from the list, and StatsBox its edges from both.
    PGraph = new GUI_VoterDetailsGraph(PGroup);
    PGraph->SetPosition(right - 400, top + 20, right, top + 220);
    PGraph->Initialise();
    AddChild(PGraph);

    // Asked once because two things depend on it: where the list ends and whether the row exists.
    // With the row, the list stops 80 above the bottom and the row starts 10 lower, so it is 70
    // high: 25 for the title and 45 for the portraits.
    const bool sympathetic = AnySympathetic(PGroup);
    PInfluences = new GUI_EffectsList(PGroup);
    PInfluences->SetName("VOTERGROUP_EFFECTS");
    PInfluences->SetPosition(left + 276, static_cast<float>(PGraph->Rect.bottom), right,
                             sympathetic ? bottom - 80 : bottom - 20);
    AddChild(PInfluences);
    PInfluences->Initialise(GTranslation::GetString("VOTER_DETAILS_INFLUENCES"), GUI_EffectsList::INPUTS);
    if (sympathetic)
    {
        PMinisters = new GUI_VoterMinisters(PGroup);
        PMinisters->SetPosition(static_cast<float>(PInfluences->Rect.left), PInfluences->Rect.bottom + 10.0f,
                                static_cast<float>(PInfluences->Rect.right), bottom);
        PMinisters->Initialise();
        AddChild(PMinisters);
    }
    // The box fills the gap left of the graph and above the list. Its left edge is 276 in and its
    // right edge 410 short of the panel's, so it has a width only if the panel is wider than 686.
    StatsBox = {PInfluences->Rect.left, Rect.top + 20, PGraph->Rect.left - 10, PInfluences->Rect.top - 10};

    ShareLabel = GTranslation::GetString("VOTTYPE_PERCENTAGE");
    OpinionLabel = GTranslation::GetString("VOTTYPE_OPINION");
    CynicismLabel = GTranslation::GetString("VOTTYPE_CYNICISM");
    // With no current mission the people come out as 0, while the percentage is still right.
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    ShareValue = ShareText(PGroup->Members.size(), SIM_GetVoterManager()->NumVoters,
                           mission ? mission->population : 0.0f);
    // Each graded text is copied before the next look-up reuses the buffer.
    OpinionValue = GTranslation::GetValueName((PGroup->Value + 1.0f) * 0.5f, "opinion_of_government");
    // Cynicism is looked up as it is, whereas the group's Value above is first moved from -1..1 to
    // 0..1: a Value of -0.5 is looked up as 0.25.
    CynicismValue = GTranslation::GetValueName(PGroup->CynicismNeuron.Value, "cynicism");
}

// The result is never null, as the last resort is a member of the group, so SetTab hands it on
// unchecked. The caller doesn't own it.
SIM_Neuron* GUI_VoterDetailsSummary::GetIncomeNeuron()
{
    for (const IncomeStatistic& entry : kIncomeStatistics)
    {
        if (PGroup->Name != entry.Group) continue;
        if (SIM_SimValue* stat = SIM_GetSimValueManager()->GetSimValue(entry.Statistic)) return stat;
        // Being static, the set outlives the window: reopening the summary or returning to the
        // income tab doesn't repeat the warning.
        static std::set<std::string> reported;
        if (reported.insert(entry.Statistic).second)
            GWarning((std::string("No statistic \"") + entry.Statistic + "\" for the income of \"" +
                      entry.Group + "\": its own income is shown")
                         .c_str(),
                     __FILE__, __LINE__);
        break;
    }
    return &PGroup->IncomeNeuron;
}

// The one list serves all three tabs, so every path sets its invert flag, neuron and title; one
// left out would keep the previous tab's setting.
void GUI_VoterDetailsSummary::SetTab(TAB tab)
{
    // The enum can hold any int. Without this check another value would be stored in Tab and fall
    // through to the membership case at the end.
    if (tab != TAB_HAPPINESS && tab != TAB_MEMBERSHIP && tab != TAB_INCOME) return;
    Tab = tab;
    PGraph->SetCurrentTab(tab);
    if (tab == TAB_HAPPINESS)
    {
        PInfluences->SetInvert(false);
        PInfluences->SetNeuron(PGroup);
        PInfluences->SetTitle(GTranslation::GetString("VOTER_DETAILS_INFLUENCES"));
        return;
    }
    if (tab == TAB_INCOME)
    {
        PInfluences->SetInvert(false);
        PInfluences->SetNeuron(GetIncomeNeuron());
        PInfluences->SetTitle(GTranslation::GetString("VOTER_DETAILS_INCOME_INF"));
        return;
    }
    // The ideological groups are about the country's leaning, read from their side.
    SIM_Simulation* sim = SIM_GetSimulation();
    SIM_Neuron* neuron = &PGroup->FrequencyNeuron;
    bool invert = false;
    if (PGroup->Name == "Socialist" || PGroup->Name == "Capitalist")
    {
        // Both groups of a pair share a neuron and only the flag tells them apart: Socialist gets
        // _global_socialism as it is, Capitalist the same neuron inverted.
        neuron = sim->GetNeuronByName("_global_socialism");
        invert = PGroup->Name == "Capitalist";
    }
    else if (PGroup->Name == "Liberal" || PGroup->Name == "Conservatives")
    {
        neuron = sim->GetNeuronByName("_global_liberalism");
        invert = PGroup->Name == "Conservatives";
    }
    if (!neuron) neuron = &PGroup->FrequencyNeuron;
    // The flag first: setting the neuron builds the rows with the flag in force.
    PInfluences->SetInvert(invert);
    PInfluences->SetNeuron(neuron);
    PInfluences->SetTitle(GTranslation::GetString("VOTER_DETAILS_MEMBERSHIP_INF"));
}

void GUI_VoterDetailsSummary::Draw()
{
    if (!BVisible) return;
    GEngine::GetEngine()->FillRect(&StatsBox, 0x10000000u); // black at alpha 16
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const float x = static_cast<float>(StatsBox.left),
                width = static_cast<float>(StatsBox.right - StatsBox.left);
    // Offsets from the top of the box: each value stands 20 below its label, and the next label 30
    // below that value.
    const std::pair<const std::string*, int> lines[] = {{&ShareLabel, 25},     {&ShareValue, 45},
                                                        {&OpinionLabel, 75},   {&OpinionValue, 95},
                                                        {&CynicismLabel, 125}, {&CynicismValue, 145}};
    for (const auto& [s, dy] : lines)
        text->AddQueueString(*s, x, static_cast<float>(StatsBox.top + dy), game->ColourBlack, width,
                             LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    // This window isn't touched after its children draw, so there is no GUI_LiveToken check as in
    // GUI_VoterMinisters::Draw. Code added below that uses a member would need one.
    DrawChildren();
}
