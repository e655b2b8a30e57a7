// The debug and error logs and the assertion, error and warning reports.
#include "GDebugEngine.h"

#include "GDataLocation.h"
#include "GUtils.h"
#include "PlatformUtils.h"

#include <cstdarg>
#include <mutex>
#include <set>
#include <utility>

char BugReport[kBugReportSize];

// Our own support inbox; changing it here changes every bug-report mail.
const char* const kSupportMailAddress = "bugs@quorvane3.example";

namespace
{
constexpr int kLineSize = 512;         // Debug, Error, GError, GWarning keep 511 characters
constexpr int kMessageSize = 256;      // an assertion message keeps 255 characters
constexpr int kDebugBufferSize = 1024; // the debug log's line buffer
constexpr const char* kDebugHeader = "----DEBUG FILE----";
constexpr const char* kLogEnd = "END DEBUG---\n";
constexpr const char* kBugReportSubject = "bugreport";
constexpr int kBuildSize = 32; // the build string keeps 31 characters

// Written once at start-up, read by assertion reports on any thread afterwards.
char BuildString[kBuildSize] = "";

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

// The build maps the source tree's absolute path out of __FILE__; a source handed to the
// compiler by a relative path still starts with the way up from the build folder
// ("../../../engine/core/GFile.cpp"), which goes too.
const char* InSourceTree(const char* file)
{
    file = OrEmpty(file);
    while (file[0] == '.' && (file[1] == '/' || (file[1] == '.' && file[2] == '/')))
        file += file[1] == '/' ? 2 : 3;
    return file;
}

// Assertions reported once per kind, from any thread: the kinds met so far and the reports
// that wait for the main thread's box. Both under OnceLock.
std::mutex OnceLock;
std::set<std::pair<std::string, int>> KindsReported;
std::vector<std::string> PendingBoxes;

bool OnMainThread()
{
    return std::this_thread::get_id() == GetDebug()->MainThread;
}

// "Assertion failure:filename:%s,linenum:%d,build:%s -- %s", cut at 1023 characters.
std::string FormatReport(const char* file, int line, const char* format, va_list args)
{
    char message[kMessageSize];
    vsnprintf(message, sizeof(message), OrEmpty(format), args);
    char report[kBugReportSize];
    snprintf(report, sizeof(report), "Assertion failure:filename:%s,linenum:%d,build:%s -- %s",
             InSourceTree(file), line, OrEmpty(GetBuildString()), message);
    return report;
}

// The box of one report, on the main thread: the mail when the player asks for it.
void AskAboutReport(const std::string& report)
{
    snprintf(BugReport, sizeof(BugReport), "%s", report.c_str());
    const int choice = PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error Occured",
                                                 "An unexpected error occured", "Send Bug Report", "Dismiss");
    if (choice == 0) GAssertEmail();
}

// The first report of its kind is logged, and its box shown now on the main thread or queued
// for it; later reports of the kind are dropped.
void ReportOnce(const char* file, int line, const std::string& report)
{
    {
        std::lock_guard<std::mutex> lock(OnceLock);
        if (!KindsReported.insert({InSourceTree(file), line}).second) return;
        if (!OnMainThread()) PendingBoxes.push_back(report);
    }
    if (OnMainThread()) AskAboutReport(report);
    GetDebug()->ErrorOut(report.c_str());
}

// Opens the debug log afresh, line-buffered so that each line reaches the disk at once.
FILE* OpenDebugLog(const std::string& folder)
{
    FILE* file = PlatformUtils::OpenFile(folder + "/debug/debug.txt", "w");
    if (file) setvbuf(file, nullptr, _IOLBF, kDebugBufferSize);
    return file;
}
} // namespace

void GDebugEngine::Initialise(const std::string& userFolder)
{
    UserFolder = userFolder;
    MainThread = std::this_thread::get_id();
    EnsureDirectoryExists((UserFolder + "/debug").c_str());
    if (PDebugFile) fclose(PDebugFile);
    PDebugFile = OpenDebugLog(UserFolder);
    if (PDebugFile)
    {
        DebugOut(kDebugHeader);
        DebugOut(PlatformUtils::GetOSDetails().c_str());
    }
    // The error log starts empty; each line opens it again.
    if (FILE* errors = PlatformUtils::OpenFile(UserFolder + "/debug/errors.txt", "w")) fclose(errors);
}

