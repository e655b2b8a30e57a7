// The game-over window: the leader has been killed. The attack's picture and text over the
// country's flag, with the failure tune; its one button ends the game.
#pragma once

/*
 * Built by the script command "GameOver" during a turn (on the worker, under the renderer
 * lock, which Create takes as well: the lock is recursive). It copies the texts, the sound
 * name and the picture name when built and keeps no pointer to the attack. Sound and music
 * start in the first Draw, on the main thread. While it is open the turn's end opens neither
 * report nor election, the turn skips its autosave and the game screen ignores Escape.
 * Full-screen and modal; one at a time.
 */

#include "GUI_AttackReport.h"

#include <string>

class GUI_ButtonText;
class SIM_Attack;

class GUI_GameOver : public GUI_AttackReport
{
public:
    static constexpr float kTextWidth = kWidth - 104; // 446

    explicit GUI_GameOver(SIM_Attack* attack);
    ~GUI_GameOver() override;

    // Replaces an open game-over window with one for the attack that ended the game.
    static void Create(SIM_Attack* attack);
    // The button's callback (the argument is ignored): back to the main menu, the game released.
    static void Close(unsigned long);
    // Deletes an open window without ending the game (a new game's clean slate, tests).
    static void Discard();

    void Draw() override;

    GUI_ButtonText* PButton = nullptr; // "KILLED_OK", owned by the button list
    std::string AttackName;            // the attack's own name, for logs and the runner
    std::string SoundName;

    static GUI_GameOver* PTheWindow; // non-null while open
};
