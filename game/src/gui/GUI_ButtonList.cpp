// A screen element that owns a list of buttons and hands them per-frame input, clicks and drawing.
#include "GUI_ButtonList.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GUI_ButtonBase.h"
#include "LibTextEngine.h"

#include <algorithm>

// Holds buttons by pointer and walks them for hover, clicks and drawing, while any callback may
// delete buttons or the list itself. Each walk notes the liveness epoch, takes a snapshot of
// Buttons and checks every entry before touching it. Button and list point at each other through
// PList and Buttons, so adding, removing and clearing keep both sides in step.
GUIButtonList::~GUIButtonList()
{
    Token.Kill();
    ClearButtons();
}

void GUIButtonList::AddButton(GUI_ButtonBase* button)
{
    GAssert(button != nullptr, __FILE__, __LINE__, "but");
    if (!button) return;
    Buttons.push_back(button);
    button->PList = this;
}

void GUIButtonList::RemoveButton(GUI_ButtonBase* button)
{
    GAssert(button != nullptr, __FILE__, __LINE__, "but");
    if (!button) return;
    Buttons.erase(std::remove(Buttons.begin(), Buttons.end(), button), Buttons.end());
    // PList names the list that added the button last; if that is another one, the link must stay.
    if (button->PList == this) button->PList = nullptr;
}

void GUIButtonList::ClearButtons()
{
    std::vector<GUI_ButtonBase*> doomed;
    // Buttons is already empty while the destructors run, so nothing they reach can find a
    // half-deleted button in it.
    doomed.swap(Buttons);
    // A button added twice must be deleted once: sorting A, B, A brings the equal pointers
    // together and unique leaves A, B. Deletion therefore follows addresses, not the order added.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (GUI_ButtonBase* b : doomed)
    {
        b->PList = nullptr;
        delete b;
    }
}

void GUIButtonList::ClearStates()
{
    for (GUI_ButtonBase* b : Buttons)
        b->State = 0;
}

bool GUIButtonList::CheckClick()
{
    const float x = GetInput()->MouseX, y = GetInput()->MouseY;
    const uint64_t epoch = GUI_LiveToken::Epoch();
    for (const auto& ref : GUI_Snapshot(Buttons))
    {
        if (!GUI_StillLive(ref, epoch)) continue;
        GUI_ButtonBase* b = ref.P;
        // A hidden or disabled button is passed over, so a later one at the same place can still
        // take the click.
        if (b->BVisible && b->BEnabled && b->CheckClick(x, y)) return true;
    }
    return false;
}

void GUIButtonList::ProcessInput()
{
    const uint64_t epoch = GUI_LiveToken::Epoch();
    for (const auto& ref : GUI_Snapshot(Buttons))
        if (GUI_StillLive(ref, epoch)) ref.P->Process();
}

void GUIButtonList::DrawButtons()
{
    // The serial is copied because Token cannot be read once the list is gone.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    for (const auto& ref : GUI_Snapshot(Buttons))
    {
        if (!GUI_StillLive(ref, epoch)) continue;
        if (ref.P->BVisible) ref.P->DrawMarked();
        // A hold button's callback runs in its Draw and may delete this list's window.
        if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    }
    GetTextEngine()->ProcessTextQueue(-1);
}
