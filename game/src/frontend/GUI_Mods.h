// The mods screen (mode 8): one window over the shared backdrop listing every mod the registry
// found, with a details pane to enable, disable or uninstall the one shown.
#pragma once

/*
 * GUI_Mods is the game mode; GUI_ModsDialog its one window (not a dialog: Escape never
 * deletes it), holding the browser (GUI_ModsBrowser.h) with the list and the details pane
 * (GUI_ModDetails.h). Entering the mode builds the window, leaving deletes it. The close
 * icon and Escape (when no dialog is open) return to the main menu. What the player changes
 * here is written at once; building the list never changes the registry. Main thread only.
 */

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_IconButton;
class GUI_ModsBrowser;

class GUI_ModsDialog : public GUI_WindowBase
{
public:
    static constexpr float kWidth = 1000;
    static constexpr float kHeight = 654;

    // Deletes any open mods window and builds a new one.
    static void Create();
    static void Close();
    // The close icon: back to the main menu with a transition, as Escape.
    static void Quit(unsigned long);
    static void ShowDetails(std::string configFile);
    static void SetTab(unsigned long) {}

    GUI_ModsDialog();
    ~GUI_ModsDialog() override;
    void Draw() override;

    GUI_WindowBackground Background;
    std::string Title;
    GUI_IconButton* PCloseButton = nullptr; // owned by the buttons
    int Tab = 0;                            // the browser is the only page
    GUI_ModsBrowser* PBrowser = nullptr;    // a child

    static GUI_ModsDialog* PTheWindow;
};

class GUI_Mods : public GUI_GameModeBase, public GUIButtonList
{
public:
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    void ProcessInput() override;
    void CheckClick() override;
    void HandleKey(unsigned int scancode) override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
};

GUI_Mods* GUI_GetMods();
