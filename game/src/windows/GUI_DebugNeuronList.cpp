// The developer list of the situations not active or the events not yet happened, with every
// influence on the row last clicked, hidden ones included.
#include "GUI_DebugNeuronList.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_EffectsList.h"
#include "LibTextEngine.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_game.h"

#include <cstdio>

// The rows are built once, from the events not triggered or the situations not active, and stand
// to the left of an effects list. A click passes from the window to the rows, and the row that is
// hit hands its neuron back through PTheWindow to SetSituation, which fills the effects list.
GUI_DebugNeuronList* GUI_DebugNeuronList::PTheWindow = nullptr;

GUI_DebugNeuronStrip::GUI_DebugNeuronStrip(SIM_Neuron* neuron) : PNeuron(neuron), Name(neuron->GUIName)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(neuron->Value));
    Value = text;
}

bool GUI_DebugNeuronStrip::CheckClick(float x, float y)
{
    if (!PtInside(x, y)) return false;
    if (GUI_DebugNeuronList::PTheWindow) GUI_DebugNeuronList::PTheWindow->SetSituation(PNeuron);
    return true;
}

void GUI_DebugNeuronStrip::Draw()
{
    RECT inset{Rect.left + 2, Rect.top + 2, Rect.right - 2, Rect.bottom - 2};
    GEngine::GetEngine()->FillRect(&inset, 0x40000000); // black at alpha 64
    LibTextEngine* text = GetTextEngine();
    const unsigned long black = GetGame()->ColourBlack;
    const float x = static_cast<float>(Rect.left), y = static_cast<float>(Rect.top);
    // The texts are only queued here: GUI_DebugList::Draw sets the font before the first row and
    // flushes the queue after the last.
    text->AddQueueString(GTranslation::GetString("DEVPANEL_NAME"), x + 12, y + 2, black, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Name, x + 102, y + 2, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_VALUE"), x + 12, y + 22, black, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Value, x + 102, y + 22, black, 0, LibTextEngine::LEFT);
    if (MouseInside()) SetCursorClickable();
}

GUI_DebugNeuronList::GUI_DebugNeuronList(CONTENT_TYPE type) : GUI_DebugList(1000, 615), Type(type)
{
    PTheWindow = this;
    // These areas must be set before Populate, because ArrangeIcons places rows and scroll bar
    // from them. The column is 595 high, so ten rows of 55 fit; an eleventh would end at 605 and
    // is placed but not drawn.
    Column = {Rect.left + 10, Rect.top + 10, Rect.left + 450, Rect.bottom - 10};
    RowArea = {Column.left + 10, Column.top, Column.right - 50, Column.bottom};
    ScrollArea = {Column.right - 35, Column.top, Column.right - 15, Column.bottom};
    RowsBottom = Column.bottom;
    // Starts without a neuron; clicking a row supplies one.
    PEffects = new GUI_EffectsList(nullptr);
    PEffects->SetPosition(Column.right + 10.0f, static_cast<float>(Column.top), Rect.right - 40.0f,
                          static_cast<float>(Column.bottom));
    AddChild(PEffects);
    PEffects->Initialise("", GUI_EffectsList::INPUTS);
    Populate();
}

GUI_DebugNeuronList::~GUI_DebugNeuronList()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_DebugNeuronList::Create(CONTENT_TYPE type)
{
    Close(0);
    new GUI_DebugNeuronList(type);
}

void GUI_DebugNeuronList::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_DebugNeuronList::Populate()
{
    // Rows are appended to the list, so a second call would show each entry twice.
    if (Type == EVENTS)
    {
        for (SIM_Event* event : SIM_GetEventManager()->Events)
            if (!event->BTriggered) Rows.push_back(new GUI_DebugNeuronStrip(event));
    }
    else
        for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
            if (!situation->BActive) Rows.push_back(new GUI_DebugNeuronStrip(situation));
    ArrangeIcons();
}

void GUI_DebugNeuronList::SetSituation(SIM_Neuron* neuron)
{
    if (!neuron) return;
    // The flag is static, shared by all effects lists, so it is raised only while this one is
    // filled and is false afterwards, whatever it was before.
    GUI_EffectsList::BShowHidden = true;
    PEffects->SetTitle(neuron->GUIName);
    PEffects->SetNeuron(neuron);
    GUI_EffectsList::BShowHidden = false;
}

bool GUI_DebugNeuronList::CheckClick(float x, float y)
{
    if (!BVisible) return false;
    // The foot test must match the one in GUI_DebugList::Draw, or a row that isn't drawn could
    // take the click. A click that no row takes goes on to the base class.
    for (GUI_DebugNeuronStrip* row : Visible)
        if (row->Rect.bottom <= RowsBottom && row->CheckClick(x, y)) return true;
    return GUI_WindowBase::CheckClick(x, y);
}
