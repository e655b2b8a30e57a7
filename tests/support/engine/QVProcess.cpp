// Runs a program as a child process with its own environment, capturing its output and how it ended.
#include "QVProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

// Runs a child process and collects its output and its end. RunProcess prepares the environment
// and argument arrays, forks, then loops: it drains both pipes, checks for the child's exit, calls
// the watcher and enforces the time limit. After the exit it empties the pipes once more and
// decodes the wait status into the result.
extern char** environ;

namespace qvtest
{
namespace
{
constexpr int kPollMs = 5;

// Reads what is there; false when nothing was (the pipe is empty or closed).
bool Drain(int fd, std::string& into, bool& open)
{
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n > 0)
    {
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }
    // Zero is end of file. EAGAIN (empty for now) and EINTR leave the pipe open for a later try;
    // other errors end its reading.
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) open = false;
    return false;
}
} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const EnvChanges& env, int timeoutMs,
                         const std::function<bool(pid_t)>& whileRunning)
{
    ProcessResult result;
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e)
    {
        // Split at the first '=', so "A=b=c" is the variable A with the value "b=c".
        const char* eq = std::strchr(*e, '=');
        if (eq) variables[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    for (const auto& [name, value] : env)
    {
        if (value.empty())
            variables.erase(name);
        else
            variables[name] = value;
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : variables)
        envText.push_back(name + "=" + value);
    // These hold pointers into envText and argv, so neither may change before execve.
    std::vector<char*> envp, args;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return result;
    const pid_t child = fork();
    if (child == 0)
    {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        execve(args[0], args.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and the stdio buffers
        // copied from the parent, which exit would run and flush a second time.
        _exit(127);
    }
    // While the parent held these write ends, its reads could never reach end of file.
    close(out[1]);
    close(err[1]);
    // A blocking read on one quiet pipe would stall the loop, and the child could then block on
    // the other pipe once it was full.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);

    const auto start = std::chrono::steady_clock::now();
    bool outOpen = true, errOpen = true, watching = static_cast<bool>(whileRunning);
    int status = 0;
    bool exited = false;
    while (!exited)
    {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        poll(fds, 2, kPollMs);
        if (outOpen) Drain(out[0], result.Out, outOpen);
        if (errOpen) Drain(err[0], result.Err, errOpen);
        if (waitpid(child, &status, WNOHANG) == child) exited = true;
        if (!exited && watching) watching = whileRunning(child);
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // TimedOut makes this happen once. The loop still runs until waitpid reaps the child, so a
        // killed one reports SIGKILL in Signal and keeps ExitStatus at -1.
        if (!exited && spent.count() > timeoutMs && !result.TimedOut)
        {
            result.TimedOut = true;
            kill(child, SIGKILL);
        }
    }
    // What the child wrote last; a program it started may hold the pipes open, so stop at empty.
    while (outOpen && Drain(out[0], result.Out, outOpen))
    {
    }
    while (errOpen && Drain(err[0], result.Err, errOpen))
    {
    }
    close(out[0]);
    close(err[0]);
    if (WIFEXITED(status)) result.ExitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
    return result;
}
} // namespace qvtest
