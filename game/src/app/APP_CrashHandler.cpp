// The fatal-fault handler: writes "crash.log" in the user folder and tells the player where it is.
#include "APP_CrashHandler.h"

#include "Thread.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kMaxFrames = 40;
constexpr std::size_t kAltStackSize = 64 * 1024; // room for the unwinder after a stack overflow
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr const char kHeader[] = "Crash Log: Quorvane3 for Linux\n\n"
                                 "=====================\n"
                                 "==== STACK TRACE ====\n"
                                 "=====================\n\n";

// Formatted at install: the handler may not allocate or format.
char* CrashPath = nullptr; // never freed
char* CrashMessage = nullptr;
std::size_t CrashMessageLength = 0;

void WriteAll(int fd, const char* text, std::size_t length)
{
    while (length > 0)
    {
        const ssize_t written = write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void HandleCrash(int signal, siginfo_t*, void*)
{
    const int fd = open(CrashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0)
    {
        WriteAll(fd, kHeader, sizeof(kHeader) - 1);
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        backtrace_symbols_fd(frames, count, fd);
        close(fd);
    }
    WriteAll(STDERR_FILENO, CrashMessage, CrashMessageLength);
    // The action is the default again (SA_RESETHAND): a fault happens again on return, and
    // a signal sent from outside is delivered again once the handler returns.
    raise(signal);
}

// A thread's alternate signal stack, freed when the thread ends.
struct AltStack
{
    void* Memory = nullptr;
    ~AltStack()
    {
        if (!Memory) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        std::free(Memory);
    }
};
thread_local AltStack ThreadStack;
} // namespace

void PrepareThreadForCrashes()
{
    if (ThreadStack.Memory) return;
    stack_t stack{};
    stack.ss_sp = std::malloc(kAltStackSize);
    if (!stack.ss_sp) return;
    stack.ss_size = kAltStackSize;
    if (sigaltstack(&stack, nullptr) == 0)
        ThreadStack.Memory = stack.ss_sp;
    else
        std::free(stack.ss_sp);
}

void InstallCrashHandler(const std::string& crashLogPath)
{
    CrashPath = strdup(crashLogPath.c_str());
    const char* format =
        "\n\nQuorvane3 has unexpectedly encountered a fatal error.\nA full description of the "
        "error can be found in the file\n%s\n\n";
    const int length = std::snprintf(nullptr, 0, format, CrashPath);
    CrashMessage = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    std::snprintf(CrashMessage, static_cast<std::size_t>(length) + 1, format, CrashPath);
    CrashMessageLength = static_cast<std::size_t>(length);

    void* warmUp[1];
    backtrace(warmUp, 1); // loads the unwinder now, not inside the handler

    PrepareThreadForCrashes();
    Thread::SetStartHook(&PrepareThreadForCrashes);

    struct sigaction action
    {
    };
    action.sa_sigaction = HandleCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}
