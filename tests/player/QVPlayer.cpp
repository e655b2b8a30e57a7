// The scripted player's tools: the program's screen report, input through the X server, screenshots and the
// program's process.
#include "QVPlayer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stb_image_write.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace qvplayer
{
namespace
{
// Cuts a report line at its tabs and keeps empty fields, so "a\t\tb" gives three. An empty line
// still gives one empty field, which lets Parse read f[0] without a size check.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true)
    {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

std::string Box(const Rect& r)
{
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + ")";
}

// Takes four comma-separated numbers in the order left, top, right, bottom. With fewer than four
// read, as in "10,20", the half-filled result is replaced by a default Rect.
Rect ParseRect(const std::string& text)
{
    Rect r;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &r.Left, &r.Top, &r.Right, &r.Bottom) != 4) r = Rect{};
    return r;
}

// A file that cannot be opened reads as an empty string. Parse then finds no "end" record, and
// AdoptedChild finds no ')' and moves on.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Clock = std::chrono::steady_clock;

// The pause between two looks at the report: the program writes one each frame.
constexpr auto kPoll = std::chrono::milliseconds(20);

// A process whose parent is this one other than `except`, or -1: a program's successor,
// adopted when the launcher between the two exited (the player is a child subreaper).
pid_t AdoptedChild(pid_t except)
{
    const pid_t self = getpid();
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc"))
    {
        const std::string name = entry.path().filename().string();
        // Process folders in /proc are named by their number; other entries, such as "self" or
        // "meminfo", are passed over.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process may vanish between the listing and this read. The text is then empty and the
        // entry is skipped below.
        const std::string stat = ReadFile(entry.path().string() + "/stat");
        // "pid (command) state ppid ...": the command may hold spaces, so read after its ')'.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        // From "42 (my prog) S 17 ..." this reads state 'S' and parent 17; both must be there for
        // the entry to count.
        if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &parent) != 2) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (parent == self && pid != except) return pid;
    }
    return -1;
}
} // namespace

