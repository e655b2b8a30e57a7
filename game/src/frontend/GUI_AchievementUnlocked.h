// The pop-up that announces one unlocked achievement.
#pragma once

/*
 * A modal dialog, also registered as a full-screen window, over the current game's flag: the
 * achievement's picture, title and description, the progress strip, a cheer and fireworks.
 * Several may be open at once, each until the player closes it; the newest is on top.
 *
 * Create takes the renderer lock itself, so the turn worker may call it: it builds only what
 * needs no texture, sound or child window. The first draw, on the main thread, does the rest
 * and starts the cheer and the fireworks. ActiveWindows is only changed under that lock.
 *
 * However a pop-up goes (close icon, Escape, the shell's release), its destructor stops its
 * cheer and the shared fireworks and leaves the list. When the last one has gone and
 * BQuitToMain is set, the next FinishQuitToMain (once per frame, after input and drawing)
 * switches to the main menu and releases the game; the switch never runs inside a deletion.
 */

#include "CTexturedSprite.h"
#include "GUI_Dialog.h"

#include <list>

class GUI_IconButton;
class SIM_Achievement;

class GUI_AchievementUnlocked : public GUI_Dialog
{
public:
    static constexpr float kWidth = 600;
    static constexpr float kHeight = 280;
    static constexpr float kPictureSize = 128;
    static constexpr float kFireworksMs = 6000;

    // Opens one more pop-up for the achievement; safe from the worker.
    static void Create(SIM_Achievement* achievement);
    // The close icon's callback: closes the pop-up passed as the argument; one that is not
    // open is ignored.
    static void Close(unsigned long window);
    // Closes every open pop-up without switching modes: the shell's release and the exit.
    static void CloseAll();
    // Goes to the main menu and releases the game once no pop-up is left and BQuitToMain is
    // set. Main thread, outside any window's call.
    static void FinishQuitToMain();

    explicit GUI_AchievementUnlocked(SIM_Achievement* achievement);
    ~GUI_AchievementUnlocked() override;

    void Initialise();
    void Draw() override;

    GUI_IconButton* PCloseIcon = nullptr; // owned by the button list once made
    CTexturedSprite IconSprite;
    SIM_Achievement* PAchievement = nullptr; // not owned; null shows an empty pop-up
    bool BStarted = false;                   // the first draw has run
    int CheerSound = -1;                     // source handle of the cheer

    static std::list<GUI_AchievementUnlocked*> ActiveWindows; // open pop-ups, creation order
    static bool BQuitToMain; // the last pop-up to close takes the player to the main menu
};
