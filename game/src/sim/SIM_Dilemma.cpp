// A dilemma: a decision put to the player, with options whose scripts carry the consequences.
#include "SIM_Dilemma.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "IniLoader.h"
#include "SIM_Event.h"
#include "SIM_FinanceManager.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"

#include <cstdlib>

namespace
{
// Loads a dilemma and its options from one file, tracks when it may be raised, and carries out the
// chosen option. The constructor registers the neuron with the simulation and the destructor takes
// it out again. Initialise only stores the influence cells; ResolveConnections later turns them
// into inputs. Trigger posts the notice and starts the block that NextTurn counts down and
// IsViable tests.
const char* const kSpendToken = "<SPENDADJUST";
const char* const kOptionSection = "option";

std::string Capped(std::string text)
{
    if (text.size() > kMaxDilemmaText) text.resize(kMaxDilemmaText);
    return text;
}
} // namespace

SIM_DilemmaOption::SIM_DilemmaOption(SIM_Dilemma* parent) : PParent(parent)
{
    G_ASSERT(parent != nullptr, "pparent");
}

void SIM_DilemmaOption::Implement()
{
    SIM_GetScript()->RunScript(OnImplement);
    SIM_GetIssueManager()->RemoveObject(PParent);
    // Comes after the script, so the budget reflects what the script has changed.
    SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
}

SIM_Dilemma::SIM_Dilemma()
{
    Type = NEURON_DILEMMA;
    BActive = false;
    BHidden = true;
    SIM_GetSimulation()->AddNeuron(this);
}

SIM_Dilemma::~SIM_Dilemma()
{
    for (SIM_DilemmaOption* option : Options)
        delete option;
    if (!SIM_Neuron::BIgnoreAll) SIM_GetSimulation()->RemoveNeuron(this);
}

float SIM_Dilemma::CalculateValue()
{
    for (const std::string& option : Prerequisites)
        if (!SIM_GetMissionOptions()->IsOptionActive(option)) return 0.0f;
    return SIM_Neuron::CalculateValue();
}

void SIM_Dilemma::Initialise(std::string file)
{
    IniLoader dilemma;
    dilemma.LoadSection("dilemma", file.c_str());
    Name = dilemma.GetValue("name");
    GUIName = dilemma.GetValue("guiname");
    Description = TokenReplace(dilemma.GetValue("description"));

    SIM_ReadInfluencesAndPrereqs(file, &Influences, &InfluencePlaces, &Prerequisites);

    IniLoader sections;
    sections.LoadAllSectionNames(file.c_str());
    // The word may stand anywhere in a section's name. LoadOption copies the dilemma's Name and
    // GUIName, so both must be read before this loop.
    for (const std::string& section : sections.SectionNames)
        if (section.find(kOptionSection) != std::string::npos) LoadOption(section, file);
    BlockedTurns = 0;
}

void SIM_Dilemma::LoadOption(std::string section, std::string file)
{
    IniLoader config;
    config.LoadSection(section.c_str(), file.c_str());
    SIM_DilemmaOption* option = new SIM_DilemmaOption(this);
    // Both names are drawn for every option, so the draws do not depend on the texts.
    const std::string male = SIM_GetNames()->GetRandomFullName(false);
    const std::string female = SIM_GetNames()->GetRandomFullName(true);
    auto fill = [&](const char* key)
    {
        // Capped before and after the name tokens are filled in, because a name can be longer than
        // its token.
        std::string text = Capped(config.GetValue(key));
        GTranslation::ReplaceToken(text, "<MaleName>", male.c_str());
        GTranslation::ReplaceToken(text, "<FemaleName>", female.c_str());
        return Capped(std::move(text));
    };
    option->Name = fill("Name");
    option->Description = fill("Description");
    option->OnImplement = config.GetValue("OnImplement");
    option->DilemmaName = Name;
    option->DilemmaGUIName = GUIName;
    Options.push_back(option);
}

std::string SIM_Dilemma::TokenReplace(std::string text)
{
    const size_t start = text.find(kSpendToken);
    if (start == std::string::npos) return text;
    // The word, one separator character, the amount, then ">".
    const size_t wordEnd = start + std::char_traits<char>::length(kSpendToken);
    // A token without a separator and an amount, such as "<SPENDADJUST>", leaves the text
    // unchanged, as do a missing ">" and the lack of a current mission.
    if (wordEnd >= text.size() || text[wordEnd] == '>') return text;
    const size_t amountAt = wordEnd + 1;
    const size_t close = text.find('>', amountAt);
    if (close == std::string::npos) return text;
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    if (!mission) return text;
    // In "Cost <SPENDADJUST?500>now" the token starts at 5, the separator is at 17, the amount at
    // 18 and the ">" at 21, giving 500. The result is "Cost ", the money text, a space and "now".
    // An amount that is not a number counts as 0.
    const int amount = atoi(text.substr(amountAt, close - amountAt).c_str());
    return Capped(text.substr(0, start) + mission->GetGUIAmount(static_cast<float>(amount)) + " " +
                  text.substr(close + 1));
}

void SIM_Dilemma::ResolveConnections()
{
    // Uses the cells Initialise stored, so it must run after it.
    AddInputsFromCells(Influences, InfluencePlaces);
}

void SIM_Dilemma::NextTurn()
{
    if (BlockedTurns > 0) --BlockedTurns;
}

bool SIM_Dilemma::IsViable()
{
    return BlockedTurns <= 0;
}

void SIM_Dilemma::Trigger()
{
    SIM_GetIssueManager()->AddIssue(this, ISSUE_DILEMMA);
    // The manager counts down before it tests viability, so 32 blocks the next 31 considered
    // turns: the 31st leaves 1, and the 32nd reaches 0 and makes the dilemma viable again.
    BlockedTurns = kDilemmaBlockedTurns;
}
