// The game-over window.
#pragma once

/*
 * The least the simulation core calls of GUI_GameOver; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_GameOver
{
public:
    static GUI_GameOver* PTheWindow; // non-null while open
};
