// The player's answer to a dilemma: the chosen option carried out and recorded, without the window.
#pragma once

/*
 * The dilemma window's select button and the headless runner answer a dilemma through
 * Choose, so a choice is carried out one way: the option's script runs, the dilemma's notice
 * leaves this turn's notices, the budget is recomputed and the change log records the choice
 * (type 8, the dilemma's name) with the neurons the script acts on. The window closes itself
 * and refreshes the report and the top strip afterwards.
 *
 * Threading: main thread, between turn jobs. The option belongs to its dilemma.
 */

class SIM_DilemmaOption;

class SIM_DilemmaChoice
{
public:
    static void Choose(SIM_DilemmaOption* option);
};
