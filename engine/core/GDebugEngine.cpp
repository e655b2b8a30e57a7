// The debug and error logs and the assertion, error and warning reports.
#include "GDebugEngine.h"

#include "GDataLocation.h"
#include "GUtils.h"
#include "PlatformUtils.h"

#include <cstdarg>
#include <map>
#include <mutex>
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

// The reports of each kind (the place in the code: file and line) made in this run, and the
// assertion boxes that wait for the main thread. Both under TallyLock.
struct PendingBox
{
    std::string Report; // the bug report the box offers to mail
    std::string Where;  // the data location at the report, for the box's text
};
std::mutex TallyLock;
std::map<std::pair<std::string, int>, long long> Tally;
std::vector<PendingBox> PendingBoxes;

bool OnMainThread()
{
    return std::this_thread::get_id() == GetDebug()->MainThread;
}

// Counts one report of the kind; the result is its number in this run, from 1. A place whose
// faults have causes of their own counts each cause apart.
long long CountReport(const char* file, int line, const std::string& cause = std::string())
{
    std::string kind = InSourceTree(file);
    if (!cause.empty()) kind += "#" + cause;
    std::lock_guard<std::mutex> lock(TallyLock);
    return ++Tally[{kind, line}];
}

// The first kLoggedRepeats reports of a kind are logged in full, later ones only at each power
// of two, so a fault repeated for every row of a file costs a few lines.
bool IsLogged(long long number)
{
    return number <= kLoggedRepeats || (number & (number - 1)) == 0;
}

void LogReport(const char* text, long long number)
{
    if (number <= kLoggedRepeats)
        GetDebug()->ErrorOut(text);
    else
        GetDebug()->ErrorOut(
            (std::string(text) + " [reported " + std::to_string(number) + " times]").c_str());
}

// "Assertion failure:filename:%s,linenum:%d,build:%s -- %s" and the data location, cut at 1023
// characters.
std::string FormatReport(const char* file, int line, const char* format, va_list args)
{
    char message[kMessageSize];
    vsnprintf(message, sizeof(message), OrEmpty(format), args);
    char report[kBugReportSize];
    snprintf(report, sizeof(report), "Assertion failure:filename:%s,linenum:%d,build:%s -- %s%s",
             InSourceTree(file), line, OrEmpty(GetBuildString()), message, GDataLocation::Describe().c_str());
    return report;
}

// The box of one report, on the main thread after BugReport holds it: the mail when the player
// asks for it.
void AskAboutReport(const std::string& where)
{
    const std::string text = "An unexpected error occured" + where;
    const int choice = PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error Occured", text,
                                                 "Send Bug Report", "Dismiss");
    if (choice == 0) GAssertEmail();
}

// The n-th assertion report of its kind, one the log takes (IsLogged): the first shows its box
// (now on the main thread, else queued for it).
void ReportAssertion(const std::string& report, long long number)
{
    const std::string where = GDataLocation::Describe();
    if (OnMainThread())
    {
        snprintf(BugReport, sizeof(BugReport), "%s", report.c_str());
        if (number == 1) AskAboutReport(where);
    }
    else if (number == 1)
    {
        std::lock_guard<std::mutex> lock(TallyLock);
        PendingBoxes.push_back({report, where});
    }
    LogReport(report.c_str(), number);
}

// "text:file line" and the data location, cut at 511 characters.
std::string FormatError(const char* text, const char* file, int line)
{
    char formatted[kLineSize];
    snprintf(formatted, sizeof(formatted), "%s:%s %d%s", OrEmpty(text), InSourceTree(file), line,
             GDataLocation::Describe().c_str());
    return formatted;
}

void ShowErrorBox(const std::string& text)
{
    PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error", text, "Dismiss", "");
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
    {
        std::lock_guard<std::mutex> lock(TallyLock);
        Tally.clear();
        PendingBoxes.clear();
    }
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
    // Past the logged repeats most reports write nothing: they are counted and nothing else.
    const long long number = CountReport(file, line);
    if (!IsLogged(number)) return;
    va_list args;
    va_start(args, format);
    const std::string report = FormatReport(file, line, format, args);
    va_end(args);
    ReportAssertion(report, number);
}

bool GAssertOnce(bool condition, const char* file, int line, const char* format, ...)
{
    if (condition) return true;
    // A path that runs every frame meets its fault every frame: nothing is formatted again.
    const long long number = CountReport(file, line);
    if (number > 1) return false;
    va_list args;
    va_start(args, format);
    const std::string report = FormatReport(file, line, format, args);
    va_end(args);
    ReportAssertion(report, number);
    return false;
}

void GShowPendingAssertions()
{
    if (!OnMainThread()) return;
    std::vector<PendingBox> boxes;
    {
        std::lock_guard<std::mutex> lock(TallyLock);
        boxes.swap(PendingBoxes);
    }
    for (const PendingBox& box : boxes)
    {
        snprintf(BugReport, sizeof(BugReport), "%s", box.Report.c_str());
        AskAboutReport(box.Where);
    }
}

void GError(const char* text, const char* file, int line)
{
    const std::string formatted = FormatError(text, file, line);
    GetDebug()->ErrorOut(formatted.c_str());
    ShowErrorBox(formatted);
}

void GErrorOnce(const char* text, const char* file, int line)
{
    GErrorOnce(text, file, line, std::string());
}

void GErrorOnce(const char* text, const char* file, int line, const std::string& cause)
{
    // Past the logged repeats most reports write nothing: they are counted and nothing else.
    const long long number = CountReport(file, line, cause);
    if (!IsLogged(number)) return;
    const std::string formatted = FormatError(text, file, line);
    LogReport(formatted.c_str(), number);
    if (number == 1) ShowErrorBox(formatted);
}

void GWarning(const char* text, const char* file, int line)
{
    GetDebug()->DebugOut(FormatError(text, file, line).c_str());
}

void GAssertEmail()
{
    LaunchEmail(kBugReportSubject, BugReport, kSupportMailAddress);
}
