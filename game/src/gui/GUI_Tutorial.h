// The tutorial: the advisor's messages, the sequences they form and which of them were seen.
#pragma once

/*
 * The messages come from "data/tutorial.csv" (its "#" rows; columns: marker, id, name,
 * title, modal, x, y, width, show Next, end script, start script, text). A screen starts a
 * sequence by the name of its first message; it runs only when that message was never
 * shown, then goes on with id + 1, id + 2, ... whatever their names, until an id is missing.
 * Each message either waits for Next or for a click on a named element (a button or a
 * window): every button and window click passes its name to Notify. Every message shown is
 * remembered in "tut_seen.ini" in the user folder, rewritten whole each time.
 *
 * Quitting (the window's Quit, the script command "QuitTutorial", or the window closed any
 * other way, such as Escape or the game screen closing its dialogs) clears the highlight,
 * the disabled features, the allowed buttons and the pending name, so the interface is never
 * left locked. Main thread only.
 */

#include <list>
#include <string>

class GUI_TutorialEvent
{
public:
    // Reads one "#" row of the table.
    static GUI_TutorialEvent* FromRow(std::string const& row);
    // Shows the message: its window in place of any open one, then its start script.
    void Trigger();
    // Runs the end script; called when the message's window is destroyed.
    void Finish();

    int ID = -1;
    std::string Name;
    std::string Title;
    std::string Text;
    std::string EndScript;
    float X = 0; // negative: from the screen's right edge
    float Y = 0; // negative: from the screen's bottom edge
    bool BTriggered = false;
    std::string StartScript;
    bool BShowNext = false;
    bool BModal = false;
    int Width = 0;
};

class GUI_Tutorial
{
public:
    static constexpr const char* kTable = "data/tutorial.csv";
    static constexpr const char* kSeenFile = "tut_seen.ini";

    virtual ~GUI_Tutorial();

    // Closes an open tutorial window, then loads the messages and the seen list again.
    void Initialise();
    // Deletes every message and empties both lists.
    void Clear();
    // Starts the sequence whose first message has this name, unless it was seen.
    void StartTutorial(std::string name);
    void SeeEvent(GUI_TutorialEvent* event);
    // Asserts that nothing is pending, then waits for that notification.
    void WaitForAction(std::string name);
    // As WaitForAction, and enables the button of that name when one exists now.
    void WaitForButton(std::string name);
    // The script command: ends the tutorial; an open tutorial window stays.
    void QuitTutorial();
    // Every button and window click passes its name: the awaited one closes the message and
    // shows the next; any other name, and the tutorial window's own buttons, change nothing.
    void Notify(std::string name);
    // The Next button.
    void NextEvent();
    // The Quit button, and any closing of the window that neither Next nor a notification made.
    void CancelTutorial();

    GUI_TutorialEvent* GetEventFromName(std::string const& name);
    GUI_TutorialEvent* GetEventFromID(int id);
    bool IsSeen(GUI_TutorialEvent const* event) const;
    std::string SeenFile() const;

    std::list<GUI_TutorialEvent*> Seen;   // not owned; in the order shown, repeats kept
    std::list<GUI_TutorialEvent*> Events; // owned, in file order
    int CurrentID = -1;                   // -1 while no sequence runs
    bool BRunning = false;
    std::string PendingNotificationName; // empty: waiting for nothing
    int Initialisations = 0;             // calls of Initialise

private:
    // Shows the message after the current one, or ends the sequence.
    void Advance();
    // Everything a quit resets, leaving the window alone.
    void EndTutorial();
};

GUI_Tutorial* GUI_GetTutorial();
