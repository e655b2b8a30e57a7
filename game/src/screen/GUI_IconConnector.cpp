// The effect lines that touch one map icon.
#include "GUI_IconConnector.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnectionManager.h"
#include "GUI_NeuralEffect.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"

// Builds, lights and draws the lines between one icon and its neuron's neighbours. CreateTargets
// turns the simulation's effects into owned line objects, Highlight marks them lit, and Draw
// updates and draws them each frame until UnHighlight clears the mark. The constructor and
// destructor keep the connection manager's list matched to the live connectors.
GUI_IconConnector::GUI_IconConnector(GUI_IconBase* icon) : PIcon(icon)
{
    GUI_GetIconConnectionManager()->AddConnector(this);
}

GUI_IconConnector::~GUI_IconConnector()
{
    GUI_GetIconConnectionManager()->RemoveConnector(this);
    Release();
}

void GUI_IconConnector::Release()
{
    for (GUI_NeuralEffect* line : Lines)
        delete line;
    Lines.clear();
}

void GUI_IconConnector::CreateTargets()
{
    // Old lines go first, so repeated calls do not pile up duplicates, and an icon without a
    // neuron ends with none.
    Release();
    SIM_Neuron* neuron = PIcon ? PIcon->PNeuron : nullptr;
    GAssert(neuron != nullptr, __FILE__, __LINE__, "pneuron");
    if (!neuron) return;
    if (neuron->Type != NEURON_VOTERTYPE)
        for (SIM_NeuralEffect* effect : neuron->Outputs)
        {
            SIM_Neuron* target = effect->PTarget;
            // Both ends need an icon, because the line keeps pointers to the two icons.
            if (target && target->BActive && target->PIcon && effect->PHost && effect->PHost->PIcon)
                Lines.push_back(new GUI_NeuralEffect(effect));
        }
    for (SIM_NeuralEffect* effect : neuron->Inputs)
    {
        SIM_Neuron* host = effect->PHost;
        // A hidden host is left out here, while the outputs above do not test their target for it.
        if (host && host->BActive && !host->BHidden && host->PIcon && effect->PTarget &&
            effect->PTarget->PIcon)
            Lines.push_back(new GUI_NeuralEffect(effect));
    }
}

void GUI_IconConnector::AddTarget(SIM_NeuralEffect* effect)
{
    if (effect && effect->PHost && effect->PHost->PIcon && effect->PTarget && effect->PTarget->PIcon)
        Lines.push_back(new GUI_NeuralEffect(effect));
}

void GUI_IconConnector::Highlight()
{
    if (GetInput()->StillFrames < kStillFrames) return;
    for (GUI_NeuralEffect* line : Lines)
        line->Highlight();
    BHighlighted = true;
}

void GUI_IconConnector::Draw(float frameFactor)
{
    for (GUI_NeuralEffect* line : Lines)
    {
        // Unlit lines are updated too, which lets them fade after the mouse leaves.
        line->Update(BHighlighted, frameFactor);
        line->Draw();
    }
}
