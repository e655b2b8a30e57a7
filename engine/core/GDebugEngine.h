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
// Boxes come once per kind of report in a run, a kind being the place in the code that makes it
// (its file and line, and the cause a caller names): a fault met for every row of a hostile file
// shows one box, not thousands.
// GAssert and GErrorOnce log every report of a kind up to kLoggedRepeats, then a count line at
// every power of two; GAssertOnce (paths that run every frame) logs only the first. Initialise
// starts a new run's count. Assertion boxes come only from the main thread (the thread that ran
// Initialise): one asked for on another thread waits for the main thread's next frame
// (GShowPendingAssertions), and the caller goes on at once.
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
    // "errors.txt"; the kinds of report met so far are forgotten, as at a new run. Called once
    // by the shell before anything else is logged.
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

// On a false condition: builds BugReport ("Assertion failure:filename:%s,linenum:%d,build:%s -- %s",
// ended by the data location when there is one) and appends it to the error log; the first
// report of its kind (file and line) in this run first shows the box "Error Occured" ("An
// unexpected error occured" and the data location) offering "Send Bug Report" (a mail to the
// support address) or "Dismiss". Callers pass __FILE__ and __LINE__. Off the main thread the
// box waits for the main thread's next frame.
void GAssert(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// An assertion of a path that runs every frame or off the main thread: on a false condition the
// first report of its kind (file and line) in this run is logged and its box shown (from the
// main thread: at once there, else at its next frame); later ones are counted, not formatted
// and not logged. Returns the condition, so the caller can step round the fault.
bool GAssertOnce(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Main thread, once a frame: shows the boxes of the assertions that other threads reported.
void GShowPendingAssertions();
// Inside a GDataLocation scope every report ends with the data's file and row:
// "text:file line (data/simulation/policies.csv, row 12)".
// Logs "text:file line" to the error log and shows the box "Error" with "Dismiss".
void GError(const char* text, const char* file, int line);
// Logs "text:file line" to the debug log only.
void GWarning(const char* text, const char* file, int line);
// GError for a fault that data can repeat without bound (a script's unknown command, a bad
// equation, a full pool): the first of its kind (file and line) in this run logs and shows its
// box; later ones are logged as GAssert's repeats are, without a box.
void GErrorOnce(const char* text, const char* file, int line);
// GErrorOnce for a place whose faults have causes of their own (a file that cannot be written for
// want of room, or of permission): each cause is a kind of its own, its first report boxed.
void GErrorOnce(const char* text, const char* file, int line, const std::string& cause);
// The same calls with the caller's file and line filled in. Every report names a file
// relative to the source tree ("game/src/sim/SIM_Policy.cpp"): the build maps the tree's
// absolute path out of __FILE__ and the reports drop a leading way up ("../../").
// G_ASSERT takes a printf format and its values.
#define G_ASSERT(condition, ...) GAssert((condition), __FILE__, __LINE__, __VA_ARGS__)
#define G_ASSERT_ONCE(condition, ...) GAssertOnce((condition), __FILE__, __LINE__, __VA_ARGS__)
#define G_ERROR(text) GError((text), __FILE__, __LINE__)
#define G_ERROR_ONCE(text) GErrorOnce((text), __FILE__, __LINE__)
#define G_WARNING(text) GWarning((text), __FILE__, __LINE__)
// Opens a mail to the support address with the subject "bugreport" and BugReport as body.
void GAssertEmail();

// Reports of one kind written to the error log in full; past that only the counts 128, 256, ...
constexpr long long kLoggedRepeats = 100;

// The text of the last assertion report logged on the main thread (or shown from its queue).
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
