// The map icon of one Situation object.
#include "GUI_SituationIcon.h"

#include "GDebugEngine.h"
#include "GUI_Sounds.h"
#include "GUI_SituationDetails.h"
#include "SIM_Situation.h"

// Ties a map icon to one situation, shaded green when it is good and red otherwise. The shade is
// chosen once, at construction, so a changed flag shows only on a rebuilt icon. A click opens the
// situation's details.
GUI_SituationIcon::GUI_SituationIcon(SIM_Situation* object) : PObject(object)
{
    GAssert(object != nullptr, __FILE__, __LINE__, "psituation");
    if (!object) return;
    SetNeuron(object);
    PictureSprite.SetTexture(object->IconTexture);
    SetName("SITICON");
    BaseTop = object->BGood ? LibColor{18, 218, 63, 255} : LibColor{234, 39, 39, 255};
    BaseBottom = object->BGood ? LibColor{82, 157, 32, 255} : LibColor{157, 32, 32, 255};
}

void GUI_SituationIcon::Click()
{
    GUI_ButtonBase::Click(); // tells the tutorial
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_SituationDetails::Create(PObject);
}
