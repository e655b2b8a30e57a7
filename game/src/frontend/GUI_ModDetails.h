// The mods screen's details pane: the shown mod's name, author, status and description, with
// the buttons to enable, disable and uninstall it.
#pragma once

/*
 * Showing a mod reads its description and nothing else; only the player's buttons change the
 * registry. A mod without a "name" cannot be told apart in "mod_status.ini" (the reader skips
 * an empty line), so it shows neither enable nor disable. With no mod shown the uninstall
 * button is disabled. Uninstalling asks first (it may remove a whole folder) and deletes only
 * inside a mods folder (APP_ModRemover.h); a refusal or a file left behind is shown in a
 * message. Every change marks the mission catalogue stale, so the mission browser lists what
 * is enabled now. One at a time (PTheWindow); main thread only.
 */

#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <string>

class GUI_ButtonText;
class GUI_TextContainer;

class GUI_ModDetails : public GUI_WindowBase
{
public:
    GUI_ModDetails();
    ~GUI_ModDetails() override;

    // Places the buttons and the description box after the pane was placed.
    void Initialise();
    // Shows the description at the path; "" empties the pane.
    void SetMod(std::string configFile);
    void Draw() override;

    // Button callbacks.
    static void Enable(unsigned long);
    static void Disable(unsigned long);
    // Asks first; the argument is the pane.
    static void Uninstall(unsigned long pane);
    static void ConfirmUninstall(unsigned long);

    std::string ConfigFile, Name, GUIName, Author, Description;
    std::string AuthorLabel, StatusLabel;
    std::string StatusText;
    GUI_TextContainer* PText = nullptr; // a child
    RECT TextRect{0, 0, 0, 0};
    GUI_ButtonText* PEnableButton = nullptr; // owned by the buttons
    GUI_ButtonText* PDisableButton = nullptr;
    GUI_ButtonText* PUninstallButton = nullptr;
    LibColor FillColour{255, 255, 255, 255};

    static GUI_ModDetails* PTheWindow;

private:
    // The pane's look for an enabled or disabled mod; the registry is not touched.
    void ShowStatus(bool enabled);
};
