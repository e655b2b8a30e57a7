// Every simulation test runs with the recording table behind the simulation's notices,
// installed before the first case; each case starts from an empty record.
#include "QVRecordingNotices.h"
#include "QVSimFixture.h"

namespace
{
void ForgetNotices()
{
    qvtest::Notices().Reset();
}

const bool kInstalled =
    (SIM_SetNotices(&qvtest::Notices()), qvtest::ScreenResets().push_back(&ForgetNotices), true);
} // namespace
