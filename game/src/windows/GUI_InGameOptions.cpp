// The in-game options window: a stand-in until the window itself lands.
#include "GUI_InGameOptions.h"

int GUI_InGameOptions::Opened = 0;
const void* GUI_InGameOptions::PSubject = nullptr;

void GUI_InGameOptions::Create()
{
    ++Opened;
    PSubject = nullptr;
}
