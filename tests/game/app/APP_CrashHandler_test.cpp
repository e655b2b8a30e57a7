// The crash log: a fault on any thread, a stack overflow or a SIGSEGV sent from outside writes
// "crash.log", tells the player where it is, and still ends the process by the signal.
#include "APP_CrashHandler.h"

#include "QVTestSupport.h"
#include "Thread.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// An address no program maps; not null, so the undefined-behaviour checks let the store fault.
void Fault()
{
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

int FaultOnWorker(void*)
{
    Fault();
    return 0;
}

volatile long DepthLimit = 1L << 40; // far beyond any stack; keeps the recursion finite in form

long Recurse(long depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth > DepthLimit) return 0;
    return Recurse(depth + 1) + frame[0];
}

void FaultHere()
{
    Fault();
}
void FaultOnAWorkerThread()
{
    Thread worker("worker", FaultOnWorker, nullptr);
    worker.Wait();
}
void OverflowTheStack()
{
    Recurse(0);
}
void Abort()
{
    std::abort(); // as an uncaught exception ends
}
void WaitForAKill()
{
    for (;;)
        pause();
}

struct Outcome
{
    int Signal = 0; // 0 when the child was not ended by a signal
    std::string Log;
    std::string Stderr;
};

// Runs `crash` in a child with the handler installed; a child that waits is sent SIGSEGV.
Outcome RunChild(void (*crash)(), bool sendSignal)
{
    qvtest::TempDir dir;
    const std::string log = dir / "crash.log";
    const std::string err = dir / "stderr.txt";
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        InstallCrashHandler(log);
        (void)!write(ready[1], "r", 1);
        crash();
        _exit(0);
    }
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    if (sendSignal) kill(child, SIGSEGV);
    int status = 0;
    waitpid(child, &status, 0);
    Outcome out;
    if (WIFSIGNALED(status)) out.Signal = WTERMSIG(status);
    out.Log = qvtest::ReadFile(log);
    out.Stderr = qvtest::ReadFile(err);
    return out;
}

} // namespace

TEST(APP_CrashHandler, WritesTheLogAndEndsByTheSignal)
{
    struct Case
    {
        const char* Name;
        void (*Crash)();
        bool Send;
        int Signal = SIGSEGV; // the one that ends the process
    };
    const Case cases[] = {
        {"fault on the main thread", FaultHere, false},
        {"fault on a worker thread", FaultOnAWorkerThread, false},
        {"stack overflow", OverflowTheStack, false},
        {"SIGSEGV sent from outside", WaitForAKill, true},
        {"abort", Abort, false, SIGABRT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const Outcome out = RunChild(c.Crash, c.Send);
        EXPECT_EQ(out.Signal, c.Signal);
        const std::vector<std::string> lines = qvtest::SplitLines(out.Log);
        ASSERT_GE(lines.size(), 9u) << out.Log; // header, blank lines and at least one frame
        EXPECT_EQ(lines[0], "Crash Log: Quorvane3 for Linux");
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], "=====================");
        EXPECT_EQ(lines[3], "==== STACK TRACE ====");
        EXPECT_EQ(lines[4], "=====================");
        EXPECT_EQ(lines[5], "");
        EXPECT_NE(lines[6].find("[0x"), std::string::npos) << lines[6]; // a symbolised frame
        EXPECT_NE(
            out.Stderr.find("Quorvane3 has unexpectedly encountered a fatal error.\nA full description of "
                            "the error can be found in the file\n"),
            std::string::npos)
            << out.Stderr;
        EXPECT_NE(out.Stderr.find("crash.log\n\n"), std::string::npos);
    }
}
