// An event: something that happens to the country without the player choosing it.
#include "SIM_Event.h"

#include "GDebugEngine.h"
#include "IniLoader.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"

#include <cstdio>

namespace
{
// Loads an event from its data file, ties it into the simulation's network and carries out its
// firing. Initialise registers the neuron and stores the influences as text, which
// ResolveConnections later turns into inputs. Trigger does not look at prerequisites or at
// BSpecial: a caller that cares must check them first.
const char* const kSpecialType = "SPECIAL";
} // namespace

void SIM_ReadInfluencesAndPrereqs(const std::string& file, std::vector<std::string>* influences,
                                  std::vector<GDataPlace>* places, std::vector<std::string>* prerequisites)
{
    IniLoader influenceSection;
    if (influenceSection.LoadSection("influences", file))
        for (const IniEntry* entry : influenceSection.Entries)
        {
            // An empty cell is left out of both vectors, so that an influence and its place keep
            // the same index.
            if (entry->value[0] == '\0') continue;
            influences->emplace_back(entry->value);
            places->push_back({influenceSection.FileName, entry->row});
        }

    IniLoader prereqs;
    if (prereqs.LoadSection("prereqs", file.c_str()))
        for (const IniEntry* entry : prereqs.Entries)
            prerequisites->emplace_back(entry->key);
}

SIM_Event::SIM_Event()
{
    Type = NEURON_EVENT;
    Min = 0.0f;
    BActive = false;
    BHidden = true;
}

// Undoes the registration made in Initialise, unless BIgnoreAll is set, in which case the
// simulation is not touched.
SIM_Event::~SIM_Event()
{
    if (!SIM_Neuron::BIgnoreAll) SIM_GetSimulation()->RemoveNeuron(this);
}

void SIM_Event::Initialise(std::string file)
{
    SIM_GetSimulation()->AddNeuron(this);

    IniLoader config;
    config.LoadSection("config", file.c_str());
    Name = config.GetValue("Name");
    GUIName = config.GetValue("GUIName");
    Description = config.GetValue("Description");
    Texture = config.GetValue("Texture");
    GUISound = config.GetValue("GUISound");
    OnImplement = config.GetValue("OnImplement");
    MinimumTurn = config.GetValueI("MinimumTurn");
    // The comparison is exact, capitals included; any other type leaves the event open to random
    // firing.
    BSpecial = std::string(config.GetValue("Type")) == kSpecialType;

    SIM_ReadInfluencesAndPrereqs(file, &Influences, &InfluencePlaces, &Prerequisites);
}

void SIM_Event::ResolveConnections()
{
    AddInputsFromCells(Influences, InfluencePlaces);
}

bool SIM_Event::EventPreReqsMet()
{
    for (const std::string& option : Prerequisites)
        if (!SIM_GetMissionOptions()->IsOptionActive(option)) return false;
    return true;
}

SIM_Issue* SIM_Event::Trigger()
{
    if (BScriptRunning)
    {
        char text[512];
        snprintf(text, sizeof(text), "Event %s triggered inside its own script; skipped", Name.c_str());
        G_ERROR(text);
        return nullptr;
    }
    // The flag is up only while the script runs. A script that fires its own event, even by way of
    // another one, comes back to Trigger and is stopped above instead of recursing without end.
    BScriptRunning = true;
    SIM_GetScript()->RunScript(OnImplement);
    BScriptRunning = false;
    SIM_Issue* issue = SIM_GetIssueManager()->AddIssue(this, ISSUE_EVENT);
    BTriggered = true;
    return issue;
}
