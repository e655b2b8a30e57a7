// The map icon of one SimValue object.
#include "GUI_SimValueIcon.h"

#include "GDebugEngine.h"
#include "GUI_Sounds.h"
#include "GUI_SimValueDetails.h"
#include "SIM_SimValue.h"

// Ties a map icon to one simulation value, taking its neuron and picture, with blue shading; a
// null value leaves the icon unset. A click informs the base button first, then opens the value's
// details.
GUI_SimValueIcon::GUI_SimValueIcon(SIM_SimValue* object) : PObject(object)
{
    GAssert(object != nullptr, __FILE__, __LINE__, "psim");
    if (!object) return;
    SetNeuron(object);
    PictureSprite.SetTexture(object->IconTexture);
    SetName("SIMICON");
    BaseTop = {94, 193, 255, 255};
    BaseBottom = {30, 142, 223, 255};
}

void GUI_SimValueIcon::Click()
{
    GUI_ButtonBase::Click(); // tells the tutorial
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_SimValueDetails::Create(PObject);
}
