// The mouse cursor: the system cursor style chosen during each frame.
#pragma once

/*
 * Each frame starts with the arrow (APP_Game::GameProc); widgets under the mouse raise it to
 * the hand, the loading screen to the wait cursor while a job runs; after the frame the main
 * loop calls UpdateCursor, so the last style set during the frame is shown. The dragged
 * windows the cursor carries come with the window toolkit.
 *
 * One instance through GUI_GetCursor(). The system cursors are made on the first
 * UpdateCursor (SDL's video must be running) and are never freed: the instance is
 * destroyed after SDL_Quit. Main thread only.
 */

#include <SDL.h>

class GUI_Cursor
{
public:
    enum CURSORSTYLE
    {
        CURSOR_ARROW = 0,
        CURSOR_WAIT = 1,
        CURSOR_HAND = 2,
    };

    virtual ~GUI_Cursor() = default;

    void SetCursorStyle(CURSORSTYLE style) { CursorStyle = style; }
    // Shows the system cursor of the stored style.
    void UpdateCursor();

    CURSORSTYLE CursorStyle = CURSOR_ARROW;
    SDL_Cursor* PCursors[3] = {}; // arrow, wait, hand; made once, not owned by anyone
    int Shown = -1;               // the style last handed to SDL; -1 before the first
};

GUI_Cursor* GUI_GetCursor();
