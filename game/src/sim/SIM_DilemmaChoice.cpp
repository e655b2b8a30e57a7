// The player's answer to a dilemma: the chosen option carried out and recorded, without the window.
#include "SIM_DilemmaChoice.h"

#include "GDebugEngine.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"

void SIM_DilemmaChoice::Choose(SIM_DilemmaOption* option)
{
    G_ASSERT(option != nullptr, "poption");
    if (!option) return;
    option->Implement();
    SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::DILEMMA_OPTION, option->DilemmaName, option);
}
