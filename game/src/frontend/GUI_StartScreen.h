// The start screen of a new game: the country's flag with the briefing dialog over it.
#pragma once

/*
 * The new-game job's completion step opens it (Create, on the main thread or on the worker
 * with the renderer lock held); it is a full-screen window, so the game screen's Escape
 * closes it as its top full-screen window, and the dialog's OK button closes it too. Each
 * closing starts a screen transition, and the dialog going with it starts another. Play then
 * goes on in game mode 1, where the loading screen's continue step has already switched.
 */

#include "GUI_WindowBase.h"

class GUI_StartDialog;

class GUI_StartScreen : public GUI_WindowBase
{
public:
    static constexpr int kDialogHalfWidth = 400, kDialogHalfHeight = 230; // an 800 x 460 dialog

    GUI_StartScreen();
    ~GUI_StartScreen() override;

    // Opens a new start screen; one already open stays (and is no longer PTheWin).
    static void Create();
    // The OK button's callback: deletes the open start screen, if any.
    static void Close(unsigned long = 0);
    void Draw() override;

    static GUI_StartScreen* PTheWin;
    GUI_StartDialog* PDialog = nullptr; // a child
};