// Rebuilds the whole report from tab-separated records, one a line, and returns true if an "end"
// record was among them. Read relies on that to turn down a report caught half written. The order
// of records matters: windows come before what they hold, because the lists below keep the open
// window of each depth, and text records refer to windows and buttons by number. Records with too
// few fields are passed over.
bool Report::Parse(const std::string& text)
{
    *this = Report{};
    Raw = text;
    std::istringstream in(text);
    std::string line;
    bool complete = false;
    std::vector<std::string> owners;     // window classes by depth
    std::vector<std::string> ownerNames; // and their names
    std::vector<int> holders;            // window indices by depth
    std::vector<int> records;            // element indices of the window and button records, in order
    int top = -1;                        // the latest top-level window's index
    while (std::getline(in, line))
    {
        const std::vector<std::string> f = Split(line);
        const std::string& kind = f[0];
        if (kind == "end")
            complete = true;
        else if (kind == "frame" && f.size() > 1)
            Frame = std::stoul(f[1]);
        else if (kind == "mode" && f.size() > 2)
        {
            Mode = std::stoi(f[1]);
            ModeName = f[2];
        }
        else if (kind == "turn" && f.size() > 1)
            Turn = std::stoi(f[1]);
        else if (kind == "loading" && f.size() > 1)
            BLoadingReady = f[1] == "ready";
        else if (kind == "transition" && f.size() > 1)
            BTransition = f[1] == "running";
        else if (kind == "tutorial" && f.size() > 1)
            Tutorial = f[1] == "-" ? "" : f[1];
        else if (kind == "lines" && f.size() > 1)
            Lines = std::stoi(f[1]);
        else if (kind == "tooltip" && f.size() >= 3)
        {
            Element e;
            e.Kind = kind;
            e.Box = ParseRect(f[1]);
            e.Text = f[2];
            Tooltips.push_back(e);
        }
        else if ((kind == "window" || kind == "button") && f.size() >= 7)
        {
            Element e;
            e.Kind = kind;
            e.Depth = std::stoi(f[1]);
            e.Class = f[2];
            e.Name = f[3];
            e.Box = ParseRect(f[4]);
            e.Flags = f[5];
            e.Text = f[6];
            if (f.size() >= 8 && f[7] != "-") e.Order = std::stol(f[7]);
            // The element is appended at the end of this branch, so the current size is already
            // its index. Buttons and deeper windows that follow take over this top-level index.
            if (kind == "window" && e.Depth == 0) top = static_cast<int>(Elements.size());
            e.Top = top;
            // A window's holder is the window a depth above; a button's, the window of its depth.
            const size_t holder = kind == "window" ? e.Depth : e.Depth + 1;
            // Cutting the list forgets windows of branches already left. A window of depth 2 keeps
            // entries 0 and 1, has entry 1 as its parent, then adds itself as entry 2. A button of
            // depth 1 also keeps two entries and gets the same parent. If a depth was skipped, the
            // sizes differ and Parent keeps its default.
            holders.resize(std::min(holders.size(), holder));
            if (holder > 0 && holders.size() == holder) e.Parent = holders.back();
            if (kind == "window") holders.push_back(static_cast<int>(Elements.size()));
            // Text records count windows and buttons alone, while Elements also holds named and
            // area entries. With window, named, button in the report this list is {0, 2}, so owner
            // number 1 means element 2.
            records.push_back(static_cast<int>(Elements.size()));
            if (kind == "window")
            {
                // After the cut the list holds just the windows around this one, since its own
                // class is added further down. Owners gets the classes from the innermost
                // outwards, then the names from the outermost inwards: inside A (named a) and B
                // (named b) it becomes B, A, a, b.
                owners.resize(e.Depth);
                e.Owners.assign(owners.rbegin(), owners.rend());
                // The names have not been cut to this depth yet, so the smaller of the two sizes
                // keeps names from a branch already left out of Owners.
                e.Owners.insert(e.Owners.end(), ownerNames.begin(),
                                ownerNames.begin() + std::min(ownerNames.size(), owners.size()));
                owners.push_back(e.Class);
                ownerNames.resize(e.Depth);
                ownerNames.push_back(e.Name);
            }
            else
            {
                // A button of depth 1 lies in the window of depth 1, so two entries hold it, hence
                // the added one. The shared lists stay as they are, because a button opens no
                // level of its own.
                std::vector<std::string> held(owners.begin(),
                                              owners.begin() + std::min<size_t>(owners.size(), e.Depth + 1));
                e.Owners.assign(held.rbegin(), held.rend());
                e.Owners.insert(e.Owners.end(), ownerNames.begin(),
                                ownerNames.begin() + std::min<size_t>(ownerNames.size(), e.Depth + 1));
            }
            Elements.push_back(e);
        }
        else if (kind == "named" && f.size() >= 4)
        {
            Element e;
            e.Kind = kind;
            e.Name = f[1];
            e.Box = ParseRect(f[2]);
            e.Flags = f[3];
            if (f.size() >= 5) e.Text = f[4]; // a map icon's policy, statistic or situation
            Elements.push_back(e);
        }
        else if (kind == "area" && f.size() >= 3)
        {
            Element e;
            e.Kind = kind;
            e.Name = f[1];
            e.Box = ParseRect(f[2]);
            Elements.push_back(e);
        }
        else if (kind == "text" && f.size() >= 5)
        {
            Drawing d;
            d.Order = std::stol(f[1]);
            d.Box = ParseRect(f[2]);
            const int owner = std::stoi(f[3]);
            // A number outside the list, such as -1, leaves the drawing's owner at its default.
            if (owner >= 0 && owner < static_cast<int>(records.size())) d.Owner = records[owner];
            d.Text = f[4];
            Texts.push_back(d);
        }
        else if (kind == "picture" && f.size() >= 3 && !holders.empty())
        {
            Drawing d;
            d.Box = ParseRect(f[1]);
            d.Text = f[2];
            // A picture names no owner; it goes to the window on top of the list, which is the
            // latest window, or the one holding the latest button. Pictures before the first
            // window are dropped by the test above.
            d.Owner = holders.back();
            Pictures.push_back(d);
        }
        else if (kind == "shade" && f.size() > 1)
            Shade = std::stol(f[1]);
        else if (kind == "box")
            Boxes.push_back(line.substr(4));
        else if (kind == "missingkey" && f.size() > 1)
            MissingKeys.push_back(f[1]);
        else if (kind == "missingsound" && f.size() > 1)
            MissingSounds.push_back(f[1]);
    }
    // A named window or button lies where its record in the window list does.
    for (Element& named : Elements)
    {
        // Covered needs Top to know which windows lie in front, and named records do not carry it.
        // The name and all four edges must agree, and the first match wins; without a match Top
        // keeps its default.
        if (named.Kind != "named") continue;
        for (const Element& e : Elements)
            if (e.Kind != "named" && e.Name == named.Name && e.Box.Left == named.Box.Left &&
                e.Box.Top == named.Box.Top && e.Box.Right == named.Box.Right &&
                e.Box.Bottom == named.Box.Bottom)
            {
                named.Top = e.Top;
                break;
            }
    }
    return complete;
}

