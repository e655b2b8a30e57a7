// The save dialog: the player names the game in progress and saves it, over the game screen,
// with the saves already in the folder listed below the name box.
#pragma once

/*
 * Opened by the in-game options' save button (one open at a time, PTheWindow; Create
 * replaces the open one). Not modal: the game screen behind it still takes clicks. The name
 * box holds the keyboard from the start, takes at most 32 characters and refuses those a
 * file name cannot hold ("." and the path separators among them). The name saved is the
 * box's text without its leading and trailing spaces; while that is empty the save button
 * is disabled. A name that exists asks before overwriting; the dialog stays behind the
 * question. A save the worker refuses (a job runs) keeps the dialog and its name: the dialog
 * goes only once the job has started, with the switch to the loading screen.
 *
 * The list shows the same files as the load screen (exact ".xml" names, dates read quietly
 * from each file's head). A strip's delete icon deletes its file at once and rebuilds the
 * whole dialog, so a name typed so far is lost. Deleting happens inside the icon's own
 * click; the toolkit's liveness tokens make that safe. Main thread only.
 */

#include "GUI_Dialog.h"
#include "GUI_SaveFileList.h"
#include "GUI_SaveFileStrip.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_IconButton;
class GUI_ScrollingWindow;
class GUI_TextEditWindow;

class GUI_SaveGameStrip : public GUI_SaveFileStrip
{
public:
    explicit GUI_SaveGameStrip(std::string path);

    // Places the delete icon, the frame and the cropped texts after the strip was placed.
    void Initialise();

    // The delete icon's callback; the argument is the strip.
    static void Delete(unsigned long strip);

    GUI_IconButton* PDeleteButton = nullptr; // owned through the buttons
};

class GUI_SaveGameList : public GUI_SaveFileList<GUI_SaveGameStrip>
{
};

class GUI_SaveGame : public GUI_Dialog
{
public:
    static constexpr float kWidth = 550;
    static constexpr float kHeight = 700;
    static constexpr int kMaxNameLength = 32;

    static void Create();
    static void Close();
    // The save button: asks first when the name exists, else saves.
    static void AttemptSave(unsigned long unused);
    // Starts the save job; also the overwrite question's confirm callback.
    static void Save(unsigned long unused);

    GUI_SaveGame();
    ~GUI_SaveGame() override;
    void Draw() override;

    // The name the game would be saved under: the box's text, trimmed of spaces.
    std::string SaveName() const;
    // "<save folder>/<name>.xml".
    static std::string SavePath(const std::string& name);

    GUI_ButtonText* PSaveButton = nullptr;  // owned through the buttons
    GUI_TextEditWindow* PNameBox = nullptr; // a child
    RECT NameBoxRect{0, 0, 0, 0};           // the dark backing behind the box
    GUI_SaveGameList* PList = nullptr;      // a child

    static GUI_SaveGame* PTheWindow;
};
