// The base of every clickable control: hover, tooltip and the click road to its callback.
#include "GUI_ButtonBase.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_ButtonList.h"
#include "GUI_Cursor.h"
#include "GUI_FeatureManager.h"
#include "GUI_Tooltip.h"
#include "GUI_Tutorial.h"

#include <algorithm>

// Turns a mouse hit into a callback and keeps the hover state that derived controls draw from.
// Process sets State from the mouse, and Draw clears it once the mouse is outside. CheckClick
// tests the point and passes on to the virtual Click, which a derived control may replace.
GUI_ButtonBase::GUI_ButtonBase(Callback callback, unsigned long arg) : PCallback(callback), CallbackArg(arg)
{
}

GUI_ButtonBase::~GUI_ButtonBase()
{
    Token.Kill();
    // ClearButtons nulls PList before it deletes, so this runs for a button deleted any other way;
    // without it the list would keep a dangling pointer.
    if (PList)
        PList->Buttons.erase(std::remove(PList->Buttons.begin(), PList->Buttons.end(), this),
                             PList->Buttons.end());
    delete PTooltip;
}

bool GUI_ButtonBase::CheckClick(float x, float y)
{
    if (!PtInside(x, y)) return false;
    Click();
    return true;
}

void GUI_ButtonBase::Click()
{
    if ((!BRespondsAlways && !GUI_GetFeatureManager()->IsButtonAllowed(Name)) || !BEnabled) return;
    GUI_GetTutorial()->Notify(Name);
    // A button without callback has told the tutorial by now, but it stays silent.
    if (!PCallback) return;
    if (!BSilent) GUI_GetSounds()->PlayGUISound(ClickSound, 1.0f);
    const Callback callback = PCallback;
    const unsigned long arg = CallbackArg;
    callback(arg); // last: it may delete this button
}

void GUI_ButtonBase::Process()
{
    // A claimed mouse counts as outside, so the highlight goes even with the pointer over the
    // button.
    if (GetInput()->BMouseClaimed || !MouseInside())
    {
        State = 0;
        return;
    }
    if (BEnabled)
    {
        State = 1;
        GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
    }
    if (PTooltip) PTooltip->Ping(false);
}

void GUI_ButtonBase::Draw()
{
    if (PTooltip) PTooltip->Draw();
    if (State == 1 && !MouseInside()) State = 0;
}

void GUI_ButtonBase::SetPosition(float left, float top, float right, float bottom)
{
    GUI_BaseElement::SetPosition(left, top, right, bottom);
    AnchorTooltip();
}

void GUI_ButtonBase::AnchorTooltip()
{
    if (!PTooltip) return;
    // A button from 100 to 200 with a tooltip 80 wide gives 150 - 40 = 110 as the left edge.
    PTooltip->SetPosition((Rect.left + Rect.right) / 2.0f - PTooltip->Width / 2.0f,
                          static_cast<float>(Rect.bottom));
}

bool GUI_ButtonBase::MouseInside()
{
    return PtInside(GetInput()->MouseX, GetInput()->MouseY);
}

void GUI_ButtonBase::SetTooltip(const char* key, int delay)
{
    SetRawTooltip(GTranslation::GetString(key), delay);
}

void GUI_ButtonBase::SetRawTooltip(const char* text, int delay)
{
    delete PTooltip;
    PTooltip = new GUI_Tooltip(text, delay);
    PTooltip->PositionMode = 0;
    AnchorTooltip();
}
