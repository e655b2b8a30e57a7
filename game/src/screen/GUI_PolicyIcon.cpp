// The map icon of one Policy object.
#include "GUI_PolicyIcon.h"

#include "GDebugEngine.h"
#include "SIM_Policy.h"

GUI_PolicyIcon::GUI_PolicyIcon(SIM_Policy* object) : PObject(object)
{
    GAssert(object != nullptr, __FILE__, __LINE__, "ppolicy");
    SetNeuron(object);
    SetName("POLICYICON");
}
