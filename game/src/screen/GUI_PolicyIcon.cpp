// The map icon of one Policy object.
#include "GUI_PolicyIcon.h"

#include "GDebugEngine.h"
#include "GUI_Sounds.h"
#include "GUI_PolicyDetails.h"
#include "SIM_Policy.h"

// Ties a map icon to one policy, whose neuron and picture it takes over; a null policy leaves the
// icon unset, and a click opens the details window for the stored policy.
GUI_PolicyIcon::GUI_PolicyIcon(SIM_Policy* object) : PObject(object)
{
    GAssert(object != nullptr, __FILE__, __LINE__, "ppolicy");
    if (!object) return;
    SetNeuron(object);
    PictureSprite.SetTexture(object->IconTexture);
    SetName("POLICYICON");
    BaseTop = {255, 255, 255, 255};
    BaseBottom = {212, 212, 212, 255};
}

void GUI_PolicyIcon::Click()
{
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_PolicyDetails::Create(PObject, false);
}
