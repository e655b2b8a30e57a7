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
    // How often the error log holds the text.
    int ErrorCount(const std::string& text)
    {
        const std::string log = ErrorLog();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    TempDir User; // the user folder that holds "debug/"
    TempDir Work; // scratch files of the test
};
} // namespace qvtest
