// The program's diagnostics: the debug and error logs and the assertion, error and warning calls.
//
// Two files live in the user folder given to Initialise:
//   "debug/debug.txt"  emptied at start, kept open and line-buffered; "[hh:mm:ss.mmm]- text"
//   "debug/errors.txt" emptied at start, opened/appended/closed per line; "yyyy-mm-dd - hh::mm - text"
// Times are UTC. Before Initialise nothing is written to the debug log.
//
// Reporting never stops the program: GAssert, GError and GWarning always return. Texts are
// cut, never refused: 511 characters for a log line, GError and GWarning, 255 for an assertion
// message, 1023 for a whole assertion report. Boxes go through PlatformUtils::MessageBox.
//
// Threads: the main thread and the worker both log without a lock. A debug line is one
// formatted write on one C stream (the C library serialises it); an error line uses a stream
// of its own that lives for that one write.
//
// Assertion boxes come only from the main thread (the thread that ran Initialise). An assertion
// failed on another thread, or on a path that runs every frame (G_ASSERT_ONCE), is logged and
// shown once per kind (its file and line) in a run: a box asked for off the main thread waits
// for the main thread's next frame (GShowPendingAssertions), and the caller goes on at once.
#pragma once

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

class GDebugEngine
{
public:
    std::vector<std::string> Flags; // debug flags, tested by IsSet
    FILE* PDebugFile = nullptr;     // the debug log, open from Initialise to the end of the run
    FILE* PErrorFile = nullptr;     // the error log, open only while one line is appended
    std::string UserFolder;         // where "debug/" lies; empty until Initialise
    // The thread that shows assertion boxes: the one that built the service, then the one that
    // ran Initialise. Written before any worker starts.
    std::thread::id MainThread = std::this_thread::get_id();

    // Creates folder + "/debug", starts "debug.txt" with its two header lines and empties
    // "errors.txt". Called once by the shell before anything else is logged.
    void Initialise(const std::string& userFolder);
    void DebugOut(const char* text);
    void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ErrorOut(const char* text);
    void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetFlag(const std::string& name);
    bool IsSet(const std::string& name) const;
    // Starts "debug.txt" afresh with only "----DEBUG FILE----".
    void ResetFile();
    // Writes "END DEBUG---" to each open log and closes it.
    void Shutdown();
    void SetDebugHeap(bool);
};

// The process-wide debug service, built on first use.
GDebugEngine* GetDebug();

// On a false condition: builds BugReport ("Assertion failure:filename:%s,linenum:%d,build:%s -- %s"),
// shows the box "Error Occured" offering "Send Bug Report" (a mail to the support address) or
// "Dismiss", then appends the report to the error log. Callers pass __FILE__ and __LINE__. Off
// the main thread it reports as GAssertOnce does.
void GAssert(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// An assertion of a path that runs every frame or off the main thread: on a false condition the
// first report of its kind (file and line) in this run is logged and its box shown (from the
// main thread: at once there, else at its next frame); later ones are dropped. Returns the
// condition, so the caller can step round the fault.
bool GAssertOnce(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Main thread, once a frame: shows the boxes of the assertions that other threads reported.
void GShowPendingAssertions();
// Inside a GDataLocation scope both reports end with the data's file and row:
// "text:file line (data/simulation/policies.csv, row 12)".
// Logs "text:file line" to the error log and shows the box "Error" with "Dismiss".
void GError(const char* text, const char* file, int line);
// Logs "text:file line" to the debug log only.
void GWarning(const char* text, const char* file, int line);
// The same calls with the caller's file and line filled in. Every report names a file
// relative to the source tree ("game/src/sim/SIM_Policy.cpp"): the build maps the tree's
// absolute path out of __FILE__ and the reports drop a leading way up ("../../").
// G_ASSERT takes a printf format and its values.
#define G_ASSERT(condition, ...) GAssert((condition), __FILE__, __LINE__, __VA_ARGS__)
#define G_ASSERT_ONCE(condition, ...) GAssertOnce((condition), __FILE__, __LINE__, __VA_ARGS__)
#define G_ERROR(text) GError((text), __FILE__, __LINE__)
#define G_WARNING(text) GWarning((text), __FILE__, __LINE__)
// Opens a mail to the support address with the subject "bugreport" and BugReport as body.
void GAssertEmail();

// The text of the last assertion report.
constexpr int kBugReportSize = 1024;
extern char BugReport[kBugReportSize];

// Where bug-report mails go: the one place this address is kept.
extern const char* const kSupportMailAddress;

// The build string carried by assertion reports. The engine knows nothing of the game: the
// application hands its version ("1.14") over once at start-up, on the main thread before any
// worker runs (APP_Game's constructor does it); until then the string is empty. Longer texts
// are cut to 31 characters.
void SetBuildString(const char* build);
const char* GetBuildString();
