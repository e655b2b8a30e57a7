// The turn report shown after a turn without an election.
#pragma once

/*
 * The least the simulation core calls of GUI_NextTurn; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_NextTurn
{
public:
    static void Create();
    static void Close();
    static GUI_NextTurn* PTheWindow; // non-null while open
};