// Tells whether a top-level window lies over the point X(), Y() of the element's box. Windows
// listed earlier count as in front, so an element whose Top is 12 is tested against elements 0 to
// 11, and one with a negative Top against the whole list. The "mode" window and windows flagged
// 'h' or 'p' cover nothing.
bool Report::Covered(const Element& e) const
{
    const int x = e.Box.X(), y = e.Box.Y();
    const int above = e.Top < 0 ? static_cast<int>(Elements.size()) : e.Top;
    for (int i = 0; i < above; ++i)
    {
        const Element& w = Elements[i];
        if (w.Kind != "window" || w.Depth != 0 || w.Name == "mode" ||
            w.Flags.find('h') != std::string::npos || w.Flags.find('p') != std::string::npos)
            continue;
        const Rect& r = w.Box;
        // A window with exactly the element's box is taken as the element itself, not as a cover.
        // This matters when Top is negative, since the search then also meets the element's own
        // record.
        if (r.Left == e.Box.Left && r.Top == e.Box.Top && r.Right == e.Box.Right && r.Bottom == e.Box.Bottom)
            continue;
        // The right and bottom edges are outside the box: with edges 0 and 100, x = 99 is covered
        // and x = 100 is not.
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    }
    return false;
}

// Compares each text line with the windows and buttons of a higher Order, and with the pictures,
// and describes what overlaps it. A line under two things gives two entries; an empty result means
// nothing was found over a text.
std::vector<std::string> Report::CoveredTexts() const
{
    // Boxes that meet by less than this on either axis only touch: a line's box is its pen's
    // travel by the font's size, a few pixels more than its ink, and a frame has a soft edge.
    constexpr int kOverlap = 5;
    auto overlap = [](const Rect& a, const Rect& b)
    {
        // The shared width is the smaller right edge less the larger left edge: 0..100 and 95..200
        // share 5 and overlap, 96..200 shares 4 and does not. Boxes that lie apart give a negative
        // number.
        return std::min(a.Right, b.Right) - std::max(a.Left, b.Left) >= kOverlap &&
               std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top) >= kOverlap;
    };
    auto name = [](const Element& e)
    { return e.Kind + " " + e.Class + " " + e.Name + (e.Text.empty() ? "" : " \"" + e.Text + "\""); };
    std::vector<std::string> covered;
    // Climbs the Parent links to the outermost element. A negative index, for a text without an
    // owner, comes back unchanged.
    auto topOf = [this](int i)
    {
        while (i >= 0 && Elements[i].Parent >= 0)
            i = Elements[i].Parent;
        return i;
    };
    for (const Drawing& line : Texts)
    {
        // What the tutorial's darkening lies over is dimmed on purpose.
        if (line.Box.Empty() || line.Text.find_first_not_of(' ') == std::string::npos || line.Order < Shade)
            continue;
        // The line's own element and the windows holding it are what it is written on.
        std::vector<int> own;
        bool map = false; // written on the map's see-through parts (the voter-group column)
        // Climbs from the owner to its top-level window. The elements collected are left out of
        // the search below, and one 'p' flag on the way is enough to mark the line as written on
        // the map.
        for (int i = line.Owner; i >= 0; i = Elements[i].Parent)
        {
            own.push_back(i);
            map = map || Elements[i].Flags.find('p') != std::string::npos;
        }
        const int top = topOf(line.Owner);
        auto describe = [&](const std::string& what)
        { covered.push_back("\"" + line.Text + "\" " + Box(line.Box) + " lies under " + what); };
        for (int i = 0; i < static_cast<int>(Elements.size()); ++i)
        {
            const Element& e = Elements[i];
            // Elements of one kind stacked on one another (a plot's points) make one drawing.
            if ((e.Kind != "window" && e.Kind != "button") || e.Order <= line.Order ||
                e.Flags.find('h') != std::string::npos || !overlap(e.Box, line.Box) ||
                std::find(own.begin(), own.end(), i) != own.end() ||
                (line.Owner >= 0 && e.Class == Elements[line.Owner].Class))
                continue;
            // Another window above is in front by design (a dialog, a menu, a modal message the
            // player reads first), except an advisor's message that leaves the screen below in use.
            const int above = topOf(i);
            // Something in the line's own top-level window is always reported. Something in
            // another one is reported just when that is a GUI_TutorialWindow without the 'm' flag,
            // the line has an owner, and the line is not on the map.
            if (above != top && (map || top < 0 || Elements[above].Class != "GUI_TutorialWindow" ||
                                 Elements[above].Flags.find('m') != std::string::npos))
                continue;
            describe(name(e) + " " + Box(e.Box));
        }
        // Parse stores no Order for pictures, so an overlapping figure is reported whether it was
        // drawn before or after the line, even one in the line's own window.
        for (const Drawing& figure : Pictures)
            if (overlap(figure.Box, line.Box)) describe("the figure " + figure.Text + " " + Box(figure.Box));
    }
    return covered;
}

