// The scroll bar of every list: a track with a proportional slider and two arrows, holding a position from 0
// to a maximum its owner sets.
#include "GUI_ScrollingWindow.h"

#include "APP_Input.h"
#include "GUI_ScrollButton.h"
#include "GUI_Sounds.h"

#include <algorithm>
#include <cmath>

namespace
{
// PlacePiece gives each sprite its length along the bar as width whatever the style, so this
// rotation is what makes a vertical bar's pieces run downwards.
constexpr float kVerticalTurn = 90; // the art lies along x; a vertical bar turns every piece
constexpr float kScrollVolume = 1.0f;

void SetPieceUV(CTexturedSprite& s, float uLeft, float uRight)
{
    s.SetUV(uLeft, 0, uRight, 1);
}
} // namespace

// The four-part art is cut by u: the first quarter is one cap, the last quarter the other, and the
// second quarter is the middle that Draw stretches. Only the middle changes length, so the caps
// keep their shape.
GUI_ScrollingWindow::GUI_ScrollingWindow(STYLE style) : Style(style)
{
    for (CTexturedSprite* s : {&TrackStart, &TrackMiddle, &TrackEnd})
        s->SetTexture("ui_scrollbar.dds");
    for (CTexturedSprite* s : {&SliderStart, &SliderEnd, &SliderMiddle})
        s->SetTexture("ui_scrollbar_slider.dds");
    SetPieceUV(TrackStart, 0, 0.25f);
    SetPieceUV(TrackMiddle, 0.25f, 0.5f);
    SetPieceUV(TrackEnd, 0.75f, 1);
    SetPieceUV(SliderStart, 0, 0.25f);
    SetPieceUV(SliderMiddle, 0.25f, 0.5f);
    SetPieceUV(SliderEnd, 0.75f, 1);

    PDecreaseArrow = new GUI_ScrollButton("ui_scroll_left.dds", "ui_scroll_left_h.dds", true);
    PIncreaseArrow = new GUI_ScrollButton("ui_scroll_left.dds", "ui_scroll_left_h.dds", false);
    // Both arrows use the same texture, so the one towards the end is mirrored, its highlight
    // included; otherwise the two would point the same way.
    PIncreaseArrow->NormalSprite.MirrorLeftRight();
    PIncreaseArrow->HighlightSprite.MirrorLeftRight();
    if (IsVertical())
    {
        for (CTexturedSprite* s :
             {&TrackStart, &TrackMiddle, &TrackEnd, &SliderStart, &SliderEnd, &SliderMiddle,
              &PDecreaseArrow->NormalSprite, &PDecreaseArrow->HighlightSprite, &PIncreaseArrow->NormalSprite,
              &PIncreaseArrow->HighlightSprite})
            s->Rotation = kVerticalTurn;
    }
    AddButton(PIncreaseArrow);
    AddButton(PDecreaseArrow);
}

float GUI_ScrollingWindow::Thickness() const
{
    return static_cast<float>(IsVertical() ? Rect.right - Rect.left : Rect.bottom - Rect.top);
}

void GUI_ScrollingWindow::Setup(float range, float page)
{
    ScrollRange = range;
    ScrollPage = page;
}

// Keeping the maximum at 0 or more also keeps the bounds of the later std::clamp calls in order,
// which that function requires.
void GUI_ScrollingWindow::SetMaxScrollPos(int max)
{
    MaxScrollPos = std::max(max, 0);
}

void GUI_ScrollingWindow::SetScrollPos(int pos)
{
    if (pos == ScrollPos) return;
    BChanged = true;
    ScrollPos = std::clamp(pos, 0, MaxScrollPos);
}

// Example: with the position at 10 and the maximum lowered to 4, one step gives min(9, 4) = 4. At
// the start it returns before the flag and the sound, so the owner does not rebuild for nothing.
void GUI_ScrollingWindow::ScrollUp()
{
    if (ScrollPos < 1)
    {
        ScrollPos = 0;
        return;
    }
    // After the maximum was lowered the position comes back inside it.
    ScrollPos = std::min(ScrollPos - 1, MaxScrollPos);
    BChanged = true;
    PlayScrollSound();
}

// With the position at 10 and a maximum of 4, this lands on 4 and raises the flag, but without the
// sound since no step was made.
void GUI_ScrollingWindow::ScrollDown()
{
    if (ScrollPos >= MaxScrollPos)
    {
        if (ScrollPos != MaxScrollPos) BChanged = true; // back inside a lowered maximum
        ScrollPos = MaxScrollPos;
        return;
    }
    ++ScrollPos;
    BChanged = true;
    PlayScrollSound();
}

void GUI_ScrollingWindow::PlayScrollSound()
{
    GUI_GetSounds()->PlayGUISound(SOUND_SCROLL, kScrollVolume);
}

// The rectangles tested here are those of the last Draw, so a click is judged against the slider
// the player saw. PtInRect leaves out the right and bottom edges, so a point on the border of two
// areas belongs to one of them only.
bool GUI_ScrollingWindow::CheckClick(float x, float y)
{
    if (!BVisible) return false;
    if (GUIButtonList::CheckClick()) return true; // the arrows first
    // The arrows still take their click when there is nothing to scroll; the track and the slider
    // do not.
    if (MaxScrollPos < 1) return false;
    const POINT p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (PtInRect(&UpArea, p))
    {
        ScrollUp();
        return true;
    }
    if (PtInRect(&DownArea, p))
    {
        ScrollDown();
        return true;
    }
    // Remembering where the slider was grabbed keeps it from jumping under the mouse when the drag
    // begins. ProcessScroll subtracts this offset again.
    if (PtInRect(&SliderRect, p))
    {
        BDraggingSlider = true;
        SliderGrabY = y - SliderRect.top;
        SliderGrabX = x - (SliderRect.left + SliderRect.right) / 2.0f;
    }
    return false;
}

