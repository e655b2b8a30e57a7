// The start screen of a new game.
#pragma once

/*
 * The least the simulation core calls of GUI_StartScreen; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_StartScreen
{
public:
    static void Create();
};
