// The test-only report of what is on screen: game mode, windows, buttons and their rectangles, for a scripted
// player.
#pragma once

/*
 * Off in a normal run. With the environment variable QV_UIQUERY set to a folder, the
 * program writes "<folder>/ui.txt" after every frame (through a temporary file and a
 * rename, so a reader never sees half a report), and its message boxes do not block: each
 * is recorded, answered with its first button, and listed in every later report.
 *
 * The report is plain text, one record a line, fields separated by tabs (texts have their
 * tabs and line breaks turned into spaces):
 *   frame <n>                       frames drawn so far
 *   mode <number> <name>            the current game mode
 *   pid <n>                         the process writing the report (a silent restart changes it)
 *   display <windowed|fullscreen> <w>x<h> <window|desktop|fullscreen>  the windowed flag the
 *                                   program started with, the window's size, and what SDL
 *                                   made of it (a windowed size equal to the desktop's is a
 *                                   full-desktop window)
 *   turn <n>                        turns played (SIM_Gameplay::CurrentTurn)
 *   loading <busy|ready>            the loading screen's job: still running, or collected
 *   transition <running|idle>       the screen transition between two modes
 *   tutorial <message name|->       the tutorial message showing
 *   lines <n>                       the map's effect lines drawn at full strength
 *   window <depth> <class> <name|-> <l,t,r,b> <flags> <text> <order>   top-level windows top first,
 *                                   each followed by its children (depth 1, 2 ...); flags are
 *                                   letters: m modal, f full screen, h hidden, p passes a
 *                                   click beside its own parts on to what lies below; the
 *                                   text is a message's, confirmation's, check-box group's,
 *                                   edit box's or drop-down entry's text, the subject of a
 *                                   statistic's, situation's or policy's details, a focus group's
 *                                   chosen voter's name, the new-policies window's sector,
 *                                   a change-marker pile's state (collapsed, expanding,
 *                                   expanded, collapsing); the order is the element's place
 *                                   in this frame's drawing (GUI_BaseElement::DrawnOrder), "-"
 *                                   when it was not drawn through DrawMarked this frame
 *   button <depth> <class> <name|-> <l,t,r,b> <flags> <label> <order>  after the window (or
 *                                   mode) holding it; flags: d disabled, h hidden, s selected or
 *                                   checked (a check button's rectangle is its box); a
 *                                   button without a label is shown by its tooltip's first line
 *   picture <l,t,r,b> <texture>     a figure standing over the window record before it (the
 *                                   attack report's and the game over's), drawn with it
 *   shade <order>                   the tutorial highlighter's darkening, when drawn this frame
 *   text <order> <l,t,r,b> <owner> <text>  every line of text drawn this frame, in drawing
 *                                   order: the order of the flush that drew it, its box, and
 *                                   the number of the window or button record (counted from 0
 *                                   over those records) whose drawing queued it, -1 for none
 *                                   (the game mode's own, the tooltips)
 *   named <name> <l,t,r,b> <drawn|->  every named element (GUI_BaseElement::NamedElements)
 *   area <name> <l,t,r,b>           a clickable place that is no element (the credits link;
 *                                   SECTOR_<policy group>: a spot inside that map sector)
 *   tooltip <l,t,r,b> <first line>  every tooltip drawn in the frame
 *   box <title> <text>              every message box so far, oldest first
 *   missingkey <key>                every string key looked up and absent, first time each
 *                                   (a text with spaces, shown as written, is no key)
 *   missingsound <path>             every sound file that did not load
 *   end
 * While a worker job runs (SIM_ThreadManager) the report holds only frame, mode, pid, display,
 * "loading busy" and the boxes: the worker may delete windows meanwhile. Rectangles are screen pixels. The
 * mode's own buttons come first with depth 0 after the line "window 0 <mode class> mode <the whole screen>
 * ...". Main thread only.
 */

#include "GUtils.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class GUI_BaseElement;
class GUI_WindowBase;
class GUIButtonList;

class APP_UIQuery
{
public:
    // Switches the report on when QV_UIQUERY names a folder: installs the box and key hooks.
    void Start();
    bool IsOn() const { return !Folder.empty(); }
    // After a frame: writes the report when on.
    void Frame();
    // The report as it would be written now.
    std::string Report();

    std::string Folder;       // empty: off
    unsigned long Frames = 0; // frames reported
    // A job's message boxes and translation look-ups come from the worker while the main thread
    // reports: both lists are kept under RecordLock.
    std::mutex RecordLock;
    std::vector<std::string> Boxes;       // "title\ttext", oldest first
    std::vector<std::string> MissingKeys; // each once

    // A line of text queued for drawing, and the element whose drawing queued it.
    struct Line
    {
        std::string Text;
        RECT Box;
        const GUI_BaseElement* POwner; // compared only: it may be gone by the report
        unsigned long Order;           // the flush that drew it (GUI_BaseElement::DrawCount)
    };
    std::vector<Line> Queued;     // waiting for the text queue's next flush
    std::vector<Line> Drawn;      // drawn this frame
    unsigned long FrameStart = 0; // GUI_BaseElement::DrawCount when the frame began

private:
    void AddWindow(std::string& out, GUI_WindowBase* window, int depth, const char* flags);
    void AddButtons(std::string& out, GUIButtonList* list, int depth);
    // " <order>" of the element drawn this frame, " -" otherwise; numbers its record.
    std::string Order(const GUI_BaseElement& e);
    std::map<const GUI_BaseElement*, int> Records; // window and button records by element, this report
};

APP_UIQuery* APP_GetUIQuery();
