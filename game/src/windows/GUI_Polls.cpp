// The polls window: a stand-in until the window itself lands.
#include "GUI_Polls.h"

int GUI_Polls::Opened = 0;
const void* GUI_Polls::PSubject = nullptr;

void GUI_Polls::Create()
{
    ++Opened;
    PSubject = nullptr;
}
