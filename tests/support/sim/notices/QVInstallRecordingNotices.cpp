// Every simulation test runs with the recording table behind the simulation's notices and the
// records' answers behind its calls to them, installed before the first case; each case starts
// from an empty record.
#include "QVRecordingNotices.h"
#include "QVSimFixture.h"
#include "SIM_RecordAnswers.h"

namespace
{
void ForgetNotices()
{
    qvtest::Notices().Reset();
}

const bool kInstalled = (SIM_SetNotices(&qvtest::Notices()), SIM_InstallRecordAnswers(),
                         qvtest::ScreenResets().push_back(&ForgetNotices), true);
} // namespace
