// The map icon of one Policy object.
#pragma once

#include "GUI_IconBase.h"

class SIM_Policy;

class GUI_PolicyIcon : public GUI_IconBase
{
public:
    explicit GUI_PolicyIcon(SIM_Policy* object);
    // Opens the object's details window.
    void Click() override;

    SIM_Policy* PObject; // not owned
};
