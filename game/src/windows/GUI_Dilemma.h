// The dilemma window: one dilemma's description and a panel with a select button per option.
#pragma once

/*
 * At most one at a time. Choosing an option carries it out through SIM_DilemmaChoice (the
 * one road of a choice), closes the window and refreshes the quarterly report and the top
 * strip; closing without a choice leaves the dilemma pending, so the next-turn button opens
 * it again. The texts are shown as stored; only the title passes through the string table.
 * Main thread only.
 */

#include "GUI_Dialog.h"
#include "GUI_WindowBackground.h"

#include <vector>

class GUI_ButtonText;
class SIM_Dilemma;
class SIM_DilemmaOption;

class GUI_DilemmaOption : public GUI_WindowBase
{
public:
    explicit GUI_DilemmaOption(SIM_DilemmaOption* option);

    // Places the frame and the select button once the panel is positioned.
    void Initialise();
    void Draw() override;
    // The select button's callback; the argument is the panel.
    static void Select(unsigned long panel);

    SIM_DilemmaOption* POption;        // not owned
    GUI_ButtonText* PSelect = nullptr; // owned by the button list
    RECT FrameRect{0, 0, 0, 0};
    GUI_WindowBackground Frame;
};

class GUI_Dilemma : public GUI_Dialog
{
public:
    static constexpr int kWidth = 750;
    static constexpr int kTextWidth = kWidth - 2 * 16;       // the description's wrap width
    static constexpr int kOptionTextWidth = kTextWidth - 40; // an option's

    explicit GUI_Dilemma(SIM_Dilemma* dilemma);
    ~GUI_Dilemma() override;

    static void Create(SIM_Dilemma* dilemma);
    static void Close();
    // The height the window takes for the dilemma: title band, description and options.
    static int HeightFor(SIM_Dilemma* dilemma);

    void Draw() override;

    static GUI_Dilemma* PTheWindow; // non-null while open

    SIM_Dilemma* PDilemma;                   // not owned
    std::vector<GUI_DilemmaOption*> Options; // children
};
