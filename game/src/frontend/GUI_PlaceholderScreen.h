// A stand-in for the game modes whose screens are not built yet: the shared backdrop and the mode's name.
#pragma once

/*
 * One instance per mode number (so switching between two stand-ins still deactivates one and
 * activates the other), through GUI_GetPlaceholderScreen(mode). Escape on the main menu's
 * stand-in quits the program, as the main menu will; on the others it returns to the main
 * menu. Main thread only.
 */

#include "GUI_GameModeBase.h"
#include "app_game.h"

#include <string>

class GUI_PlaceholderScreen : public GUI_GameModeBase
{
public:
    explicit GUI_PlaceholderScreen(APP_Game::GAMEMODE mode);
    virtual ~GUI_PlaceholderScreen() = default;

    void Draw() override;
    void HandleKey(unsigned int scancode) override;

    APP_Game::GAMEMODE Mode;
    std::string Title; // the mode's name, drawn across the middle of the window
};

// The stand-in of a mode number from 0 to 9, built on first use.
GUI_PlaceholderScreen* GUI_GetPlaceholderScreen(APP_Game::GAMEMODE mode);
