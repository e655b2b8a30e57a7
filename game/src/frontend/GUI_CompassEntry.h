// One marker of the compass window: a won election drawn with its mission's picture, or a friend's result.
#pragma once

/*
 * A history marker takes the name and the picture "compass_<name>.dds" of the mission its
 * entry names. The lookup is quiet: an entry whose mission is no longer installed (a mod
 * since removed) keeps the entry's own mission name, and its picture when the drawing device
 * has one, else the plain disc "ui_icon_base.dds"; no box is raised. Markers are children of
 * the open compass window (GUI_CompassDialog::PTheWindow), which must be built and have its
 * plot placed before them; their side is the plot's width / 15, 32 to 128 pixels. A friend's
 * marker is placed at its first draw after the friend's values are ready. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_Tooltip;
struct GUI_CompassFriend;
struct SIM_CompassEntry;

class GUI_CompassEntry : public GUI_WindowBase
{
public:
    static constexpr int kTooltipDelay = 20;          // still frames before the tooltip shows
    static constexpr float kFriendFrameScale = 1.35f; // a friend's frame, to the picture's side

    explicit GUI_CompassEntry(SIM_CompassEntry* entry);
    explicit GUI_CompassEntry(GUI_CompassFriend* person);
    ~GUI_CompassEntry() override;

    // The picture and its side; no tooltip yet.
    void InitBasicData(std::string texture);
    // Places the marker on the plot and makes its tooltip: once per marker.
    void SetValues(float liberalism, float socialism);

    void ProcessInput() override;
    void Draw() override;

    GUI_Tooltip* PTooltip = nullptr; // owned
    CTexturedSprite IconSprite;
    CTexturedSprite FrameSprite; // friends only
    int Kind = 0;                // 0 a won election, 1 a friend
    float PointX = 0, PointY = 0;
    GUI_CompassFriend* PFriend = nullptr; // not owned
    bool BValuesSet = false;
    std::string MarkerName; // the tooltip's heading
    std::string Picture;    // the texture IconSprite shows
};
