// The highlight that the tutorial puts on one named screen element.
#pragma once

/*
 * Holds the name of the element to highlight; drawing the highlight lands with the tutorial
 * windows. Set by the script commands "Highlight" and "ClearHighlights" and by the end of
 * the tutorial, on the main thread.
 */

#include <string>

class GUI_TutorialHighlighter
{
public:
    void Clear();
    void Highlight(std::string name);

    std::string HighlightedName; // empty: nothing highlighted
    // Set while the highlighted elements are drawn again over the darkened screen: they draw
    // their own backdrop then.
    bool BDrawing = false;
};

GUI_TutorialHighlighter* GUI_GetTutorialHighlighter();
