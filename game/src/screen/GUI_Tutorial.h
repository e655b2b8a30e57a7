// The tutorial: its steps and windows.
#pragma once

#include <string>

/*
 * The least the simulation core and the script language call of GUI_Tutorial; the steps
 * and windows land with it. A step waits for one notification (an action or a button's
 * name); scripts set it ("WaitFor", "WaitForButton") and end the tutorial ("QuitTutorial").
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_BaseElement;

class GUI_Tutorial
{
public:
    void StartTutorial(std::string name);
    // Reloads the steps with none of them seen (after "tut_seen.ini" was deleted); the steps
    // land with the tutorial's data, until then it only counts its calls.
    void Initialise();
    // Asserts that nothing is pending, then waits for that notification.
    void WaitForAction(std::string name);
    // As WaitForAction, and marks the screen element of that name, when one exists.
    void WaitForButton(std::string name);
    // Clears the highlight, switches every feature on again and stops waiting; an open
    // tutorial window stays.
    void QuitTutorial();
    // Every button and window click passes its name: a match ends the wait (the window and
    // the next step come with the tutorial's data); any other name changes nothing.
    void Notify(std::string name);

    std::string PendingNotificationName; // empty: waiting for nothing
    GUI_BaseElement* PButton = nullptr;  // the element to press, not owned
    bool BRunning = false;
    int Initialisations = 0; // calls of Initialise
};

GUI_Tutorial* GUI_GetTutorial();
