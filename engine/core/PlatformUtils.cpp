// Folders, launching, message boxes and clocks on Linux (the file functions are in
// PlatformUtilsFiles.cpp).
#include "PlatformUtils.h"

#include <pwd.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace
{
constexpr const char* kResourceDirVariable = "QV_RESOURCE_DIR";
constexpr const char* kMessageBoxesVariable = "QV_MESSAGE_BOXES"; // "stderr": boxes as lines
constexpr const char* kOpener = "xdg-open"; // the desktop's "open with default application"

PlatformUtils::SystemMessageBox& SystemBox()
{
    static PlatformUtils::SystemMessageBox box = nullptr;
    return box;
}

PlatformUtils::MessageBoxHook& BoxHook()
{
    static PlatformUtils::MessageBoxHook hook;
    return hook;
}

PlatformUtils::LaunchHook& StartHook()
{
    static PlatformUtils::LaunchHook hook;
    return hook;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The program to execute for a name: a name with a "/" as given, else the first executable
// of that name on PATH. Resolved before forking so the child only calls execv.
std::string ResolveProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos) return name;
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t from = 0;
    while (from <= dirs.size())
    {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        std::string dir = dirs.substr(from, to - from);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        from = to + 1;
    }
    return "";
}

// Starts argv without a shell and without waiting. The intermediate child exits at once and
// is reaped here; the grandchild that runs the program belongs to init, so no zombie is left.
void StartDetached(const std::vector<std::string>& argv)
{
    if (argv.empty()) return;
    if (StartHook())
    {
        StartHook()(argv);
        return;
    }
    const std::string program = ResolveProgram(argv[0]);
    if (program.empty()) return;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0)
    {
        if (fork() == 0)
        {
            setsid(); // out of our session, so closing the game does not close the program
            // The display connection, the audio device and the logs stay with this program: a
            // new instance holding the old audio device would stay silent.
            if (close_range(3, ~0U, 0) != 0)
                for (int fd = 3, last = static_cast<int>(sysconf(_SC_OPEN_MAX)); fd < last; ++fd)
                    close(fd);
            execv(program.c_str(), args.data());
        }
        _exit(0);
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR)
    {
    }
}

// A text that begins with "-" would reach the opener as an option of its own.
bool LooksLikeOption(const std::string& text)
{
    return !text.empty() && text[0] == '-';
}

// Windows-1252 bytes 0x80..0x9F as Unicode; the rest of the upper half is Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Cp1252ToUtf8(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
    {
        const unsigned cp = PlatformUtils::Cp1252ToUnicode(c);
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800)
        {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Percent-escapes every byte of the UTF-8 text except the unreserved characters, so blanks,
// "&", "#", "?" and line ends cannot end or split a field of the address.
std::string PercentEscape(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : Cp1252ToUtf8(text))
    {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved)
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}
} // namespace

char16_t PlatformUtils::Cp1252ToUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

std::string PlatformUtils::GetResourceDirectory()
{
    const char* setting = getenv(kResourceDirVariable);
    if (setting && *setting) return WithoutTrailingSlash(setting);
    const std::string self = GetSelfExecutable();
    if (!self.empty())
    {
        for (std::filesystem::path dir = std::filesystem::path(self).parent_path(); !dir.empty();
             dir = dir.parent_path())
        {
            if (IsFolder(dir / "res")) return WithoutTrailingSlash((dir / "res").string());
            if (IsFolder(dir / "share" / "quorvane3"))
                return WithoutTrailingSlash((dir / "share" / "quorvane3").string());
            if (dir == dir.root_path()) break;
        }
    }
    std::error_code ec;
    return WithoutTrailingSlash(std::filesystem::current_path(ec).string());
}

std::string PlatformUtils::GetUserPersonalDirectory()
{
    const char* dataHome = getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') // relative values are invalid and ignored
        return WithoutTrailingSlash(dataHome);
    std::string home;
    if (const char* env = getenv("HOME"); env && *env)
        home = env;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    return WithoutTrailingSlash(home) + "/.local/share";
}

std::string PlatformUtils::GetSelfExecutable()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::string PlatformUtils::GetOSDetails()
{
    utsname info;
    if (uname(&info) != 0) return "Linux (unknown version)";
    return std::string(info.sysname) + " " + info.release + " " + info.version + " " + info.machine;
}

void PlatformUtils::LaunchWebPage(const std::string& url)
{
    if (url.empty() || LooksLikeOption(url)) return;
    StartDetached({kOpener, url});
}

void PlatformUtils::LaunchEmail(const std::string& subject, const std::string& body,
                                const std::string& address)
{
    StartDetached({kOpener, "mailto:" + address + "?subject=" + PercentEscape(subject) +
                                "&body=" + PercentEscape(body)});
}

void PlatformUtils::LaunchFile(const std::string& path, bool /*inResources*/)
{
    if (path.empty()) return;
    StartDetached({kOpener, LooksLikeOption(path) ? "./" + path : path});
}

void PlatformUtils::LaunchApplication(const std::string& application,
                                      const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{application};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    StartDetached(argv);
}

bool PlatformUtils::ApplyPatch(const std::string& file)
{
    LaunchFile(file, true);
    return true;
}

int PlatformUtils::MessageBox(IconType icon, const std::string& title, const std::string& text,
                              const std::string& button1, const std::string& button2)
{
    if (BoxHook()) return BoxHook()({icon, title, text, button1, button2});
    if (const char* boxes = getenv(kMessageBoxesVariable); boxes && std::string(boxes) == "stderr")
    {
        std::fprintf(stderr, "%s: %s [%s]\n", title.c_str(), text.c_str(), button1.c_str());
        return 0;
    }

    // The window system's box, when the drawing device has installed it (core opens no window).
    if (SystemBox()) return SystemBox()({icon, title, text, button1, button2});
    return -1;
}

uint32_t PlatformUtils::GetTicks()
{
    // From the process's first reading of the clock (the timers and the random seeds).
    static const auto start = std::chrono::steady_clock::now();
    const auto since = std::chrono::steady_clock::now() - start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

TimeParts PlatformUtils::GetTimePartsForNow(bool local)
{
    timeval now;
    gettimeofday(&now, nullptr);
    const time_t seconds = now.tv_sec;
    tm parts = {};
    if (local)
        localtime_r(&seconds, &parts);
    else
        gmtime_r(&seconds, &parts);
    TimeParts out;
    out.Milliseconds = static_cast<int32_t>(now.tv_usec / 1000);
    out.Seconds = parts.tm_sec;
    out.Minutes = parts.tm_min;
    out.Hours = parts.tm_hour;
    out.Day = parts.tm_mday;
    out.Month = parts.tm_mon + 1;
    out.Year = parts.tm_year + 1900;
    return out;
}

void PlatformUtils::SetSystemMessageBox(SystemMessageBox box)
{
    SystemBox() = box;
}

void PlatformUtils::SetMessageBoxHook(MessageBoxHook hook)
{
    BoxHook() = std::move(hook);
}

void PlatformUtils::SetLaunchHook(LaunchHook hook)
{
    StartHook() = std::move(hook);
}
