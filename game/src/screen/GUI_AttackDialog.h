// The report window of a plot that succeeded.
#pragma once

/*
 * The least the attacks call of the attack report; its layout (the plot's display name and
 * success text, the button "ATTACKDIALOG_FINISH") lands with the game screen. A modal,
 * single-instance window: Create replaces an open one. Created from the turn worker with
 * the renderer lock held, closed on the main thread.
 */

class SIM_Attack;

class GUI_AttackDialog
{
public:
    static void Create(SIM_Attack* attack);
    static void Close(unsigned long);

    SIM_Attack* PAttack = nullptr; // not owned

    static GUI_AttackDialog* PTheWindow; // non-null while open
};
