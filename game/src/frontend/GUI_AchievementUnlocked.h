// The pop-up that announces one unlocked achievement.
#pragma once

/*
 * The least the achievements call of their pop-up; its picture, texts, progress strip,
 * cheer and fireworks land with the achievement screens. Several pop-ups may be open at
 * once, each until the player closes it. Create takes the renderer lock itself, so the
 * turn worker may call it; ActiveWindows is only changed under that lock.
 */

#include <list>

class SIM_Achievement;

class GUI_AchievementUnlocked
{
public:
    // Opens one more pop-up for the achievement; safe from the worker.
    static void Create(SIM_Achievement* achievement);
    // Closes the pop-up passed as the argument (the close icon's callback); one that is not
    // open is ignored.
    static void Close(unsigned long window);
    // Closes every open pop-up; also done when the program ends.
    static void CloseAll();

    SIM_Achievement* PAchievement = nullptr; // not owned

    static std::list<GUI_AchievementUnlocked*> ActiveWindows; // open pop-ups, creation order; owned
};
