// The effect lines between the icons of the game screen.
#pragma once

#include <list>

class GUI_IconBase;
class GUI_IconConnector;

/*
 * Every icon's connector, in creation order (not owned: icons own them). Open builds every
 * connector's lines after the map is built; any rebuild of icons must be followed by Open
 * before the next frame, since a line keeps pointers to both of its end icons. Main thread,
 * or the worker with the renderer lock held.
 */
class GUI_IconConnectionManager
{
public:
    virtual ~GUI_IconConnectionManager() = default;

    void AddConnector(GUI_IconConnector* connector);
    void RemoveConnector(GUI_IconConnector* connector);
    void Open();
    void RefreshTargets(); // rebuilds every line, as Open: a cancelled policy's lines vanish
    void NextTurn();
    // Asserts that every connector is gone with its icon; frees nothing.
    void Close();
    // Drops every line that ends at the icon, from every connector: an icon deleted outside
    // a full rebuild leaves no line pointing at it.
    void ForgetIcon(GUI_IconBase* icon);
    // Fades and draws every line under the icons; frameFactor is the frame's length in
    // sixtieths of a second.
    void Draw(float frameFactor);

    std::list<GUI_IconConnector*> AllConnectors; // not owned
};

GUI_IconConnectionManager* GUI_GetIconConnectionManager();
