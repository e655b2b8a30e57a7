// A test fixture whose debug and error logs live in a temporary user folder, so a test can
// check what was logged.
#pragma once

#include "GDebugEngine.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace qvtest
{
class LoggedTest : public ::testing::Test
{
protected:
    void SetUp() override { GetDebug()->Initialise(User.Path()); }

    std::string DebugLog()
    {
        if (GetDebug()->PDebugFile) fflush(GetDebug()->PDebugFile);
        return ReadFile(User / "debug/debug.txt");
    }
    std::string ErrorLog() { return ReadFile(User / "debug/errors.txt"); }

    TempDir User; // the user folder that holds "debug/"
    TempDir Work; // scratch files of the test
};
} // namespace qvtest
