// The pop-up that announces one unlocked achievement.
#include "GUI_AchievementUnlocked.h"

#include "GEngine.h"

// Opens and closes achievement pop-ups: Create lists a new window under the renderer lock, and
// Close unlists and deletes the one whose address it is given.
std::list<GUI_AchievementUnlocked*> GUI_AchievementUnlocked::ActiveWindows;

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
    // Unlisted first, so the list keeps no pointer to a deleted window.
    ActiveWindows.remove(popup);
    delete popup;
}
