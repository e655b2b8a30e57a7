// The toolkit's table of calls to the game's windows.
#include "GUI_WindowHooks.h"

GUI_WindowHooks* GUI_GetWindowHooks()
{
    static GUI_WindowHooks hooks;
    return &hooks;
}
