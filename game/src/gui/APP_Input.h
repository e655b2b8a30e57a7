// The program's input object: the engine's input manager passing every handler on to the application.
#pragma once

// GetInput() is the one instance; start-up enables its dispatch (GUI_InputManager::Initialise)
// and the event loop hands it the queued SDL events. Each handler passes the input to the
// target the shell names (the application object, which passes it to the current game mode);
// until one is named, input stops here. Screens read MouseX, MouseY, BLeftDown, StillFrames
// and BMouseClaimed; the topmost window under the mouse claims it each frame by setting
// BMouseClaimed and PHoverWindow, which Process clears. Main thread only.

#include "GUI_InputManager.h"

class GUI_WindowBase;

// Where input goes: the application object's forwarders, by the names it gives them.
class APP_InputTarget
{
public:
    virtual ~APP_InputTarget() = default;
    virtual void MouseWheelUp() = 0;
    virtual void MouseWheelDown() = 0;
    virtual bool CheckClick() = 0;
    virtual bool CheckRightClick() = 0;
    virtual void HandleKey(unsigned int scancode) = 0;
    virtual void HandleCharacter(char c) = 0;
};

class APP_Input : public GUI_InputManager
{
public:
    void Process() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
    void LeftMouseDown() override;
    void RightMouseDown() override;
    void ProcessKey(unsigned int scancode) override;
    void ProcessCharacter(char c) override;

    bool BMouseClaimed = false;             // a window has claimed the mouse this frame
    GUI_WindowBase* PHoverWindow = nullptr; // the window that claimed it; not owned
    APP_InputTarget* PTarget = nullptr;     // set by the shell; not owned
};

APP_Input* GetInput();
