// Test doubles for the platform's message boxes and launches.
#include "QVPlatformHooks.h"

namespace qvtest
{
// Each recorder installs a hook that captures its own address, hence no copying. Its destructor
// clears the hook without restoring an earlier one, so recorders of one kind should not overlap.
BoxRecorder::BoxRecorder(int answer) : Answer(answer)
{
    PlatformUtils::SetMessageBoxHook(
        [this](const PlatformUtils::MessageBoxRequest& box)
        {
            Boxes.push_back(box);
            // Read at each box, so a test may change it between boxes.
            return Answer;
        });
}

BoxRecorder::~BoxRecorder()
{
    PlatformUtils::SetMessageBoxHook(nullptr);
}

LaunchRecorder::LaunchRecorder()
{
    PlatformUtils::SetLaunchHook([this](const std::vector<std::string>& argv) { Launches.push_back(argv); });
}

LaunchRecorder::~LaunchRecorder()
{
    PlatformUtils::SetLaunchHook(nullptr);
}
} // namespace qvtest
