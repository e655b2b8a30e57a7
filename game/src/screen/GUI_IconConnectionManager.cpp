// The effect lines between the icons of the game screen.
#include "GUI_IconConnectionManager.h"

#include "GDebugEngine.h"
#include "GUI_IconConnector.h"
#include "GUI_NeuralEffect.h"

// Passes each request for the effect lines on to the connectors in its list. Open, RefreshTargets
// and NextTurn are the same full rebuild, in which each connector drops its lines and makes them
// anew from its neuron. Draw encloses the connectors' drawing in one batch.
void GUI_IconConnectionManager::AddConnector(GUI_IconConnector* connector)
{
    AllConnectors.push_back(connector);
}

void GUI_IconConnectionManager::RemoveConnector(GUI_IconConnector* connector)
{
    AllConnectors.remove(connector);
}

void GUI_IconConnectionManager::Open()
{
    for (GUI_IconConnector* connector : AllConnectors)
        connector->CreateTargets();
}

void GUI_IconConnectionManager::RefreshTargets()
{
    Open();
}

void GUI_IconConnectionManager::NextTurn()
{
    Open();
}

void GUI_IconConnectionManager::Close()
{
    GAssert(AllConnectors.empty(), __FILE__, __LINE__, "AllConnectors.empty()");
}

void GUI_IconConnectionManager::ForgetIcon(GUI_IconBase* icon)
{
    for (GUI_IconConnector* connector : AllConnectors)
        connector->Lines.remove_if(
            [icon](GUI_NeuralEffect* line)
            {
                // A line is kept if neither end is the icon. Otherwise it is freed here, and
                // returning true makes remove_if unlink the pointer without reading the line
                // again.
                if (line->PSourceIcon != icon && line->PTargetIcon != icon) return false;
                delete line;
                return true;
            });
}

void GUI_IconConnectionManager::Draw(float frameFactor)
{
    GUI_NeuralEffect::BeginBatch();
    for (GUI_IconConnector* connector : AllConnectors)
        connector->Draw(frameFactor);
    GUI_NeuralEffect::EndBatch();
}

GUI_IconConnectionManager* GUI_GetIconConnectionManager()
{
    static GUI_IconConnectionManager instance;
    return &instance;
}
