// Screen transitions between game modes.
#pragma once

/*
 * The least the simulation core calls of GUI_Transition; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_Transition
{
public:
    void InitiateTransition();
};

GUI_Transition* GUI_GetTransition();
