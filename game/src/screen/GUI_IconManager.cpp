// Every map icon of the game screen.
#include "GUI_IconManager.h"

void GUI_IconManager::AddIcon(GUI_IconBase* icon)
{
    All.push_back(icon);
}

void GUI_IconManager::RemoveIcon(GUI_IconBase* icon)
{
    All.remove(icon);
}

GUI_IconManager* GUI_GetIconManager()
{
    static GUI_IconManager instance;
    return &instance;
}
