// The map icon of one Situation object.
#pragma once

#include "GUI_IconBase.h"

class SIM_Situation;

class GUI_SituationIcon : public GUI_IconBase
{
public:
    explicit GUI_SituationIcon(SIM_Situation* object);
    // Opens the object's details window.
    void Click() override;

    SIM_Situation* PObject; // not owned
};
