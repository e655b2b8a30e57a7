// The mouse cursor: the system cursor style chosen during each frame, and the windows being dragged.
#include "GUI_Cursor.h"

#include "APP_Input.h"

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

void GUI_Cursor::Draw()
{
    if (!IsDragging()) return;
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    DrawChildren();
    if (GetInput()->BLeftDown) return;
    for (const auto& ref : GUI_Snapshot(Children))
    {
        if (!GUI_StillLive(ref, epoch)) continue;
        GUI_WindowBase* w = ref.P;
        w->BDragging = false;
        RemoveChild(w);
        w->Drop();
        if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    }
}

GUI_Cursor* GUI_GetCursor()
{
    static GUI_Cursor* cursor = new GUI_Cursor;
    return cursor;
}