// Counts the windows of depth 0, leaving out "mode" and those flagged 'h'. Nested windows do not
// add to the number.
int Report::TopWindows() const
{
    int n = 0;
    for (const Element& e : Elements)
        if (e.Kind == "window" && e.Depth == 0 && e.Name != "mode" && e.Flags.find('h') == std::string::npos)
            ++n;
    return n;
}

// Looks at windows of any depth, unlike TopWindows, and does not ask whether another window covers
// the match.
bool Report::HasWindow(const std::string& cls) const
{
    for (const Element& e : Elements)
        if (e.Kind == "window" && e.Class == cls && e.Flags.find('h') == std::string::npos) return true;
    return false;
}

// Reads the key=value lines of the [strings] section into a map. The first '=' splits, so a value
// may hold more of them, and a later duplicate key replaces the earlier one. Spaces are kept as
// they stand. A missing file gives an empty map, and Find then compares labels with the keys
// themselves.
std::map<std::string, std::string> ReadStrings(const std::string& path)
{
    std::map<std::string, std::string> strings;
    std::istringstream in(ReadFile(path));
    std::string line;
    bool inStrings = false;
    while (std::getline(in, line))
    {
        // In a file with Windows line ends getline leaves the '\r', which would spoil the
        // comparison with "[strings]" and the closing quote.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[')
        {
            inStrings = line == "[strings]";
            continue;
        }
        const auto eq = line.find('=');
        if (!inStrings || eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        // The size test keeps a value of one single quote from counting as both its opening and
        // its closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        strings[line.substr(0, eq)] = value;
    }
    return strings;
}

// Connects to the X server and empties the screenshot folder. The display is opened first, so
// without one the constructor throws before old screenshots are deleted.
Player::Player(std::string program, std::string work, std::string shots)
    : Program(std::move(program)), Work(std::move(work)), Shots(std::move(shots))
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) throw std::runtime_error("no X display");
    // The program's silent restart starts its successor through a launcher that exits at once:
    // as a subreaper the player becomes the successor's parent, can wait for it and read its status.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    PDisplay = display;
    ScreenWidth = DisplayWidth(display, DefaultScreen(display));
    ScreenHeight = DisplayHeight(display, DefaultScreen(display));
    // A shorter wait while a path is being written: QV_PLAYER_TIMEOUT seconds.
    if (const char* timeout = std::getenv("QV_PLAYER_TIMEOUT")) Timeout = std::atof(timeout);
    fs::remove_all(Shots);
    fs::create_directories(Shots);
}

