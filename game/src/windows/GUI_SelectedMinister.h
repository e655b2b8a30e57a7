// The middle panel of the cabinet screen: one post in detail, with the minister's figures and the fire
// button, or the hire button for a vacant post.
#pragma once

/*
 * Built and owned by the cabinet screen. SetGroup copies the post's figures; Refresh reads
 * them again. Fire and hire share one place: only one of the two buttons is ever shown. With
 * "OPTIONS_POLITICAL_CAPITAL" on, firing costs the minister's fire cost and the button is
 * disabled while the player cannot pay; with it off firing is free. Hire hands the post to
 * the hiring list, which replaces the cabinet screen. Main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_ButtonText;
class GUI_Minister;
class GUI_ValueBar;
class SIM_Minister;
class SIM_PolicyGroup;

class GUI_SelectedMinister : public GUI_WindowBase
{
public:
    GUI_SelectedMinister();
    ~GUI_SelectedMinister() override = default;

    void Initialise();
    void SetGroup(SIM_PolicyGroup* group);
    void Refresh() { SetGroup(PGroup); }
    void Draw() override;

    // The hire button: the hiring list for the shown post replaces the cabinet screen.
    static void Hire(unsigned long panel);
    // The fire button: the cost is spent, the minister fired and the screen refreshed.
    static void Fire(unsigned long panel);

    SIM_PolicyGroup* PGroup = nullptr;
    SIM_Minister* PMinister = nullptr; // null for a vacant post
    GUI_Minister* PPicture = nullptr;  // a child
    GUI_ButtonText* PFireButton = nullptr;
    GUI_ButtonText* PHireButton = nullptr;
    std::string PostTitle, DesiredLabel, CapitalLabel, CapitalValue, LoyaltyLabel, ExperienceLabel,
        SympathiesLabel, NameLabel, EffectivenessLabel, FullName;
    GUI_ValueBar* PLoyalty = nullptr; // children
    GUI_ValueBar* PExperience = nullptr;
    GUI_ValueBar* PEffectiveness = nullptr;
    int FireCost = 0;
    bool BCapital = false; // political capital in play
    GUI_WindowBackground Background;
};
