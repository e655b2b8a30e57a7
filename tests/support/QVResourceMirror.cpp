// A resource folder of a case's own that links in the build's resources.
#include "QVResourceMirror.h"

#include <algorithm>
#include <filesystem>

namespace qvtest
{
// Links the build's resources in two steps: the top level without "data", then the entries of
// "data" one by one, so that names in ownInData can be left out. create_symlink throws when a name
// is already taken, so call this before adding the case's files.
void MirrorResources(const std::string& root, const std::vector<std::string>& ownInData)
{
    namespace fs = std::filesystem;
    const fs::path built = QV_BINARY_DIR "/res";
    const fs::path into = root;
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "data")
            fs::create_symlink(entry.path(), into / entry.path().filename());
    fs::create_directories(into / "data");
    for (const auto& entry : fs::directory_iterator(built / "data"))
    {
        const std::string name = entry.path().filename().string();
        if (std::find(ownInData.begin(), ownInData.end(), name) == ownInData.end())
            fs::create_symlink(entry.path(), into / "data" / name);
    }
}
} // namespace qvtest
