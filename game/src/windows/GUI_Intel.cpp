// The intel window: a stand-in until the window itself lands.
#include "GUI_Intel.h"

int GUI_Intel::Opened = 0;
const void* GUI_Intel::PSubject = nullptr;

void GUI_Intel::Create()
{
    ++Opened;
    PSubject = nullptr;
}
