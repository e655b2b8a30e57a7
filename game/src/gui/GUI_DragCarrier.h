// The windows being dragged, carried with the mouse, and this frame's cursor style.
#pragma once

/*
 * A dragged window leaves its parent and becomes a child of the carrier, which draws it
 * above everything and drops it when the left button is released. The carrier is never
 * registered with the window manager; the game mode draws it last. It also keeps the cursor
 * style the windows and buttons chose this frame (0 arrow, 1 wait, 2 hand): the frame starts
 * with the arrow and the main loop shows the last style set. Main thread only.
 */

#include "GUI_WindowBase.h"

class GUI_DragCarrier : public GUI_WindowBase
{
public:
    static constexpr int kArrowCursor = 0;
    static constexpr int kWaitCursor = 1;
    static constexpr int kHandCursor = 2;

    bool IsDragging() const { return !Children.empty(); }
    // Draws the dragged windows; once the left button is up, drops each and lets it go.
    void Draw() override;

    static void SetCursorStyle(int style) { CursorStyle = style; }
    static int CursorStyle; // chosen for this frame
};

GUI_DragCarrier* GUI_GetDragCarrier();
