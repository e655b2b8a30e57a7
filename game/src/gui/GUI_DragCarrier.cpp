// The windows being dragged, carried with the mouse, and this frame's cursor style.
#include "GUI_DragCarrier.h"

#include "APP_Input.h"

int GUI_DragCarrier::CursorStyle = GUI_DragCarrier::kArrowCursor;

void GUI_DragCarrier::Draw()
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

GUI_DragCarrier* GUI_GetDragCarrier()
{
    // Never destroyed, like the window manager: a dragged window deleted at exit finds it.
    static GUI_DragCarrier* carrier = new GUI_DragCarrier;
    return carrier;
}
