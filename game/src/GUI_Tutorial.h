// The tutorial: its steps and windows.
#pragma once

#include <string>

/*
 * The least the simulation core calls of GUI_Tutorial; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_Tutorial
{
public:
    void StartTutorial(std::string name);
};

GUI_Tutorial* GUI_GetTutorial();
