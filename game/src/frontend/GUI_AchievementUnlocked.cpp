// The pop-up that announces one unlocked achievement.
#include "GUI_AchievementUnlocked.h"

#include "GEngine.h"

#include <algorithm>

std::list<GUI_AchievementUnlocked*> GUI_AchievementUnlocked::ActiveWindows;

namespace
{
// Pop-ups still open when the program ends are freed with it. Defined after the list, so it is
// destroyed before the list is.
struct OpenPopupsAtExit
{
    ~OpenPopupsAtExit() { GUI_AchievementUnlocked::CloseAll(); }
} openPopupsAtExit;
} // namespace

void GUI_AchievementUnlocked::Create(SIM_Achievement* achievement)
{
    GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
    GUI_AchievementUnlocked* window = new GUI_AchievementUnlocked;
    window->PAchievement = achievement;
    ActiveWindows.push_back(window);
    GEngine::GetEngine()->UnlockRenderer();
}

void GUI_AchievementUnlocked::Close(unsigned long window)
{
    GUI_AchievementUnlocked* popup = reinterpret_cast<GUI_AchievementUnlocked*>(window);
    // Only a pop-up of the list is ours to free; a second close of the same one does nothing.
    const auto open = std::find(ActiveWindows.begin(), ActiveWindows.end(), popup);
    if (open == ActiveWindows.end()) return;
    ActiveWindows.erase(open);
    delete popup;
}

void GUI_AchievementUnlocked::CloseAll()
{
    for (GUI_AchievementUnlocked* popup : ActiveWindows)
        delete popup;
    ActiveWindows.clear();
}
