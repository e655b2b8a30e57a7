// One tile of the achievements screen: the picture, the title and the description.
#pragma once

/*
 * A locked achievement shows faint texts and its picture through the "locked_achievement.fx"
 * effect. The screen places the tile, then calls Initialise, again after every arrangement.
 * Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_TextContainer;
class SIM_Achievement;

class GUI_Achievement : public GUI_WindowBase
{
public:
    static constexpr float kPictureSize = 128;
    static constexpr unsigned long kLockedColour = 0x20000000u; // black at alpha 32

    explicit GUI_Achievement(SIM_Achievement* achievement);
    ~GUI_Achievement() override = default;

    void Initialise();
    void Draw() override;

    SIM_Achievement* PAchievement = nullptr; // not owned
    CTexturedSprite IconSprite;
    unsigned long TextColour = 0;
    bool BUnlocked = false;                    // as it was when the tile was built
    GUI_TextContainer* PDescription = nullptr; // a child
};
