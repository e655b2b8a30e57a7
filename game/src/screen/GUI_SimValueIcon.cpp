// The map icon of one SimValue object.
#include "GUI_SimValueIcon.h"

#include "GDebugEngine.h"
#include "SIM_SimValue.h"

GUI_SimValueIcon::GUI_SimValueIcon(SIM_SimValue* object) : PObject(object)
{
    GAssert(object != nullptr, __FILE__, __LINE__, "psim");
    SetNeuron(object);
    SetName("SIMICON");
}
