// The input manager: the frame's mouse state, and SDL keyboard and mouse events turned into handler calls.
#pragma once

// The shell's input object (APP_Input, reached through GetInput()) derives from this class
// and overrides the handlers to pass input to the current game mode. The shell's event loop
// hands each queued keyboard, text and mouse event to OnKeyboardMessage / OnMouseMessage
// (typed text goes to ProcessCharacter one Windows-1252 byte at a time);
// Process runs once per frame before any screen handles input and reads the pointer; a move
// dispatched between frames sets it too, so a press queued behind the move is tested where the
// move ended. Dispatch stays off until Initialise. Main thread only, under the renderer lock;
// no lock of its own.

#include "GUtils.h"

#include <SDL.h>

#include <string>

class GUI_InputManager
{
public:
    static constexpr float kHoverSlack = 12.0f; // pixels the mouse may wander and still count as still

    GUI_InputManager() = default;
    virtual ~GUI_InputManager() = default;

    virtual void Process();
    virtual void MouseWheelUp() {}
    virtual void MouseWheelDown() {}
    virtual void LeftMouseDown() { BLeftDown = true; }
    virtual void LeftMouseUp() { BLeftDown = false; }
    virtual void RightMouseDown() {}
    virtual void RightMouseUp() {}
    virtual void ProcessKey(unsigned int scancode) { (void)scancode; }
    virtual void ProcessCharacter(char c) { (void)c; }

    void Initialise() { BEnabled = true; }
    // Typed and pasted text arrives as UTF-8; screens work in Windows-1252. Each character
    // becomes its byte, in order; a character without one (or a broken sequence) is dropped.
    static std::string Utf8ToCp1252(const char* utf8);
    // Process without clearing the eat-moves flag.
    void GetMouseData();
    void OnKeyboardMessage(SDL_Event const& e);
    void OnMouseMessage(SDL_Event const& e);
    // SDL's keyboard state, or a key whose down event came through OnKeyboardMessage and
    // whose up event has not yet (events pushed into the queue do not move SDL's state).
    bool KeyDown(int scancode) const;
    bool WasKeyDown(int scancode) const;
    POINT GetPoint() const;
    bool IsControlDown() const;
    bool IsShiftDown() const;
    void EatMouseMoves() { BEatMoves = true; }

    float MouseX = 100; // window pixels, as last read or moved to
    float MouseY = 100;
    bool BLeftDown = false;
    int StillFrames = 0; // consecutive frames the mouse stayed near the hover anchor
    float HoverX = 0;    // the hover anchor
    float HoverY = 0;
    bool BEatMoves = false;
    bool BEnabled = false; // no event is dispatched until Initialise
    bool HeldKeys[SDL_NUM_SCANCODES] = {};

private:
    void UpdateMouse();
};
