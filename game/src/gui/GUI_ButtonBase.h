// The base of every clickable control: hover, tooltip and the click road to its callback.
#pragma once

/*
 * A button belongs to a GUIButtonList (usually a window), which gives it per-frame input,
 * clicks and drawing. A click runs one fixed road: the feature manager may refuse the
 * button's name, the tutorial is told, the click sound plays and the callback runs, last:
 * the callback may delete the button and its window, so nothing of the button is touched
 * after it. Screens derive their own buttons from this class. Main thread only.
 */

#include "GUI_BaseElement.h"
#include "GUI_Liveness.h"
#include "GUI_Sounds.h"

class GUIButtonList;
class GUI_Tooltip;
class GUI_WindowBase;

class GUI_ButtonBase : public GUI_BaseElement
{
public:
    using Callback = void (*)(unsigned long);

    GUI_ButtonBase(Callback callback, unsigned long arg);
    virtual ~GUI_ButtonBase();

    // Runs Click and answers true when the point is inside, whatever the road decides.
    bool CheckClick(float x, float y) override;
    // Hands the tooltip to the frame's list; drops the highlight once the mouse has left.
    void Draw() override;
    using GUI_BaseElement::SetPosition;
    void SetPosition(float left, float top, float right, float bottom) override;
    virtual void Click();
    // Per-frame hover: highlight and hand cursor when enabled, tooltip ping either way.
    virtual void Process();

    bool MouseInside();
    // A tooltip of the translated key (SetRawTooltip: the text as given), anchored under
    // the button with the tooltip's width at this moment.
    void SetTooltip(const char* key, int delay);
    void SetRawTooltip(const char* text, int delay);
    void Highlight() {}

    int State = 0;                    // 0 normal, 1 highlighted
    Callback PCallback;               // may be null
    unsigned long CallbackArg;        // passed to PCallback
    GUI_WindowBase* POwner = nullptr; // set by GUI_WindowBase::AddButton
    GUI_Tooltip* PTooltip = nullptr;  // owned
    bool BEnabled = true;             // a disabled button is dimmed and takes no click
    bool BVisible = true;             // a hidden button is neither drawn nor clicked
    bool BSilent = false;             // no click sound
    bool BRespondsAlways = false;     // heeds no allowed-button list (the tutorial window's own)
    SOUNDID ClickSound = SOUND_CLICK; // screens give their main buttons the heavy click
    GUIButtonList* PList = nullptr;   // the list that holds it, not owned
    GUI_LiveToken Token;              // ends when the button starts being destroyed

protected:
    void AnchorTooltip();
};
