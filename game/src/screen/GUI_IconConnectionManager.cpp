// The effect lines between the icons of the game screen.
#include "GUI_IconConnectionManager.h"

void GUI_IconConnectionManager::Open() {}

void GUI_IconConnectionManager::RefreshTargets()
{
    Open();
}

void GUI_IconConnectionManager::Close() {}

GUI_IconConnectionManager* GUI_GetIconConnectionManager()
{
    static GUI_IconConnectionManager instance;
    return &instance;
}
