// The window manager: the top-level windows in order, which are drawn and which get the mouse.
#pragma once

/*
 * Four lists of plain pointers, each from bottom (front) to top (end): the death list
 * (deleted at the end of the next ProcessInput), the plain windows, the modal windows
 * (while any is open only they get input) and the full-screen windows (only the top one is
 * drawn). Windows register and unregister themselves; the manager never owns one, and
 * closing a window means deleting it. The current game mode drives it each frame: Draw,
 * ProcessInput, CheckClick, CheckRightClick and the wheel.
 *
 * GUI_GetWindowManager() builds it on first use and never destroys it, like the drawing
 * device: windows deleted by static destructors at exit still find it. Closing operations
 * delete windows whose destructors call back into the lists, and any window's callbacks
 * may delete windows, so every loop walks a snapshot and skips what died meanwhile.
 * Main thread only.
 */

#include <vector>

class GUI_WindowBase;

class GUI_WindowManager
{
public:
    // Removes every entry of the window from the list, then inserts it at the top or bottom.
    void AddWindow(GUI_WindowBase* window, bool top);
    void RemoveWindow(GUI_WindowBase* window);
    void AddFullscreen(GUI_WindowBase* window);
    void RemoveFullscreen(GUI_WindowBase* window);
    void MakeBottomFullscreen(GUI_WindowBase* window);
    void AddModal(GUI_WindowBase* window);
    void RemoveModal(GUI_WindowBase* window);
    void MakeModalTopmost(GUI_WindowBase* window);
    // Nothing for a window that is not in the window list.
    void MakeTopmost(GUI_WindowBase* window);

    // Deletes the window at the end of the next ProcessInput.
    void KillWindow(GUI_WindowBase* window);
    void RemoveFromDeath(GUI_WindowBase* window);
    void PruneDeadWindows();

    bool HasFullscreen() const { return !FullScreenWindows.empty(); }
    bool DialogActive() const;
    // Deletes the topmost dialog; false when there is none.
    bool CloseTopDialog();
    void HandleEscapeKey();
    void CloseAllDialogs();
    void CloseAll();
    // Closes the top full-screen window, through its own road where the window hooks give one
    // (GUI_WindowHooks: the policy details ask first); false when none is open.
    bool CloseFullscreen();
    static void CloseTopFullScreen(unsigned long);
    void CloseOnRestart();
    bool RemoveCloseOnRestart();
    bool DrawFullscreen();

    void Draw();
    void ProcessInput();
    bool CheckClick();
    bool CheckRightClick();
    void MouseWheelUp();
    void MouseWheelDown();

    std::vector<GUI_WindowBase*> DeathList;
    std::vector<GUI_WindowBase*> Windows;
    std::vector<GUI_WindowBase*> ModalWindows;
    std::vector<GUI_WindowBase*> FullScreenWindows;

private:
    void DrawWithFullscreen();
    GUI_WindowBase* TopmostUnderMouse(bool dialogsOnly);
    template <typename F> void Wheel(F call);
};

GUI_WindowManager* GUI_GetWindowManager();
