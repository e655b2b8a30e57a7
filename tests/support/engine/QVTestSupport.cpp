// Helpers shared by the tests: temporary folders and the paths of the test fixtures.
#include "QVTestSupport.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qvtest
{
// Gives tests scratch folders, whole-file reads and writes, and ways to provoke file trouble such
// as undeletable paths and blocking FIFOs. A TempDir makes its folder when constructed and removes
// it when destroyed; the free functions keep no state and mostly report failure by their return
// value. MakeFifo and ReturnsWithin work together: the first makes the pipe a reader may block on,
// the second frees that reader.
TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    PathName = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form does not throw for file system errors, which matters in a destructor.
    std::filesystem::remove_all(PathName, ec);
}

std::string FixturePath(const std::string& relative)
{
    std::string base = QV_TEST_FIXTURES;
    return relative.empty() ? base : base + "/" + relative;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file and an empty one look the same to the caller.
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << bytes;
    return bool(out);
}
bool SetUndeletable(const std::string& path, bool on)
{
    // Removing an entry needs write permission on its folder, so the parent's mode is changed,
    // which affects its other entries too. Root passes such permission checks and needs the
    // immutable flag.
    if (geteuid() != 0)
    {
        const std::string parent = std::filesystem::path(path).parent_path().string();
        return chmod(parent.c_str(), on ? 0555 : 0755) == 0;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes; if that read fails,
    // nothing is written.
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
}

bool MakeFifo(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return mkfifo(path.c_str(), 0644) == 0;
}

bool ReturnsWithin(int maxMs, const std::function<void()>& work, const std::vector<std::string>& fifos)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker(
        [&]
        {
            work();
            done.set_value();
        });
    // The verdict is taken before any FIFO is opened, so a call that had to be freed still counts
    // as late.
    const bool inTime = finished.wait_for(std::chrono::milliseconds(maxMs)) == std::future_status::ready;
    // A reader blocked in open() is waiting for a writer: one that opens and closes at once
    // lets it go on to an empty read.
    while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        for (const std::string& fifo : fifos)
        {
            // With O_NONBLOCK, opening a FIFO that has no reader fails at once, so this loop
            // cannot block itself. It tries again every 50 ms, in case the work reaches another
            // FIFO later.
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        }
    // The worker refers to locals of this function, so it must end before the return.
    worker.join();
    return inTime;
}
} // namespace qvtest
