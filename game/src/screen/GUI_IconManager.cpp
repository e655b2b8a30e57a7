// Every map icon of the game screen.
#include "GUI_IconManager.h"

#include "APP_Input.h"
#include "GUI_IconBase.h"

void GUI_IconManager::AddIcon(GUI_IconBase* icon)
{
    All.push_back(icon);
}

void GUI_IconManager::RemoveIcon(GUI_IconBase* icon)
{
    All.remove(icon);
}

void GUI_IconManager::Draw()
{
    for (GUI_IconBase* icon : All)
        icon->Draw();
    Bases.Draw(true);
    Pictures.Draw(true);
    Rings.Draw(true);
}

bool GUI_IconManager::CheckClick()
{
    APP_Input* input = GetInput();
    for (GUI_IconBase* icon : All)
        if (icon->CheckClick(input->MouseX, input->MouseY)) return true; // the click may delete it
    return false;
}

GUI_IconManager* GUI_GetIconManager()
{
    static GUI_IconManager instance;
    return &instance;
}
