// The policy-group sectors of the game screen and their icons.
#include "GUI_PolicyGroupManager.h"

GUI_PolicyGroupManager* GUI_PolicyGroupManager::PTheWindow = nullptr;

void GUI_PolicyGroupManager::Open() {}

void GUI_PolicyGroupManager::Close() {}

void GUI_PolicyGroupManager::ClearAllIcons() {}
