// The report window of a plot that succeeded: a small modal panel over the intelligence backdrop.
#pragma once

/*
 * Built by SIM_Attack::Success on the turn worker with the renderer lock held, drawn and
 * clicked on the main thread once the game screen is back. It copies every text and picture
 * name it shows when built and keeps no pointer to the attack: the turn's autoload deletes
 * the attacks right after. Full-screen and modal, though only 550 pixels wide; the quarterly
 * report built afterwards lies beneath it. One at a time: Create replaces an open one.
 * Every deletion starts a screen transition.
 */

#include "CTexturedSprite.h"
#include "GUI_AttackReport.h"

#include <string>

class GUI_ButtonText;
class SIM_Attack;

class GUI_AttackDialog : public GUI_AttackReport
{
public:
    static constexpr float kTextWidth = kWidth - 168; // 382

    explicit GUI_AttackDialog(SIM_Attack* attack);
    ~GUI_AttackDialog() override;

    static void Create(SIM_Attack* attack);
    // The finish button's callback; the argument is ignored.
    static void Close(unsigned long);

    // The picture of the attacking group's base voter group, "" without one.
    static std::string PictureOf(const SIM_Attack* attack);

    void Draw() override;

    GUI_ButtonText* PFinish = nullptr; // owned by the button list
    CTexturedSprite Backdrop;
    int Sound = -1; // "qv_intel.ogg" once the first frame played it

    static GUI_AttackDialog* PTheWindow; // non-null while open
};
