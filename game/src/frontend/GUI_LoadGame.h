// The load-game screen (mode 6): a centred window listing the saved games of the user's save
// folder, one strip per file with its name, its date and the load and delete buttons.
#pragma once

/*
 * The list is read from the folder on every Activate and after every delete or refused load.
 * Only files whose names end exactly in ".xml" are listed: the loader adds a lower-case
 * ".xml" to the name a strip passes on, so another spelling would list and never load. A
 * strip's date comes from the file's first lines (the header leads every save), quietly: a
 * damaged file lists with an empty date and no box, and no save is read whole to list it.
 * A strip's delete icon asks first (a confirmation naming the save); only its OK deletes the
 * file. A strip's buttons may delete the strip and rebuild the list inside their own click; the
 * toolkit's liveness tokens make that safe. One instance through GUI_GetLoadGame(). Main
 * thread only.
 */

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"
#include "GUI_SaveFileList.h"
#include "GUI_SaveFileStrip.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_IconButton;
class GUI_ScrollingWindow;

// The date stored in the header of the saved game at `path`, read from the file's first short
// lines only (a few hundred bytes, however large the file); "" (with a line in the debug log) when
// the file is missing or has no date there.
std::string GUI_ReadSaveDate(const std::string& path);

// The save name a listed path stands for: without its folder and its ".xml".
std::string GUI_SaveDisplayName(const std::string& path);

class GUI_LoadGameStrip : public GUI_SaveFileStrip
{
public:
    explicit GUI_LoadGameStrip(std::string path);

    // Places the buttons, the background and the cropped texts after the strip was placed.
    void Initialise();

    // Button callbacks; the argument is the strip.
    static void Load(unsigned long strip);
    static void Delete(unsigned long strip);

    GUI_IconButton* PLoadButton = nullptr;   // owned through the buttons
    GUI_IconButton* PDeleteButton = nullptr; // owned through the buttons
};

class GUI_LoadGameList : public GUI_SaveFileList<GUI_LoadGameStrip>
{
};

class GUI_LoadGame : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_LoadGame();
    virtual ~GUI_LoadGame();

    void Draw() override;
    void HandleKey(unsigned int scancode) override;
    void ProcessInput() override;
    void CheckClick() override;
    void Activate() override;
    void Deactivate() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    // Back to the main menu, with a transition.
    static void Quit(unsigned long unused);
    // Reads the folder again.
    void Refresh();
    // The delete confirmation's OK and cancel: the file asked about goes, or stays.
    static void ConfirmDelete(unsigned long unused);
    static void CancelDelete(unsigned long unused);

    GUI_IconButton* PCloseIcon = nullptr; // owned through the buttons
    RECT PanelRect{0, 0, 0, 0};
    GUI_LoadGameList* PList = nullptr; // owned
    GUI_WindowBackground Background;
    std::string Title;
    std::string PendingDelete; // the save a delete confirmation is asking about
};

GUI_LoadGame* GUI_GetLoadGame();
