// An arrow of a scroll bar: its click moves the bar that holds it by one step.
#include "GUI_ScrollButton.h"

#include "GDebugEngine.h"
#include "GUI_ScrollingWindow.h"

GUI_ScrollButton::GUI_ScrollButton(const char* texture, const char* highlightTexture, bool up)
    : GUI_IconButton(texture, nullptr, 0), BDown(!up)
{
    SetHighlightTexture(highlightTexture);
}

void GUI_ScrollButton::Click()
{
    auto* bar = dynamic_cast<GUI_ScrollingWindow*>(POwner);
    GAssert(bar != nullptr, __FILE__, __LINE__, "POwner");
    if (!bar) return;
    if (BDown)
        bar->ScrollDown();
    else
        bar->ScrollUp();
}
