// The map icon of one SimValue object.
#pragma once

#include "GUI_IconBase.h"

class SIM_SimValue;

class GUI_SimValueIcon : public GUI_IconBase
{
public:
    explicit GUI_SimValueIcon(SIM_SimValue* object);
    // Opens the object's details window.
    void Click() override;

    SIM_SimValue* PObject; // not owned
};
