// The strip showing how much of the achievement catalogue is unlocked: a label and a bar.
#pragma once

/*
 * The owner places the strip, then calls Initialise, which reads the progress once and builds
 * the bar as a child. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>

class GUI_AchievementProgress : public GUI_WindowBase
{
public:
    GUI_AchievementProgress() = default;
    ~GUI_AchievementProgress() override = default;

    void Initialise();
    void Draw() override;

    std::string Text; // label and percentage
};