// Running first reaps a program that has already exited and moves Child on to a successor, so the
// kill goes to a process that is still this one's child. The wait afterwards leaves no zombie.
Player::~Player()
{
    if (Child > 0 && Running())
    {
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
    }
    XCloseDisplay(static_cast<Display*>(PDisplay));
}

// Launches the program and returns at once, without waiting for a first report; callers follow
// with WaitFor. What the previous run left in Restarts, the peak memory and the last report is
// reset here.
void Player::Start(const std::vector<std::string>& args, bool keepUser)
{
    // The first start keeps whatever the user folder holds. Later starts empty it unless keepUser
    // is set, which is how saved files carry over from one run to the next.
    if (BStarted && !keepUser) fs::remove_all(Work + "/user");
    BStarted = true;
    Restarts.clear();
    ExitedPeakKB = 0;
    fs::create_directories(Work + "/user");
    fs::create_directories(Work + "/query");
    // Without this, Read could take the previous run's final report for one from the new program.
    // Last is reset for the same reason, since Read falls back on it.
    fs::remove(Work + "/query/ui.txt");
    Last = Report{};
    Child = fork();
    if (Child < 0) throw std::runtime_error("fork failed");
    if (Child == 0)
    {
        // From here to _exit the code runs in the forked child, so the changed variables and
        // working folder do not touch the player itself.
        const std::string user = Work + "/user";
        const std::string query = Work + "/query";
        setenv("XDG_DATA_HOME", user.c_str(), 1);
        setenv("HOME", user.c_str(), 1);
        setenv("QV_UIQUERY", query.c_str(), 1);
        // No sound device on a test machine: OpenAL Soft's null output keeps the sounds' road whole.
        unsetenv("ALSOFT_CONF");
        setenv("ALSOFT_DRIVERS", "null", 1);
        const std::string err = Work + "/stderr.txt";
        // Opened for appending, so the output of several starts gathers in one file, which
        // ProgramFaults searches. A program that cannot be started shows up as exit status 126 (no
        // work folder) or 127 (execv failed).
        FILE* out = std::fopen(err.c_str(), "a");
        if (out)
        {
            dup2(fileno(out), 2);
            dup2(fileno(out), 1);
        }
        if (chdir(Work.c_str()) != 0) _exit(126);
        // With a Wrapper its first word is what gets executed and the program becomes one of its
        // arguments. execv does not search PATH, and a relative path counts from Work because of
        // the chdir above.
        std::vector<char*> argv;
        for (const std::string& w : Wrapper)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(const_cast<char*>(Program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
}

// More than a question: it reaps an exited program, records its status and peak memory, and moves
// Child on to a successor. A restart therefore still returns true. WaitFor and WaitExit call it on
// each round to keep up with restarts.
bool Player::Running()
{
    if (Child <= 0) return false;
    int status = 0;
    rusage usage{};
    const pid_t done = wait4(Child, &status, WNOHANG, &usage);
    if (done == Child)
    {
        ExitedPeakKB = std::max(ExitedPeakKB, static_cast<long>(usage.ru_maxrss));
        // An end by signal is told apart from an exit code by adding 128: SIGKILL, signal 9, gives
        // 137.
        ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // A restarting instance has started its successor before it exits, and the launcher
        // between them is gone by then: the successor is already this process's child.
        const pid_t successor = AdoptedChild(Child);
        if (successor > 0)
        {
            // Keeps the exit status of the instance that was replaced, since ExitStatus will be
            // overwritten when the successor ends.
            Restarts.push_back(ExitStatus);
            Child = successor;
            return true;
        }
        // The process is reaped and its number may be used again by the system, so it must not be
        // waited for or killed later.
        Child = -1;
        return false;
    }
    return true;
}

// Returns the exit status of the last instance, or -1 after killing a program that outlived the
// limit. The limit covers the whole chain of restarts, not each instance anew.
int Player::WaitExit(double seconds)
{
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Running())
    {
        if (Clock::now() > end)
        {
            kill(Child, SIGKILL);
            rusage usage{};
            // This wait blocks until the killed process is gone, and collects its peak memory as
            // Running would have done.
            wait4(Child, nullptr, 0, &usage);
            ExitedPeakKB = std::max(ExitedPeakKB, static_cast<long>(usage.ru_maxrss));
            Child = -1;
            return -1;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return ExitStatus;
}

// Takes over a new report when it is complete, and otherwise keeps the last complete one. The
// result refers to Last, so the next successful Read replaces its contents.
const Report& Player::Read()
{
    Report next;
    if (next.Parse(ReadFile(Work + "/query/ui.txt"))) Last = next;
    return Last;
}

// Polls the report until the condition holds, the time is up or the program has ended. With zero
// seconds or less the condition is not tested at all and the result is false.
bool Player::WaitFor(const std::function<bool(const Report&)>& condition, double seconds)
{
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end)
    {
        if (condition(Read())) return true;
        // The program may have written its final report between the Read above and its exit, so
        // that one is looked at too.
        if (!Running()) return condition(Read());
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

// Waits until the program has reported n more frames: from frame 100, n = 2 waits for 102. This is
// how the input methods give the program time to handle an event; they go on even if it returns
// false.
bool Player::WaitFrames(unsigned long n)
{
    const unsigned long target = Read().Frame + n;
    return WaitFor([target](const Report& r) { return r.Frame >= target; }, Timeout);
}

// Returns the first visible element that meets every filled field of the target, or null. Empty
// fields match anything. The pointer leads into this report's Elements.
const Element* Report::Find(const Target& t, const std::map<std::string, std::string>& strings) const
{
    std::string label;
    int skip = t.Index;
    if (!t.Key.empty())
    {
        auto it = strings.find(t.Key);
        // A key missing from the strings is used as the label itself, so literal text can be
        // searched for as well.
        label = it == strings.end() ? t.Key : it->second;
    }
    for (const Element& e : Elements)
    {
        if (!t.Kind.empty() && e.Kind != t.Kind) continue;
        if (!t.Class.empty() && e.Class != t.Class) continue;
        if (!t.Name.empty())
        {
            // A trailing '*' asks for a prefix: "Save*" matches "SaveButton" and also "Save".
            if (t.Name.back() == '*')
            {
                if (e.Name.compare(0, t.Name.size() - 1, t.Name, 0, t.Name.size() - 1) != 0) continue;
            }
            else if (e.Name != t.Name)
                continue;
        }
        // A label may add a figure after its text: "Sack (5 capital)".
        const bool extended = e.Text.size() > label.size() + 1 &&
                              e.Text.compare(0, label.size(), label) == 0 && e.Text[label.size()] == ' ';
        if (!t.Key.empty() && e.Text != label && !extended)
        {
            // A label cropped to its width ends in dots.
            const auto dots = e.Text.rfind("...");
            // The dots must end the text, and what precedes them must begin the label: "Conti..."
            // has its dots at 5, so the first five letters of "Continue" are compared.
            if (dots == std::string::npos || dots + 3 != e.Text.size() ||
                label.compare(0, dots, e.Text, 0, dots) != 0)
                continue;
        }
        // Parse puts both classes and names of the holding windows into Owners, so either one can
        // be given here.
        if (!t.Owner.empty() && std::find(e.Owners.begin(), e.Owners.end(), t.Owner) == e.Owners.end())
            continue;
        if (e.Flags.find('h') != std::string::npos || e.Box.Empty() || Covered(e)) continue;
        // Hidden, empty and covered elements were dropped before this count, so Index 2 means the
        // third match that can be used.
        if (skip-- > 0) continue;
        return &e;
    }
    return nullptr;
}

// The pointer leads into Last, and the next Read may replace it. Click and the waits all read, so
// copy the box before calling them.
const Element* Player::Find(const Target& target)
{
    return Read().Find(target, Strings);
}

// The last argument of the XTest calls is a delay; CurrentTime is 0, so the event is sent without
// one. XFlush sends the request but does not wait for the program to see it.
void Player::Move(int x, int y)
{
    auto* d = static_cast<Display*>(PDisplay);
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XFlush(d);
}

// Press and release are a frame apart, so the program can see the button held down before it goes
// up. The buttons are numbered as in X: 1 left, 2 middle, 3 right.
void Player::Click(int x, int y, int button)
{
    auto* d = static_cast<Display*>(PDisplay);
    Move(x, y);
    // The program sees the pointer arrive before the press: hover decides what a click hits.
    WaitFrames(2);
    XTestFakeButtonEvent(d, static_cast<unsigned>(button), True, CurrentTime);
    XFlush(d);
    WaitFrames(1);
    XTestFakeButtonEvent(d, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(d);
    WaitFrames(2);
}

// Unlike Click, sends the movement and the press together with no frame between them, and holds
// for real time instead of frames. The program may thus meet both in the same frame.
void Player::HandClick(int x, int y, int holdMs)
{
    auto* d = static_cast<Display*>(PDisplay);
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
    WaitFrames(2);
}

void Player::Wheel(int x, int y, bool up)
{
    auto* d = static_cast<Display*>(PDisplay);
    Move(x, y);
    WaitFrames(2);
    // X reports the wheel as buttons, 4 for up and 5 for down; one press and release makes one
    // notch.
    const unsigned button = up ? 4 : 5;
    XTestFakeButtonEvent(d, button, True, CurrentTime);
    XTestFakeButtonEvent(d, button, False, CurrentTime);
    XFlush(d);
    WaitFrames(2);
}

// Takes an X keysym name such as "Return" or "Escape". Shift is not pressed for it; Type does that
// for capitals.
void Player::Key(const std::string& keysym)
{
    auto* d = static_cast<Display*>(PDisplay);
    const KeySym sym = XStringToKeysym(keysym.c_str());
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (code == 0) throw std::runtime_error("no key " + keysym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XFlush(d);
    WaitFrames(1);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    WaitFrames(2);
}

// Keeps the key down while WaitFor polls, and lets it go whether or not the condition was met, so
// it does not stay pressed for the steps that follow. Returns whether the condition was reached in
// time.
bool Player::HoldKeyUntil(const std::string& keysym, const std::function<bool(const Report&)>& condition,
                          double seconds)
{
    auto* d = static_cast<Display*>(PDisplay);
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
    if (code == 0) throw std::runtime_error("no key " + keysym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XFlush(d);
    const bool reached = WaitFor(condition, seconds);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    WaitFrames(2);
    return reached;
}

// Measures the hold in the program's frames instead of time, so a slow machine still gives it the
// same number of frames with the key down.
void Player::HoldKey(const std::string& keysym, unsigned long frames)
{
    auto* d = static_cast<Display*>(PDisplay);
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
    if (code == 0) throw std::runtime_error("no key " + keysym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XFlush(d);
    WaitFrames(frames);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    WaitFrames(2);
}

void Player::Type(const std::string& text)
{
    auto* d = static_cast<Display*>(PDisplay);
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    for (char c : text)
    {
        const char name[2] = {c, 0};
        // Letters and digits are their own keysym names, but the space is called "space" and needs
        // this case. Punctuation has word names too, such as "period", so the text should be made
        // of letters, digits and spaces.
        KeySym sym = c == ' ' ? XK_space : XStringToKeysym(name);
        const KeyCode code = XKeysymToKeycode(d, sym);
        if (code == 0) throw std::runtime_error(std::string("no key for ") + c);
        const bool upper = c >= 'A' && c <= 'Z';
        // A key code stands for the key, which 'a' and 'A' share; the held Shift makes the
        // capital.
        if (upper) XTestFakeKeyEvent(d, shift, True, CurrentTime);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        if (upper) XTestFakeKeyEvent(d, shift, False, CurrentTime);
        XFlush(d);
        WaitFrames(1);
    }
}

// Saves the whole screen as name.png, with the report from the latest Read as name.txt beside it.
// If the image cannot be fetched, nothing is written and the name does not enter the index.
void Player::Screenshot(const std::string& name)
{
    auto* d = static_cast<Display*>(PDisplay);
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(ScreenWidth),
                              static_cast<unsigned>(ScreenHeight), AllPlanes, ZPixmap);
    if (!image) return;
    std::vector<unsigned char> rgb(static_cast<size_t>(ScreenWidth) * ScreenHeight * 3);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
        {
            const unsigned long p = XGetPixel(image, x, y);
            // Three bytes a pixel, row by row: at a width of 800 the pixel x = 2, y = 1 starts at
            // (800 + 2) * 3 = 2406. The shifts expect red in the top byte of 0xRRGGBB, so 0x336699
            // gives 0x33, 0x66, 0x99.
            unsigned char* o = &rgb[(static_cast<size_t>(y) * ScreenWidth + x) * 3];
            o[0] = static_cast<unsigned char>((p >> 16) & 0xFF);
            o[1] = static_cast<unsigned char>((p >> 8) & 0xFF);
            o[2] = static_cast<unsigned char>(p & 0xFF);
        }
    XDestroyImage(image);
    std::ofstream(Shots + "/" + name + ".txt") << Last.Raw; // what the program reported for it
    const std::string file = name + ".png";
    stbi_write_png((Shots + "/" + file).c_str(), ScreenWidth, ScreenHeight, 3, rgb.data(), ScreenWidth * 3);
    Taken.push_back(name);
}

// Lists the screenshots taken so far in the order they were taken, so it belongs after the last
// one. Links are relative to the folder, which can be moved as a whole.
void Player::WriteIndex(const std::string& title)
{
    std::ofstream out(Shots + "/index.html");
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << title
        << "</title>\n<style>body{font-family:sans-serif;background:#222;color:#eee}"
           "figure{display:inline-block;margin:6px;vertical-align:top}img{width:480px;border:1px solid #555}"
           "</style></head><body>\n<h1>"
        << title << "</h1>\n";
    for (const std::string& name : Taken)
        out << "<figure><a href=\"" << name << ".png\"><img src=\"" << name << ".png\"></a><figcaption>"
            << name << "</figcaption></figure>\n";
    out << "</body></html>\n";
}

// Returns the largest peak among the instances that ended since Start and the one running now, so
// a restart does not hide the memory of an earlier instance.
long Player::PeakKB()
{
    long peak = ExitedPeakKB;
    if (Child > 0)
    {
        // VmHWM: the most resident memory the process has held so far, in kB.
        std::istringstream status(ReadFile("/proc/" + std::to_string(Child) + "/status"));
        std::string line;
        // The number follows the six characters of "VmHWM:", and atol skips the blanks before it
        // and stops at " kB".
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) peak = std::max(peak, std::atol(line.c_str() + 6));
    }
    return peak;
}

std::string Player::ErrorLog()
{
    return ReadFile(UserFolder() + "/debug/errors.txt");
}

// Picks the lines that announce a sanitizer report or a failed assertion, without the stack traces
// under them. Start appends to this file, so faults from earlier starts are included.
std::string Player::ProgramFaults()
{
    std::istringstream in(ReadFile(Work + "/stderr.txt"));
    std::string line, faults;
    while (std::getline(in, line))
        if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos ||
            line.find("Assertion") != std::string::npos)
            faults += line + "\n";
    return faults;
}
} // namespace qvplayer
