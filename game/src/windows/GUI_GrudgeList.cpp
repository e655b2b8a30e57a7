// The developer list of every grudge: its name, target, value and decay.
#include "GUI_GrudgeList.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "LibTextEngine.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Simulation.h"
#include "app_game.h"

#include <cstdio>

// Builds a scrolling snapshot of the grudges, one row of ready-made texts for each. Create closes
// the open list and builds a new one, whose constructor registers itself in PTheWindow, sets the
// layout areas and fills the rows. Drawing a row then uses only its copied strings.
GUI_GrudgeList* GUI_GrudgeList::PTheWindow = nullptr;

namespace
{
// Two decimals, rounded: 0.456 reads "0.46".
std::string Number(float v)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(v));
    return text;
}
} // namespace

GUI_Grudge::GUI_Grudge(SIM_Grudge* grudge)
    : Name(grudge->GUIName), Decay(Number(grudge->Decay)), Value(Number(grudge->Value))
{
    const SIM_Neuron* target = SIM_GetSimulation()->GetNeuronByName(grudge->Target);
    // A target that names no neuron is shown by its raw name, so the row still tells what the
    // grudge points at.
    Target = target ? target->GUIName : grudge->Target;
}

void GUI_Grudge::Draw()
{
    // The tint stops 2 pixels inside the row, which keeps neighbouring rows visibly apart.
    RECT inset{Rect.left + 2, Rect.top + 2, Rect.right - 2, Rect.bottom - 2};
    GEngine::GetEngine()->FillRect(&inset, 0x40000000); // black at alpha 64
    LibTextEngine* text = GetTextEngine();
    const unsigned long black = GetGame()->ColourBlack;
    const float x = static_cast<float>(Rect.left), y = static_cast<float>(Rect.top);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_NAME"), x + 10, y, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(Name, x + 150, y, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_VALUE"), x + 550, y, black, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Value, x + 700, y, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_TARGET"), x + 10, y + 20, black, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Target, x + 150, y + 20, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_DECAY"), x + 550, y + 20, black, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Decay, x + 700, y + 20, black, 0, LibTextEngine::LEFT);
}

GUI_GrudgeList::GUI_GrudgeList() : GUI_DebugList(900, 600)
{
    PTheWindow = this;
    // The areas are set before Populate, because that call ends by arranging the rows.
    RowArea = {Rect.left + 10, Rect.top + 20, Rect.right - 50, Rect.bottom};
    ScrollArea = {Rect.right - 35, Rect.top + 50, Rect.right - 15, Rect.bottom - 20};
    RowsBottom = Rect.bottom - 5; // the last placed row may reach past the bottom; it is cut at the frame
    Populate();
}

GUI_GrudgeList::~GUI_GrudgeList()
{
    // Clears the pointer only when it still means this window, so a list registered later would
    // keep its place.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_GrudgeList::Create()
{
    // The old list must go first: the new constructor overwrites PTheWindow, and the old one could
    // then no longer be reached through it.
    Close(0);
    new GUI_GrudgeList;
}

void GUI_GrudgeList::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

// Appends without emptying Rows, so it is meant to run once per window, from the constructor.
void GUI_GrudgeList::Populate()
{
    for (SIM_Grudge* grudge : SIM_GetGrudgeManager()->Grudges)
        Rows.push_back(new GUI_Grudge(grudge));
    ArrangeIcons();
}
