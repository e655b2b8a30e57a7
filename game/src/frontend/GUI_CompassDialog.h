// The compass window: every election the player has won, in any game, marked on the political compass.
#pragma once

/*
 * One open at a time (PTheWindow). The compass game mode opens it with origin MODE, so its
 * quit icon returns to the main menu; the window is then neither modal nor full screen and
 * Escape is the mode's. Origin OVERLAY (over the election results) makes the icon only
 * close it; that window is a modal dialog, so it is drawn and takes the input over the
 * full-screen results. The plot is a square of the window's height less 140 pixels
 * (in tens), 100 pixels in from its left edge; the markers are its children, one per entry
 * of the history (SIM_GetCompass()), drawn with the entry's mission picture. Clearing asks
 * first, then empties the history, writes "compass.ini" (its section line stays) and builds
 * the window again. The friends view (ViewMode 1) reads GUI_GetCompassFriends(); its button
 * is hidden and disabled. Main thread only.
 */

#include "GUI_CompassPlot.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_CompassEntry;
class GUI_GraphBase;
class GUI_IconButton;

class GUI_CompassDialog : public GUI_WindowBase
{
public:
    enum ORIGIN
    {
        ORIGIN_OVERLAY = 0, // the quit icon closes the window
        ORIGIN_MODE = 1,    // the compass game mode: the quit icon goes to the main menu
    };
    static constexpr int kTooltipDelay = 60;

    static void Create(ORIGIN origin);
    static void Close();
    // Button callbacks.
    static void Quit(unsigned long);
    static void Clear(unsigned long);
    static void ReallyClear(unsigned long);
    static void ShowLocal(unsigned long);
    static void ShowFriends(unsigned long);

    explicit GUI_CompassDialog(ORIGIN origin);
    ~GUI_CompassDialog() override;

    bool IsDialog() override { return Origin == ORIGIN_OVERLAY; }

    // Rereads the history when it is empty and makes the markers of the view shown.
    void Populate();
    void Draw() override;

    GUI_CompassPlot Plot;                 // the plot, its centre, axes and labels
    GUI_IconButton* PCloseIcon = nullptr; // owned by the button list
    GUI_WindowBackground Background;
    std::string Title;
    GUI_GraphBase* PGrid = nullptr; // a child without a rectangle, drawing the plot's grid
    std::string Description;
    std::string FriendsDescription;
    ORIGIN Origin = ORIGIN_MODE;
    int ViewMode = 0;                         // 0 the player's history, 1 the friends view
    GUI_ButtonText* PClearButton = nullptr;   // owned by the button list
    GUI_ButtonText* PLocalButton = nullptr;   // owned by the button list
    GUI_ButtonText* PFriendsButton = nullptr; // owned by the button list; hidden, disabled
    std::vector<GUI_CompassEntry*> PEntries;  // the markers shown; children

    static GUI_CompassDialog* PTheWindow;

private:
    void ClearMarkers();
};
