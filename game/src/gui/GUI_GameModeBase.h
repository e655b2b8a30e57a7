// The interface through which the application object drives the current screen mode.
#pragma once

/*
 * Every screen mode (splash, main menu, game, loading screen ...) is a singleton derived from
 * GUI_GameModeBase. APP_Game holds the current one and calls, per frame, ProcessInput then
 * Draw, and, between frames, the input operations for each queued event. SetGameMode calls
 * the old mode's Deactivate and the new mode's Activate.
 *
 * A mode holds the one window that receives its key presses and typed characters
 * (PKeyboardHandler, not owned); Deactivate forgets it. The base mode hands every key and
 * character to that window, and ignores them while there is none. A mode that
 * overrides HandleKey or HandleCharacter calls the base so the receiver gets the key first.
 *
 * The base has no virtual destructor, as the derived modes are never deleted through it
 * (each lives until exit). Main thread only.
 */

class GUI_WindowBase;

class GUI_GameModeBase
{
public:
    virtual void Draw() {}
    virtual void HandleCharacter(char c);
    virtual void HandleKey(unsigned int scancode);
    virtual void ProcessInput() {}
    virtual void CheckClick() {}
    virtual void CheckRightClick() {}
    virtual void Activate() {}
    virtual void Deactivate() { PKeyboardHandler = nullptr; }
    virtual void MouseWheelUp() {}
    virtual void MouseWheelDown() {}

    // Makes the window the key receiver, replacing any other.
    void SetKeyboardHandler(GUI_WindowBase* window) { PKeyboardHandler = window; }
    // Forgets the key receiver only when it is that window.
    void FreeKeyboardHandler(GUI_WindowBase* window)
    {
        if (PKeyboardHandler == window) PKeyboardHandler = nullptr;
    }

    GUI_WindowBase* PKeyboardHandler = nullptr; // not owned

protected:
    ~GUI_GameModeBase() = default;
};
