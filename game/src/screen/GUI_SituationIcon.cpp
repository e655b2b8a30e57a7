// The map icon of one Situation object.
#include "GUI_SituationIcon.h"

#include "GDebugEngine.h"
#include "SIM_Situation.h"

GUI_SituationIcon::GUI_SituationIcon(SIM_Situation* object) : PObject(object)
{
    GAssert(object != nullptr, __FILE__, __LINE__, "psituation");
    SetNeuron(object);
    SetName("SITICON");
}
