// The scripted player's tools: the program's screen report, input through the X server, screenshots and the
// program's process.
#pragma once

/*
 * The player starts the real program (quorvane3) with a fresh user folder and the test-only
 * screen report on (QV_UIQUERY, see APP_UIQuery.h), and plays it through XTEST: pointer
 * moves, clicks, the wheel and keys, as a person at the keyboard would. Every target is
 * found in the report; every wait is on the report (a frame count or a condition), with a
 * generous timeout for the sanitizer build. Screenshots are read back from the X server.
 */

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qvplayer
{
struct Rect
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int X() const { return (Left + Right) / 2; }
    int Y() const { return (Top + Bottom) / 2; }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

struct Target;

// One record of the report that can be pointed at: a window, a button, a named element or an area.
struct Element
{
    std::string Kind; // window, button, named, area
    int Depth = 0;
    std::string Class; // the element's class; empty for named elements and areas
    std::string Name;  // "-" when unnamed
    Rect Box;
    std::string Flags;
    std::string Text;
    std::vector<std::string> Owners; // classes of the windows holding it, innermost first, then their names
    int Top = -1; // index in the report's elements of its top-level window; -1 for named elements and areas
    long Order = -1; // its place in the frame's drawing; -1 when not drawn this frame
    int Parent = -1; // index in the report's elements of the window holding it; -1 for none
};

// A line of text drawn in the frame, or a figure standing over a window.
struct Drawing
{
    Rect Box;
    std::string Text; // the line, or the figure's texture
    long Order = -1;  // the flush that drew the line
    int Owner = -1;   // index in the report's elements of the window or button that drew it; -1 for none
};

struct Report
{
    unsigned long Frame = 0;
    int Mode = -1;
    std::string ModeName;
    int Turn = 0;
    bool BLoadingReady = false;
    bool BTransition = false; // a screen transition is running
    std::string Tutorial;
    int Lines = 0; // the map's effect lines at full strength
    std::vector<Element> Elements;
    std::vector<Element> Tooltips; // drawn this frame, above every window: box and first line
    std::vector<Drawing> Texts;    // every line of text drawn this frame, in drawing order
    std::vector<Drawing> Pictures; // figures standing over a window
    long Shade = -1;               // the tutorial's darkening in the drawing order; -1 when none
    std::vector<std::string> Boxes;
    std::vector<std::string> MissingKeys;
    std::vector<std::string> MissingSounds;
    std::string Raw;

    // Parses the report's text; false when it is incomplete (no "end" line).
    bool Parse(const std::string& text);
    bool HasWindow(const std::string& cls) const;
    // A shown top-level window above the element's own covers its middle; a window that passes
    // clicks beside its parts (flag p) covers nothing.
    bool Covered(const Element& e) const;
    // Top-level windows shown, the game mode's own record not counted.
    int TopWindows() const;
    // Each line of text that lies under something else, with what covers it; empty when every
    // text can be read. A line lies under a figure it meets, and under a window or button drawn
    // after it that is not the element that drew it, one of its kind, nor a window holding that one: of its
    // own top-level window, or an advisor's message that is not modal (the player reads both at once) unless
    // the line is on the map's see-through parts (flag p). Other windows above are in front by design; what
    // the tutorial's darkening covers is dimmed on purpose.
    std::vector<std::string> CoveredTexts() const;
    // The first shown element matching the target (labels by the strings' texts) whose middle
    // no window above it covers, or null.
    const Element* Find(const Target& target, const std::map<std::string, std::string>& strings) const;
};

// What to point at: every field that is not empty must match.
struct Target
{
    std::string Kind;  // window, button, named, area
    std::string Class; // exact class
    std::string Name;  // exact name; a trailing '*' matches a prefix
    std::string Key;   // the label is the text of this string key (data/strings.ini)
    std::string Owner; // the class or name of a window holding it
    int Index = 0;     // the nth such element, in the report's order
};

// The texts of section [strings] of a strings file, by key.
std::map<std::string, std::string> ReadStrings(const std::string& path);

class Player
{
public:
    // Opens the X display of $DISPLAY; the program is not started yet.
    Player(std::string program, std::string work, std::string shots);
    ~Player();

    // Starts the program with the user folder under the work folder: fresh on a start after an
    // earlier one, unless keepUser (the same player's files, as after a restart by hand). What
    // was put there before the first start stays.
    void Start(const std::vector<std::string>& args = {}, bool keepUser = false);
    // Waits for the program's exit; its status, or -1 after the timeout (then it is killed).
    int WaitExit(double seconds);
    // False once the program has exited. An instance that exits after starting its successor
    // (the display-mode change's silent restart) hands over: the player is a child subreaper,
    // so the successor becomes its child, and is followed from then on (see Restarts).
    bool Running();
    // The process now followed; -1 when none runs.
    pid_t Pid() const { return Child; }
    // The peak resident memory of the run in kB: the highest of the instances that have exited
    // and the one still running.
    long PeakKB();
    // The exit statuses of the instances that handed over to a successor, oldest first.
    std::vector<int> Restarts;

    // The newest complete report (read again from the file).
    const Report& Read();
    // Reads reports until the condition holds; false after the timeout.
    bool WaitFor(const std::function<bool(const Report&)>& condition, double seconds);
    // Waits until the program has drawn n more frames.
    bool WaitFrames(unsigned long n);
    // The element of the newest report matching the target, or null.
    const Element* Find(const Target& target);

    void Move(int x, int y);
    void Click(int x, int y, int button = 1);
    // A click as a hand gives it: the pointer moves and the button goes down at once (no frame
    // drawn between), is held for holdMs of real time, then comes up.
    void HandClick(int x, int y, int holdMs);
    void Wheel(int x, int y, bool up);
    void Key(const std::string& keysym);
    // Holds the key down while the program draws that many frames.
    void HoldKey(const std::string& keysym, unsigned long frames);
    // Holds the key down until the condition holds (false after the timeout); for what moves by
    // the time a key is held, such as a slider.
    bool HoldKeyUntil(const std::string& keysym, const std::function<bool(const Report&)>& condition,
                      double seconds);
    void Type(const std::string& text);
    // Writes the screen to "<shots>/<name>.png" and remembers it for the index page.
    void Screenshot(const std::string& name);
    // Writes "<shots>/index.html" with every screenshot taken, in order.
    void WriteIndex(const std::string& title);

    std::string UserFolder() const { return Work + "/user/quorvane3"; }
    std::string ErrorLog();
    // Sanitizer and assertion lines of the program's standard error so far.
    std::string ProgramFaults();

    std::map<std::string, std::string> Strings;
    // Commands the program is started through, before its own path: each ends by exec'ing the
    // rest of its command line (as env or unshare do), so the process followed is the program.
    std::vector<std::string> Wrapper;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    double Timeout = 180; // seconds for one wait: the sanitizer build under load is slow

private:
    std::string Program, Work, Shots;
    void* PDisplay = nullptr;
    pid_t Child = -1;
    int ExitStatus = -1;   // of the program's last run
    long ExitedPeakKB = 0; // the highest peak resident memory (kB) of this run's instances that have exited
    bool BStarted = false; // a run was started: the next start without keepUser clears the user folder
    Report Last;
    std::vector<std::string> Taken;
};
} // namespace qvplayer
