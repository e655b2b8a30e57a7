// The event window: a stand-in until the window itself lands.
#include "GUI_Event.h"

int GUI_Event::Opened = 0;
const void* GUI_Event::PSubject = nullptr;

void GUI_Event::Create(SIM_Event* event)
{
    ++Opened;
    PSubject = event;
}
