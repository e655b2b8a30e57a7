// The game-over window.
#pragma once

/*
 * The least the simulation core calls of GUI_GameOver; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class SIM_Attack;

class GUI_GameOver
{
public:
    // Replaces an open game-over window with one for the attack that ended the game.
    static void Create(SIM_Attack* attack);
    static void Close(unsigned long);

    SIM_Attack* PAttack = nullptr; // not owned

    static GUI_GameOver* PTheWindow; // non-null while open
};
