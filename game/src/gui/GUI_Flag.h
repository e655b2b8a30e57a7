// The picture of the country's flag behind full-screen panels.
#pragma once

#include <string>

/*
 * The least the simulation core calls of GUI_Flag; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_Flag
{
public:
    void SetFlag(std::string name);
};

GUI_Flag* GUI_GetFlag();
