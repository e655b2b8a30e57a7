// The developer list of the situations not active or the events not yet happened, with every
// influence on the row last clicked, hidden ones included.
#pragma once

/*
 * The rows copy their texts when the list is built; a row keeps its neuron only for the
 * click that shows its influences, and the list is a dialog, closed with the game screen's
 * other dialogs before a turn rebuilds the simulation. Main thread only.
 */

#include "GUI_DebugList.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_EffectsList;
class SIM_Neuron;

class GUI_DebugNeuronStrip : public GUI_WindowBase
{
public:
    explicit GUI_DebugNeuronStrip(SIM_Neuron* neuron);

    // Inside: shows this row's influences in the open list.
    bool CheckClick(float x, float y) override;
    void Draw() override;

    SIM_Neuron* PNeuron = nullptr; // not owned
    std::string Name, Value;       // copied when built
};

class GUI_DebugNeuronList : public GUI_DebugList<GUI_DebugNeuronStrip>
{
public:
    enum CONTENT_TYPE : int
    {
        SITUATIONS = 0, // those not active
        EVENTS = 1,     // those not yet triggered
    };

    explicit GUI_DebugNeuronList(CONTENT_TYPE type);
    ~GUI_DebugNeuronList() override;

    static void Create(CONTENT_TYPE type);
    static void Close(unsigned long);
    void Populate();
    // Lists every influence on the neuron, hidden neurons and zero effects included.
    void SetSituation(SIM_Neuron* neuron);

    bool CheckClick(float x, float y) override;

    RECT Column{0, 0, 0, 0};             // the rows and their scroll bar
    GUI_EffectsList* PEffects = nullptr; // a child
    CONTENT_TYPE Type = SITUATIONS;

    static GUI_DebugNeuronList* PTheWindow;
};
