// The music: its mood follows the polls.
#include "GUI_MusicManager.h"

void GUI_MusicManager::UpdateMood() {}

GUI_MusicManager* GUI_GetMusic()
{
    static GUI_MusicManager instance;
    return &instance;
}
