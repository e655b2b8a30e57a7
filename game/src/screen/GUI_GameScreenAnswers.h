// The game screen's answers to what its windows ask of it: the top strip, the turn report and
// the map behind the windows' table of hooks.
#pragma once

/*
 * GUI_GameScreenAnswers fills the windows' table (GUI_GameScreenHooks) with the game screen's
 * parts; GUI_InstallGameScreenAnswers installs the one instance, which the application does
 * at start-up. Main thread only, as the windows that call it.
 */

#include "GUI_GameScreenHooks.h"

class GUI_GameScreenAnswers : public GUI_GameScreenHooks
{
public:
    void RefreshTopStrip() override;
    bool IsTopStripReduced() const override;
    void ShowTurnReport() override;
    void RefreshTurnReport() override;
    void ShowDetails(SIM_Neuron* neuron, float value) override;
    void PolicyIntroduced(SIM_Policy* policy) override;
    float IconFade() const override;
};

// Installs the one GUI_GameScreenAnswers as the windows' hooks.
void GUI_InstallGameScreenAnswers();
