// The icons of one policy-group sector and the geometry that spreads them out.
#pragma once

#include "GUtils.h"

#include <list>

class GUI_IconBase;
class GUI_PolicyGroup;

/*
 * Angles are degrees clockwise from straight up about the screen centre. A valid position
 * lies on the screen, below the top strip, outside the voter-group column grown by one icon
 * radius, and inside the sector pulled in by one radius at its edges. The layout draws from
 * the interface random table only, so laying out never moves the simulation's draws.
 */
class GUI_IconsList
{
public:
    explicit GUI_IconsList(GUI_PolicyGroup* sector);
    virtual ~GUI_IconsList() = default;

    void AddIcon(GUI_IconBase* icon);
    void RemoveIcon(GUI_IconBase* icon);
    void ClearIcons();

    static V2 GetPosition(float angle, float distance);
    // The smallest squared distance from the point to any other map icon; 999 squared at most.
    static float GetSeparation(V2 p, GUI_IconBase* except);
    bool PosValid(V2 p) const;
    bool AngleValid(V2 p) const;
    int GetOverlapCount(float radius) const;
    void RepositionAllIcons(float start, float end);
    void JiggleAll();
    void JiggleIcon(GUI_IconBase* icon);

    std::list<GUI_IconBase*> Icons; // not owned, in creation order
    float Radius = 60.0f;
    GUI_PolicyGroup* PSector; // not owned

private:
    // The sector's edges at distance d pulled inwards by one radius; false when the sector is
    // narrower there than its two margins, and so holds no valid angle.
    bool InnerLimits(float start, float end, float d, float& lo, float& hi) const;
};

// Normalises an angle into 0 to 360 by one step.
float GUI_NormaliseAngle(float angle);
// The screen's centre, with integer halving.
V2 GUI_ScreenCentre();
