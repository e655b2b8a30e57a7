// Zip archives made by the tests themselves: deflated members that may inflate far past what
// the test holds in memory, and members whose declared size lies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest
{
// One member: Text repeated until Size bytes (Text once when Size is 0), deflated in blocks,
// so a member that inflates to gigabytes costs the test a few kilobytes. A name ending in "/"
// is a folder entry. DeclaredSize, when not -1, is written into the archive's headers in
// place of the real uncompressed size.
struct ZipMember
{
    std::string Name;
    std::string Text;
    uint64_t Size = 0; // below 4 GiB: no zip64
    int64_t DeclaredSize = -1;
};

// Writes the archive (creating the folders above it); false on failure.
bool WriteZip(const std::string& path, const std::vector<ZipMember>& members);
} // namespace qvtest
