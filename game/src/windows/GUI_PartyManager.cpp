// The parties screen: a stand-in until the window itself lands.
#include "GUI_PartyManager.h"

int GUI_PartyManager::Opened = 0;
const void* GUI_PartyManager::PSubject = nullptr;

void GUI_PartyManager::Create()
{
    ++Opened;
    PSubject = nullptr;
}
