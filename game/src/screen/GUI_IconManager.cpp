// Every map icon of the game screen.
#include "GUI_IconManager.h"

GUI_IconManager* GUI_GetIconManager()
{
    static GUI_IconManager instance;
    return &instance;
}
