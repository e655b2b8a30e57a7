// The election-results screen that drives the count.
#pragma once

/*
 * The least the simulation core calls of GUI_ElectionResults; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_ElectionResults
{
public:
    static void Create();
    static void Close(unsigned long);

    static GUI_ElectionResults* PTheWindow; // non-null while the results are shown
};
