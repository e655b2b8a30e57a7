// Test doubles for the platform's message boxes and launches: while one of these objects
// lives, boxes and launches are recorded instead of shown or started.
#pragma once

#include "PlatformUtils.h"

#include <string>
#include <vector>

namespace qvtest
{
// Records every box and answers it with `Answer` (0 first button, 1 second, -1 closed).
class BoxRecorder
{
public:
    explicit BoxRecorder(int answer = 1);
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    int Answer;
    std::vector<PlatformUtils::MessageBoxRequest> Boxes;
};

// Records the argument vector of every launch (argv[0] is the program).
class LaunchRecorder
{
public:
    LaunchRecorder();
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    std::vector<std::vector<std::string>> Launches;
};
} // namespace qvtest
