// The minister warning: why a minister's loyalty is low and that the minister is thinking of resigning.
#pragma once

/*
 * A small modal dialog (one at a time, PTheWindow; Create replaces an open one) opened from
 * the report's minister-loyalty notice. Its wording follows whether the minister's favoured
 * groups are unhappy (either below -0.4). It changes nothing in the simulation and is built
 * once: the text and the bar are not refreshed while it is open. A minister without a post
 * (only from an inconsistent save) gets an empty post title. Main thread only.
 */

#include "GUI_Dialog.h"

#include <string>

class GUI_MinisterPortrait;
class GUI_ValueBar;
class SIM_Minister;

class GUI_MinisterWarning : public GUI_Dialog
{
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 280;

    static void Create(SIM_Minister* minister);
    static void Close();

    explicit GUI_MinisterWarning(SIM_Minister* minister);
    ~GUI_MinisterWarning() override;
    void Draw() override;

    // The explanation with its four tokens filled.
    static std::string Explanation(SIM_Minister* minister);

    static GUI_MinisterWarning* PTheWindow;
    static int Opened;           // Create calls since start
    static const void* PSubject; // the minister of the last Create

    SIM_Minister* PMinister = nullptr;
    std::string ExplanationText;
    GUI_MinisterPortrait* PPortrait = nullptr; // a child
    std::string LoyaltyLabel;
    GUI_ValueBar* PLoyaltyBar = nullptr; // a child
};
