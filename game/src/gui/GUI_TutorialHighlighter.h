// The tutorial's highlight: the screen darkened, the named elements it points at drawn again on top.
#pragma once

/*
 * Holds the text to highlight; every named element whose name contains it is drawn again
 * over the darkening, provided it was drawn earlier in the same frame (a strip scrolled out
 * of its list or an icon under a full-screen window stays dark). The open tutorial window
 * is drawn last. Set by the script commands "Highlight" and "ClearHighlights" and by the
 * tutorial's end; drawn by the game screen after its windows, on the main thread.
 */

#include <string>

class GUI_TutorialHighlighter
{
public:
    static constexpr unsigned long kShade = 0xdc802020; // red 32, green 32, blue 128, alpha 220

    virtual ~GUI_TutorialHighlighter() = default;
    virtual void Draw();
    void Clear();
    void Highlight(std::string name);

    std::string HighlightedName; // empty: nothing highlighted
    // Set while the highlighted elements are drawn again over the darkened screen: they draw
    // their own backdrop then, and map icons draw at once instead of joining the frame's batches.
    bool BDrawing = false;
    int Redrawn = 0;              // elements drawn again in the last Draw
    unsigned long ShadeOrder = 0; // the darkening's place in the drawing order (GUI_BaseElement::DrawCount)
};

GUI_TutorialHighlighter* GUI_GetTutorialHighlighter();
