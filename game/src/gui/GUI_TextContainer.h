// A box of body text: drawn whole when it fits, otherwise cut into lines with a scroll bar at the right and
// the wheel scrolling line by line.
#pragma once

/*
 * The text is drawn from a prepared vertex cache, rebuilt only when the text (Initialise,
 * Populate) or the scroll position changes, so a long text costs one cached draw a frame.
 * Three widths matter: the fit test wraps at the area's width - 10 and adds 12 to the
 * height; cut lines run to width - 20 (room for the 10-pixel bar); text starts at
 * (left + 5, top + 6). The scroll bar is a child and goes with the container. Main thread
 * only.
 */

#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ScrollingWindow;
class GVertexCache;

class GUI_TextContainer : public GUI_WindowBase
{
public:
    static constexpr float kBarWidth = 10;

    GUI_TextContainer();
    ~GUI_TextContainer() override;
    GUI_TextContainer(const GUI_TextContainer&) = delete;
    GUI_TextContainer& operator=(const GUI_TextContainer&) = delete;

    // Moves the container onto the area and lays the text out.
    void Initialise(const std::string& text, RECT area);
    // Decides whether the text fits and cuts it into lines when it does not; the next Draw
    // rebuilds the cache.
    void Populate();
    // Queues the visible text and turns it into the cache.
    virtual void Rebuild();
    void Draw() override;
    // Over the container: the children first (the bar scrolls when the mouse is on it), then
    // one more line when the text does not fit.
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    std::vector<std::string> TextLines;        // the cut lines when the text does not fit
    GUI_ScrollingWindow* PScrollBar = nullptr; // vertical, a child
    RECT TextArea{0, 0, 0, 0};
    bool BFits = false;
    std::string Text;
    unsigned long TextColour;
    GVertexCache* PVertexCache = nullptr; // owned

private:
    bool BNeedsRebuild = true;
};
