// The mouse cursor: the system cursor style chosen during each frame, and the windows being dragged.
#pragma once

/*
 * Style: each frame starts with the arrow (APP_Game::GameProc); widgets under the mouse raise
 * it to the hand, the loading screen to the wait cursor while a job runs; after the frame the
 * main loop calls UpdateCursor, so the last style set during the frame is shown.
 *
 * Dragging: a dragged window leaves its parent and becomes a child of the cursor, which draws
 * it above everything and drops it when the left button is released. The cursor is never
 * registered with the window manager; the game mode draws it last.
 *
 * One instance through GUI_GetCursor(), never destroyed like the window manager: a dragged
 * window deleted at exit still finds it. The system cursors are made on the first
 * UpdateCursor (SDL's video must be running) and are never freed. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <SDL.h>

class GUI_Cursor : public GUI_WindowBase
{
public:
    enum CURSORSTYLE
    {
        CURSOR_ARROW = 0,
        CURSOR_WAIT = 1,
        CURSOR_HAND = 2,
    };

    void SetCursorStyle(CURSORSTYLE style) { CursorStyle = style; }
    // Shows the system cursor of the stored style.
    void UpdateCursor();

    bool IsDragging() const { return !Children.empty(); }
    // Draws the dragged windows; once the left button is up, drops each and lets it go.
    void Draw() override;

    CURSORSTYLE CursorStyle = CURSOR_ARROW;
    SDL_Cursor* PCursors[3] = {}; // arrow, wait, hand; made once, not owned by anyone
    int Shown = -1;               // the style last handed to SDL; -1 before the first
};

GUI_Cursor* GUI_GetCursor();
