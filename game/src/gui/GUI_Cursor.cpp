// The mouse cursor: the system cursor style chosen during each frame.
#include "GUI_Cursor.h"

void GUI_Cursor::UpdateCursor()
{
    if (!PCursors[CURSOR_ARROW])
    {
        PCursors[CURSOR_ARROW] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        PCursors[CURSOR_WAIT] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
        PCursors[CURSOR_HAND] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    }
    const int style = CursorStyle >= CURSOR_ARROW && CursorStyle <= CURSOR_HAND ? CursorStyle : CURSOR_ARROW;
    // Setting the cursor talks to the window system; do it only when the style changes.
    if (style == Shown || !PCursors[style]) return;
    SDL_SetCursor(PCursors[style]);
    Shown = style;
}

GUI_Cursor* GUI_GetCursor()
{
    static GUI_Cursor cursor;
    return &cursor;
}
