// The cabinet screen: a stand-in until the window itself lands.
#include "GUI_Cabinet.h"

int GUI_Cabinet::Opened = 0;
const void* GUI_Cabinet::PSubject = nullptr;

void GUI_Cabinet::Create()
{
    ++Opened;
    PSubject = nullptr;
}

void GUI_Cabinet::StaticCreate(unsigned long arg)
{
    (void)arg;
    Create();
}