void GUI_ScrollingWindow::MouseWheelUp()
{
    if (MouseInside()) ScrollUp();
}

void GUI_ScrollingWindow::MouseWheelDown()
{
    if (MouseInside()) ScrollDown();
}

// Runs each frame from Draw and polls the button, so a release anywhere, even off the bar, ends
// the drag. Dragging sets the position directly and plays no scroll sound.
void GUI_ScrollingWindow::ProcessScroll()
{
    if (!BDraggingSlider) return;
    APP_Input* input = GetInput();
    if (!input->BLeftDown)
    {
        BDraggingSlider = false;
        return;
    }
    const float t = Thickness();
    const float start = static_cast<float>(IsVertical() ? Rect.top : Rect.left) + t;
    const float end = static_cast<float>(IsVertical() ? Rect.bottom : Rect.right) - t;
    const float length = end - start;
    if (length <= 0) return; // a bar no longer than its arrows has no track to drag along
    const float v = IsVertical() ? input->MouseY - SliderGrabY : input->MouseX - SliderGrabX;
    // Example for a vertical bar from 0 to 240, 20 thick: the track runs from 20 to 220. With the
    // slider's top edge dragged to 120 the fraction is 100 / 200 = 0.5, and a range of 50 gives
    // position 25.
    const float fraction = (std::clamp(v, start, end) - start) / length;
    const int pos = std::clamp(static_cast<int>(std::trunc(fraction * ScrollRange)), 0, MaxScrollPos);
    // The flag is raised only when the whole-number position changes, so holding the slider still
    // costs the owner no rebuild.
    if (pos != ScrollPos)
    {
        ScrollPos = pos;
        BChanged = true;
    }
}

void GUI_ScrollingWindow::PlacePiece(CTexturedSprite& sprite, float length, float along)
{
    const float t = Thickness();
    sprite.Width = length;
    sprite.Height = t;
    if (IsVertical())
        sprite.PlaceLocal((Rect.left + Rect.right) / 2.0f, along);
    else
        sprite.PlaceLocal(along, (Rect.top + Rect.bottom) / 2.0f);
}

// The drag is applied before anything is placed, so the slider and the click areas already show
// the new position in the same frame.
void GUI_ScrollingWindow::Draw()
{
    if (!BVisible) return;
    ProcessScroll();
    const float t = Thickness();
    const int ti = static_cast<int>(t);
    const bool vertical = IsVertical();
    const float a0 = static_cast<float>(vertical ? Rect.top : Rect.left);
    const float a1 = static_cast<float>(vertical ? Rect.bottom : Rect.right);
    if (vertical)
    {
        PDecreaseArrow->SetPosition(Rect.left, Rect.top, Rect.right, Rect.top + ti);
        PIncreaseArrow->SetPosition(Rect.left, Rect.bottom - ti, Rect.right, Rect.bottom);
    }
    else
    {
        PDecreaseArrow->SetPosition(Rect.left, Rect.top, Rect.left + ti, Rect.bottom);
        PIncreaseArrow->SetPosition(Rect.right - ti, Rect.top, Rect.right, Rect.bottom);
    }

    // Example with a0 = 0, a1 = 240 and t = 20: the track is 200 long, its caps are centred at 30
    // and 210, and the middle is 160 long around 120.
    const float track = a1 - a0 - 2 * t;
    PlacePiece(TrackStart, t, a0 + t + t / 2);
    PlacePiece(TrackMiddle, std::max(track - 2 * t, 0.0f), (a0 + a1) / 2);
    PlacePiece(TrackEnd, t, a1 - t - t / 2);
    for (CTexturedSprite* s : {&TrackStart, &TrackMiddle, &TrackEnd})
        s->Draw();

    // A rectangle from `from` to `to` along the axis, across the whole bar.
    auto span = [&](float from, float to)
    {
        const int f = static_cast<int>(from), e = static_cast<int>(to);
        return vertical ? RECT{Rect.left, f, Rect.right, e} : RECT{f, Rect.top, e, Rect.bottom};
    };
    // Setup may not have been called yet, and the range is a divisor below.
    if (ScrollRange > 0)
    {
        const float share = std::clamp(ScrollPage / ScrollRange, 0.0f, 1.0f);
        // Two thicknesses are the least length that holds both caps, so the slider's middle never
        // gets a negative length.
        const float length = std::max(2 * t, track * share);
        // With nothing to scroll the slider rests at the start.
        const float f = MaxScrollPos > 0 ? std::clamp(float(ScrollPos) / MaxScrollPos, 0.0f, 1.0f) : 0.0f;
        // Only track - length is free to travel. With a track of 200, range 50, page 10, maximum
        // 40 and position 25, the length is 40 and f is 0.625, so the centre is 0 + 20 + 20 + 160
        // * 0.625 = 140 and the slider runs from 120 to 160.
        const float centre = a0 + t + length / 2 + (track - length) * f;
        const float from = centre - length / 2, to = centre + length / 2;
        PlacePiece(SliderStart, t, from + t / 2);
        PlacePiece(SliderEnd, t, to - t / 2);
        PlacePiece(SliderMiddle, length - 2 * t, centre);
        for (CTexturedSprite* s : {&SliderStart, &SliderEnd, &SliderMiddle})
            s->Draw();
        UpArea = span(a0, from);
        DownArea = span(to, a1);
        SliderRect = span(from, to);
    }
    else
    {
        // Empty rectangles contain no point, so CheckClick finds neither track nor slider where
        // none was drawn.
        UpArea = DownArea = SliderRect = span(a0, a0);
    }
    DrawButtons();
}
