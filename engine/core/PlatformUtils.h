// The thin layer between the game and the operating system: folders, launching, message boxes,
// clocks, and the plain and archive-aware file openers.
//
// Everything else reaches the operating system through these static functions (and GFile).
// Folders: the resource folder holds the installed "data/" folder and becomes the working
// folder at start-up; the user folder is the per-user application-data folder.
// Launching (web pages, mails, files, relaunching the program) is fork/exec with an argument
// vector, never a shell, so no text from data can become a command; children are reaped.
// Every message box of the program goes through MessageBox, and both MessageBox and the
// launchers have a hook for tests, so that no test waits for a click or starts a program.
//
// Threads: the folder and launch functions are called from the main thread; an assertion box
// and its mail may come from the worker. The hooks are set by tests before anything runs.
//
// The file functions (CorrectFileName .. SetWorkingDir) live in PlatformUtilsFiles.cpp.
#pragma once

#include <zzip/zzip.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <sys/types.h>
#include <string>
#include <vector>

// The current time broken into parts (UTC or local).
struct TimeParts
{
    int32_t Milliseconds; // 0..999
    int32_t Seconds;
    int32_t Minutes;
    int32_t Hours; // 0..23
    int32_t Day;   // day of the month, 1..31
    int32_t Month; // 1..12
    int32_t Year;  // full year, such as 2014
};

class PlatformUtils
{
public:
    // The icon of a message box: 2 error, 1 warning, any other value information.
    using IconType = int;
    static constexpr IconType ICON_INFORMATION = 0;
    static constexpr IconType ICON_WARNING = 1;
    static constexpr IconType ICON_ERROR = 2;

    // The installed resource folder (the one that holds "data/"), without a trailing "/".
    // Found in this order:
    //   1. the environment variable QV_RESOURCE_DIR, when set and not empty;
    //   2. walking up from the folder of the running executable (/proc/self/exe), the first
    //      folder that holds a "res" folder (the build tree: <build>/res) or a
    //      "share/quorvane3" folder (an installed tree: <prefix>/share/quorvane3);
    //   3. the current working folder.
    static std::string GetResourceDirectory();
    // The user's folder for application data, without a trailing "/": $XDG_DATA_HOME when it
    // is set to an absolute path, else $HOME/.local/share. The shell appends "/quorvane3".
    static std::string GetUserPersonalDirectory();
    // The program's own executable (/proc/self/exe), as LaunchApplication accepts it.
    static std::string GetSelfExecutable();
    // One line describing the operating system (from uname).
    static std::string GetOSDetails();

    // The launchers return at once and report nothing.
    static void LaunchWebPage(const std::string& url);
    // Opens "mailto:<address>?subject=<subject>&body=<body>" with the subject and the body
    // percent-escaped as UTF-8.
    static void LaunchEmail(const std::string& subject, const std::string& body, const std::string& address);
    // Opens the file or folder with its default application; the path is used as given
    // (a relative path resolves against the working folder, the resource folder).
    static void LaunchFile(const std::string& path, bool inResources);
    // Starts a new instance of the application with the arguments, without waiting for it.
    // The started program holds none of this program's descriptors but the standard three.
    static void LaunchApplication(const std::string& application, const std::vector<std::string>& arguments);
    static bool ApplyPatch(const std::string& file);

    // A modal box over the program's window. One button when button2 is empty. Returns 0 for
    // the first button (Return), 1 for the second (Escape), -1 when the box could not be
    // shown or was closed without a button. With QV_MESSAGE_BOXES=stderr in the environment
    // (scripts, CI) the box is one line on stderr instead and takes its first button.
    static int MessageBox(IconType icon, const std::string& title, const std::string& text,
                          const std::string& button1, const std::string& button2);

    // The Unicode code point of a Windows-1252 byte (the mail texts' table; typed text is
    // converted back through it).
    static char16_t Cp1252ToUnicode(unsigned char byte);
    // Milliseconds since the process first read the clock.
    static uint32_t GetTicks();
    static TimeParts GetTimePartsForNow(bool local);

    // ---- Files (PlatformUtilsFiles.cpp) ----
    // The path with every "\" turned into "/".
    static std::string CorrectFileName(const std::string& path);
    // Every file the program opens goes through OpenRegular: only a regular file (or a link
    // to one) opens. A FIFO, a device, a socket or a folder is refused without blocking, and
    // reported once a run ("<path> is not a regular file: not opened" in the error log).
    // open(2) of the path with the flags (the mode for O_CREAT); -1 and errno on failure.
    static int OpenRegular(const char* path, int flags, mode_t mode);
    // fopen of the corrected path; null (after the debug line "Failed to open file: %s : %d")
    // on failure, with errno as the failing call left it. For plain files, among them every file
    // the program writes.
    static FILE* OpenFile(const std::string& path, const char* mode);
    // The archive-aware opener: a path may run through a ".zip" or ".qvmod" archive (either
    // extension in any letter case; the first ".zip" wins) as if it were a folder; member names
    // match without regard to case. Modes "rb"/"wb"; a write mode opens only an existing plain
    // file. Null on failure.
    static ZZIP_FILE* OpenFileZIP(const std::string& path, const char* mode);
    // The archive's directory (zzip_dir_open), through OpenRegular; null when it cannot be
    // opened. The archive's readers close it with zzip_dir_close.
    static ZZIP_DIR* OpenArchive(const std::string& path);
    // Splits "a/b.zip/c/d" into the archive "a/b.zip" (stored in `archive`) and the returned
    // member "c/d"; a path without an archive comes back unchanged and `archive` untouched.
    static std::string ZipSplit(const std::string& path, std::string& archive);
    // Writes `size` bytes to a plain file opened with OpenFileZIP (`count` is unused; callers
    // pass 1) and returns the system's result; a member of an archive writes nothing, 0.
    static int zzip_fwrite(const void* data, unsigned long size, unsigned long count, ZZIP_FILE* file);
    // unlink / chdir; the system's result.
    static int RemoveFile(const std::string& path);
    static int SetWorkingDir(const std::string& path);

    // ---- Test seams ----
    // A box as it was asked for.
    struct MessageBoxRequest
    {
        IconType Icon;
        std::string Title;
        std::string Text;
        std::string Button1;
        std::string Button2;
    };
    // When set, every box goes to the hook instead of the screen; its result is the button.
    using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
    static void SetMessageBoxHook(MessageBoxHook hook);
    // The window system's box, which the drawing device installs: without a hook, a box the
    // environment does not send to stderr goes there; without either it answers -1.
    using SystemMessageBox = int (*)(const MessageBoxRequest&);
    static void SetSystemMessageBox(SystemMessageBox box);
    // When set, every launch hands the hook the argument vector it would execute
    // (argv[0] is the program) instead of starting anything.
    using LaunchHook = std::function<void(const std::vector<std::string>& argv)>;
    static void SetLaunchHook(LaunchHook hook);
};
