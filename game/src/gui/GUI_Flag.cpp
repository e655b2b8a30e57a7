// The picture of the country's flag behind full-screen panels.
#include "GUI_Flag.h"

void GUI_Flag::SetFlag(std::string) {}

GUI_Flag* GUI_GetFlag()
{
    static GUI_Flag instance;
    return &instance;
}
