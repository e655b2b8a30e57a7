// Helpers shared by the tests: temporary folders and the paths of the test fixtures.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qvtest
{
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes out of scope.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return PathName; }
    // Path() + "/" + relative
    std::string operator/(const std::string& relative) const { return PathName + "/" + relative; }

private:
    std::string PathName;
};

// The folder of the committed test fixtures, tests/fixtures.
std::string FixturePath(const std::string& relative = "");

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The text's lines without their LF ends; no empty line after a last LF.
std::vector<std::string> SplitLines(const std::string& text);
// Writes bytes to a file, creating the folders above it; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
// Makes a file or folder impossible to remove (on) or removable again (off): for root the
// file system's immutable flag, for anyone else a read-only folder above it. False when this
// system allows neither; a test that needs it then skips.
bool SetUndeletable(const std::string& path, bool on);

// Makes a FIFO (named pipe) at the path, creating the folders above it; false on failure.
bool MakeFifo(const std::string& path);
// Runs `work` on a thread of its own and says whether it returned within `maxMs`. A call that
// is still blocked then is set free by a writer opening and closing each FIFO (its reader sees
// an empty file), so a test of a blocking open fails instead of hanging.
bool ReturnsWithin(int maxMs, const std::function<void()>& work, const std::vector<std::string>& fifos);
} // namespace qvtest
