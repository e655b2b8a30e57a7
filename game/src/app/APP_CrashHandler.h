// The fatal-fault handler: writes "crash.log" in the user folder and tells the player where it is.
#pragma once

/*
 * Installed once by the start of the program, before anything else can fault. On SIGSEGV,
 * SIGBUS, SIGILL, SIGFPE or SIGABRT (an uncaught exception aborts) on any thread the handler
 * rewrites the crash log with a four-line header and the faulting thread's call stack (at
 * most 40 frames, symbolised by the C library), prints where the log is to stderr, and
 * re-raises the signal, so the process ends by it whether it faulted or was sent the signal.
 *
 * The handler is async-signal-safe: the texts are formatted at install, the file is written
 * with open/write, and the back-trace library is loaded at install (its first call may
 * allocate). No saving is attempted. Each thread that may overflow its stack needs an
 * alternate signal stack for the handler to run on: the main thread gets one at install,
 * worker threads through PrepareThreadForCrashes (the engine's threads call it first).
 */

#include <string>

// Installs the handler for the crash log at that path (copied; kept for the whole run).
void InstallCrashHandler(const std::string& crashLogPath);
// Gives the calling thread an alternate signal stack of its own; freed with the thread.
void PrepareThreadForCrashes();
