// The finance window: a stand-in until the window itself lands.
#include "GUI_Finance.h"

int GUI_Finance::Opened = 0;
const void* GUI_Finance::PSubject = nullptr;
int GUI_Finance::Tab = 0;
int GUI_Finance::TabRequests = 0;

void GUI_Finance::Create()
{
    ++Opened;
    PSubject = nullptr;
}

void GUI_Finance::SetTab(int tab)
{
    Tab = tab;
    ++TabRequests;
}
