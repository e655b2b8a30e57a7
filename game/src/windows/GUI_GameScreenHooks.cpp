// The installed table of what the windows ask of the game screen, silent until one is set.
#include "GUI_GameScreenHooks.h"

namespace
{
GUI_GameScreenHooks* PInstalled = nullptr;
} // namespace

GUI_GameScreenHooks* GUI_GetGameScreenHooks()
{
    static GUI_GameScreenHooks silent;
    return PInstalled ? PInstalled : &silent;
}

void GUI_SetGameScreenHooks(GUI_GameScreenHooks* hooks)
{
    PInstalled = hooks;
}
