// Runs a program as a child process with its own environment, capturing its output and how it ended.
#pragma once

/*
 * For tests of the real executable (start-up failures, exit status, crash log): the child
 * gets this process's environment with the given variables set (an empty value removes the
 * variable), no standard input, and its standard output and error captured whole. While it
 * runs, `whileRunning` is called every few milliseconds with its pid and returns false to stop
 * being called (it may send signals); after `timeoutMs` the child is killed (TimedOut).
 */

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qvtest
{
struct ProcessResult
{
    int ExitStatus = -1; // when it exited
    int Signal = 0;      // when a signal ended it
    bool TimedOut = false;
    std::string Out;
    std::string Err;
};

using EnvChanges = std::vector<std::pair<std::string, std::string>>;

ProcessResult RunProcess(const std::vector<std::string>& argv, const EnvChanges& env, int timeoutMs,
                         const std::function<bool(pid_t)>& whileRunning = {});
} // namespace qvtest
