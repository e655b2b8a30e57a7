// The game screen: the mode in which a game is played.
#pragma once

#include "GTimer.h"
#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"

#include <string>

class SIM_Neuron;

/*
 * Draws the map (sectors, column frame, effect lines, icons) under the window manager's
 * windows, routes input to the windows and the map, and opens the window that belongs to a
 * neuron. The map's parts are opened by the simulation's screen steps before the mode is
 * shown; a part that does not exist is skipped. Main thread only.
 */
class GUI_Game : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_Game();
    virtual ~GUI_Game();

    void Draw() override;
    void HandleCharacter(char c) override;
    void HandleKey(unsigned int scancode) override;
    void ProcessInput() override;
    void CheckClick() override;
    void CheckRightClick() override;
    void Activate() override;
    void Deactivate() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    // Whether a click was taken by a window or an icon; CheckClick asks this.
    bool TakeClick();
    void PrepareScreenshot(std::string name);
    // Opens the details window of the neuron; the value picks one of two opposed voter groups
    // for the two political-axis neurons.
    static void ShowDetails(SIM_Neuron* neuron, float value);

    bool BScreenshotPending = false;
    std::string ScreenshotName;
    float FrameFactor = 1.0f; // the last frame's length in sixtieths of a second
    GTimer FrameTimer;
};

GUI_Game* GUI_GetGame();
