// The developer panels' menu: grudges, inactive situations, events still to happen.
#pragma once

/*
 * Opened only in a program started with "-devpanels", by F10 on the game screen. It and
 * the lists it opens are dialogs, so the game screen closes them with its other dialogs
 * (every turn, every mode change) before the simulation they show is rebuilt. Each is a
 * single instance: Create replaces an open one. Main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_ButtonText;

class GUI_DebugControls : public GUI_WindowBase
{
public:
    static constexpr const char* kCommandLine = "-devpanels";

    GUI_DebugControls();
    ~GUI_DebugControls() override;

    static void Create();
    static void Close();
    // 0 the grudges, 1 the inactive situations, 2 the events still to happen.
    static void Select(unsigned long which);

    void Draw() override;
    bool IsDialog() override { return true; }

    GUI_WindowBackground Frame;
    GUI_ButtonText* PButtons[3] = {}; // owned as buttons of the window

    static GUI_DebugControls* PTheWindow;
};
