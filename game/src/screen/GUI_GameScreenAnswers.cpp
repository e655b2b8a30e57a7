// The game screen behind the windows' hooks: the top strip, the turn report, the map's details
// and sectors, the icons' fade.
#include "GUI_GameScreenAnswers.h"

#include "GDebugEngine.h"
#include "GUI_FinanceSummary.h"
#include "GUI_Game.h"
#include "GUI_IconConnectionManager.h"
#include "GUI_IconManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_TopStrip.h"
#include "SIM_Policy.h"

void GUI_GameScreenAnswers::RefreshTopStrip()
{
    if (GUI_TopStrip::PTheWindow) GUI_TopStrip::Refresh();
}

bool GUI_GameScreenAnswers::IsTopStripReduced() const
{
    // The strip's scale factor; without a strip its height tells the same (46 at 0.75).
    const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    return strip ? strip->ScaleFactor < 1.0f
                 : GUI_TopStrip::TOPSTRIPHEIGHT < GUI_FinanceSummary::kFullStripHeight;
}

void GUI_GameScreenAnswers::ShowTurnReport()
{
    GUI_NextTurn::Create();
}

void GUI_GameScreenAnswers::RefreshTurnReport()
{
    GUI_NextTurn::Refresh();
}

void GUI_GameScreenAnswers::ShowDetails(SIM_Neuron* neuron, float value)
{
    GUI_Game::ShowDetails(neuron, value);
}

void GUI_GameScreenAnswers::PolicyIntroduced(SIM_Policy* policy)
{
    // The map's steps need the map; without it the change stands all the same.
    GUI_PolicyGroupManager* map = GUI_PolicyGroupManager::PTheWindow;
    GAssert(map != nullptr, __FILE__, __LINE__, "GUI_PolicyGroupManager::PTheWindow");
    if (!map) return;
    GUI_PolicyGroup* sector = map->GetGroup(policy->PGroup);
    GAssert(sector != nullptr, __FILE__, __LINE__, "pgui");
    if (sector)
    {
        sector->Refresh();
        sector->Jiggle();
    }
    GUI_GetIconConnectionManager()->Open();
}

float GUI_GameScreenAnswers::IconFade() const
{
    return GUI_GetIconManager()->FadeAlpha;
}

void GUI_InstallGameScreenAnswers()
{
    static GUI_GameScreenAnswers answers;
    GUI_SetGameScreenHooks(&answers);
}
