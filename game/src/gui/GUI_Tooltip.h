// The fading, multi-line help box shown when the mouse rests on a button or widget.
#pragma once

/*
 * Widgets own their tooltips and ping them every frame while hovered. Drawing is deferred:
 * a tooltip's Draw only enrols it in DrawList, and the game mode draws that list once per
 * frame above every window (DrawAll), so no window covers a tooltip. Fading counts frames,
 * not time: each ping adds 0.25 (at most 1.5), each draw takes 0.125 away, and the box shows
 * at min(1, Fade). Paragraphs wrap at 240 pixels. Main thread only.
 */

#include "GUI_BaseElement.h"
#include "LibColor.h"

#include <string>
#include <vector>

class GUI_Tooltip : public GUI_BaseElement
{
public:
    static constexpr float kWrapWidth = 240; // pixels a paragraph may run before it wraps

    GUI_Tooltip(const char* text, int delay);
    virtual ~GUI_Tooltip();

    void SetText(const char* text);
    void AddText(const std::string& text);
    // Sets the anchor only; the box moves there at its next calculation.
    using GUI_BaseElement::SetPosition;
    void SetPosition(float x, float y);
    void ReCalcPosition(float x, float y);
    // Called every frame while the mouse is over the owner; unless forced, nothing happens
    // until the mouse has stayed still for more than Delay frames.
    void Ping(bool force);
    // Enrols the tooltip in this frame's list when it has any fade left.
    void Draw() override;

    // In the font the caller selected.
    float CalcWidth();
    void Calculate();
    void AutoPosition();
    bool ReallyDraw();

    // Draws the frame's list and empties it; without flushEach only the first tooltip that
    // draws is shown, so at most one shows at a time.
    static void DrawAll(bool flushEach);

    // A box the last DrawAll showed: where, and its first paragraph (read by the screen report).
    struct ShownBox
    {
        RECT Box;
        std::string Text;
    };

    std::vector<std::string> Lines; // paragraphs
    float Alpha = 0;                // opacity of the last draw
    int Delay;                      // still frames needed before a normal ping counts
    float Fade = 0;                 // 0 to 1.5
    int PositionMode = 0;           // 1: beside the mouse; otherwise at the anchor
    float AnchorX = 0, AnchorY = 0; // wanted top-left corner
    bool BCalculated = false;       // size and place follow Lines

    static std::vector<GUI_Tooltip*> DrawList;
    static std::vector<ShownBox> Shown; // copies: a tooltip may be deleted before they are read
    static LibColor Fill;
    static LibColor Outline;
    static LibColor Text;
};
