// The scroll bar of every list: a track with a proportional slider and two arrows, holding a position from 0
// to a maximum its owner sets.
#pragma once

/*
 * The owner sets the maximum and the range and page (Setup) from its rows, reads ScrollPos
 * when it draws them and watches BChanged to rebuild, clearing the flag itself. The slider is
 * dragged inside Draw (ProcessScroll), so a bar that is not drawn does not drag. Grabbing the
 * slider is not a taken click: the parent window takes it. A bar lives as a child of its list
 * and goes with it. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_ScrollButton;

class GUI_ScrollingWindow : public GUI_WindowBase
{
public:
    enum STYLE
    {
        HORIZONTAL = 0,
        VERTICAL = 1, // any other value is horizontal
    };

    explicit GUI_ScrollingWindow(STYLE style);

    void Setup(float range, float page);
    // Negative becomes 0; the position stays where it is until the next scroll.
    void SetMaxScrollPos(int max);
    void SetScrollPos(int pos);
    // One step towards the start / the end, with the scroll sound; at the end nothing,
    // silently.
    void ScrollUp();
    void ScrollDown();
    void PlayScrollSound();

    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    // Only while the mouse is over the bar.
    void MouseWheelUp() override;
    void MouseWheelDown() override;
    void Draw() override;
    void ProcessScroll();

    bool IsVertical() const { return Style == VERTICAL; }
    // Width of a vertical bar, height of a horizontal one.
    float Thickness() const;

    bool BChanged = false;                      // the position moved; the owner clears it after reacting
    int ScrollPos = 0;                          // 0 to MaxScrollPos
    int MaxScrollPos = 0;                       // never negative
    float ScrollRange = 0;                      // entries the slider stands for
    float ScrollPage = 0;                       // entries shown at once
    GUI_ScrollButton* PIncreaseArrow = nullptr; // towards the end; owned by the button list
    GUI_ScrollButton* PDecreaseArrow = nullptr; // towards the start
    RECT UpArea{0, 0, 0, 0};                    // the track before the slider, refreshed each draw
    RECT DownArea{0, 0, 0, 0};                  // the track after it
    RECT SliderRect{0, 0, 0, 0};                // the slider
    bool BDraggingSlider = false;
    float SliderGrabY = 0; // mouse minus the slider's top edge when grabbed
    float SliderGrabX = 0; // mouse minus the slider's centre line when grabbed
    STYLE Style;
    CTexturedSprite TrackStart, TrackMiddle, TrackEnd;
    CTexturedSprite SliderStart, SliderEnd, SliderMiddle;

private:
    // Places a piece `length` long, centred at `along` on the bar's axis.
    void PlacePiece(CTexturedSprite& sprite, float length, float along);
};
