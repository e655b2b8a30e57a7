// Runs a case in a process of its own when its test program runs other cases too.
#include "QVOwnProcess.h"

#include "QVProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qvtest
{
namespace
{
constexpr int kCaseTimeoutMs = 600 * 1000; // well inside CTest's limit for a whole program
} // namespace

bool RanAlone()
{
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    if (unit->test_to_run_count() <= 1) return false;
    const testing::TestInfo* info = unit->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    const ProcessResult alone =
        RunProcess({std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + name}, {},
                   kCaseTimeoutMs);
    EXPECT_TRUE(alone.ExitStatus == 0 && !alone.TimedOut)
        << name << " alone: exit status " << alone.ExitStatus << ", signal " << alone.Signal
        << (alone.TimedOut ? ", timed out" : "") << "\n"
        << alone.Out << alone.Err;
    return true;
}
} // namespace qvtest