void GDebugEngine::DebugOut(const char* text)
{
    if (!PDebugFile) return;
    const TimeParts t = PlatformUtils::GetTimePartsForNow(false);
    // One formatted write per line: the C library keeps lines of two threads apart.
    fprintf(PDebugFile, "[%02d:%02d:%02d.%03d]- %s\n", t.Hours, t.Minutes, t.Seconds, t.Milliseconds,
            OrEmpty(text));
}

void GDebugEngine::Debug(const char* format, ...)
{
    char text[kLineSize];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), OrEmpty(format), args);
    va_end(args);
    DebugOut(text);
}

void GDebugEngine::ErrorOut(const char* text)
{
    // Before Initialise there is no user folder: the line is dropped rather than written
    // relative to the file-system root.
    if (UserFolder.empty()) return;
    // A stream of its own for each line, so two threads appending never share one.
    FILE* file = PlatformUtils::OpenFile(UserFolder + "/debug/errors.txt", "a");
    if (!file) return;
    const TimeParts t = PlatformUtils::GetTimePartsForNow(false);
    fprintf(file, "%4d-%02d-%02d - %02d::%02d - %s\n", t.Year, t.Month, t.Day, t.Hours, t.Minutes,
            OrEmpty(text));
    fflush(file);
    fclose(file);
}

void GDebugEngine::Error(const char* format, ...)
{
    char text[kLineSize];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), OrEmpty(format), args);
    va_end(args);
    ErrorOut(text);
}

void GDebugEngine::SetFlag(const std::string& name)
{
    Flags.push_back(name);
}

bool GDebugEngine::IsSet(const std::string& name) const
{
    for (const std::string& flag : Flags)
    {
        if (flag == name) return true;
    }
    return false;
}

void GDebugEngine::ResetFile()
{
    if (PDebugFile) fclose(PDebugFile);
    PDebugFile = OpenDebugLog(UserFolder);
    if (PDebugFile) DebugOut(kDebugHeader);
}

void GDebugEngine::Shutdown()
{
    for (FILE** log : {&PDebugFile, &PErrorFile})
    {
        if (*log)
        {
            fputs(kLogEnd, *log);
            fclose(*log);
            *log = nullptr;
        }
    }
}

void GDebugEngine::SetDebugHeap(bool) {}

GDebugEngine* GetDebug()
{
    static GDebugEngine debug;
    return &debug;
}

void SetBuildString(const char* build)
{
    snprintf(BuildString, sizeof(BuildString), "%s", OrEmpty(build));
}

const char* GetBuildString()
{
    return BuildString;
}

void GAssert(bool condition, const char* file, int line, const char* format, ...)
{
    if (condition) return;
    va_list args;
    va_start(args, format);
    const std::string report = FormatReport(file, line, format, args);
    va_end(args);
    // Off the main thread no box may wait: the worker would stop the game in it.
    if (!OnMainThread())
    {
        ReportOnce(file, line, report);
        return;
    }
    AskAboutReport(report);
    GetDebug()->ErrorOut(BugReport);
}

bool GAssertOnce(bool condition, const char* file, int line, const char* format, ...)
{
    if (condition) return true;
    {
        // A path that runs every frame meets its fault every frame: nothing is formatted again.
        std::lock_guard<std::mutex> lock(OnceLock);
        if (KindsReported.count({InSourceTree(file), line})) return false;
    }
    va_list args;
    va_start(args, format);
    const std::string report = FormatReport(file, line, format, args);
    va_end(args);
    ReportOnce(file, line, report);
    return false;
}

void GShowPendingAssertions()
{
    if (!OnMainThread()) return;
    std::vector<std::string> reports;
    {
        std::lock_guard<std::mutex> lock(OnceLock);
        reports.swap(PendingBoxes);
    }
    for (const std::string& report : reports)
        AskAboutReport(report);
}

void GError(const char* text, const char* file, int line)
{
    char formatted[kLineSize];
    snprintf(formatted, sizeof(formatted), "%s:%s %d%s", OrEmpty(text), InSourceTree(file), line,
             GDataLocation::Describe().c_str());
    GetDebug()->ErrorOut(formatted);
    PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error", formatted, "Dismiss", "");
}

void GWarning(const char* text, const char* file, int line)
{
    char formatted[kLineSize];
    snprintf(formatted, sizeof(formatted), "%s:%s %d%s", OrEmpty(text), InSourceTree(file), line,
             GDataLocation::Describe().c_str());
    GetDebug()->DebugOut(formatted);
}

void GAssertEmail()
{
    LaunchEmail(kBugReportSubject, BugReport, kSupportMailAddress);
}
