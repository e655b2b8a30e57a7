// One policy-group sector of the game screen: its angles, its icons and their layout.
#pragma once

#include "CLoadedTexture.h"
#include "GEngine.h"
#include "GUtils.h"

#include <list>

class GUI_IconBase;
class GUI_IconsList;
class SIM_PolicyGroup;

class GUI_PolicyGroup
{
public:
    explicit GUI_PolicyGroup(SIM_PolicyGroup* group);
    virtual ~GUI_PolicyGroup();
    GUI_PolicyGroup(const GUI_PolicyGroup&) = delete;
    GUI_PolicyGroup& operator=(const GUI_PolicyGroup&) = delete;

    void BuildIcons();
    void Refresh() { BuildIcons(); }
    void ClearIcons();
    // Lays the icons out afresh from the full radius.
    void Jiggle();
    // Shrinks and spreads the icons from the present radius until none is crowded: a
    // neighbouring sector laid out later may have crowded them.
    void Settle();
    void Draw();
    void DrawLines();
    void AddIcon(GUI_IconBase* icon);
    void RemoveIcon(GUI_IconBase* icon);
    // A random point of the sector that passes both tests; the last point tried when 200
    // tries all fail, and then the next layout runs even when nothing overlaps.
    V2 GetRandomPosition();
    // Whether the angle lies between the start and the end, wrapping through 0 when needed.
    bool HoldsAngle(float angle) const;

    SIM_PolicyGroup* PGroup; // not owned
    float StartAngle = 0.0f;
    float EndAngle = 0.0f;
    GUI_IconsList* PIconsList = nullptr; // owned
    float IconRadius = 60.0f;
    bool BNeedsLayout = true;
    bool BPlacementFailed = false;
    std::list<GUI_IconBase*> Icons; // owned
    _D3DTLVERTEX Wedge[3]{};        // start point, end point, centre
    SmartTexture WedgeTexture;

private:
    void SetRadius(float radius);
    bool AllValid() const;
};
