// Fuzzes the reading of dropped and installed mod archives: listing their folders and files and
// reading each member through the archive-aware line reader and the ini reader.
#include "FuzzSupport.h"
#include "GFile.h"
#include "IniLoader.h"

#include <string>
#include <vector>

namespace
{
constexpr int kDepth = 4;           // folder levels walked below the archive's root
constexpr size_t kEntriesRead = 16; // folders and files of one level; more only repeat the work
constexpr int kLineBuffer = 256;    // the line buffer of most table readers
constexpr const char* kArchive = "data/mods/fuzz.zip";

void ReadMember(const std::string& path)
{
    GFile::FileExists(path);
    GFile::GetFileLength(path);
    GBufferedFile file;
    file.Load(path.c_str());
    char line[kLineBuffer];
    for (int32_t lines = 0; !file.BEOF; ++lines)
    {
        qvfuzz::Check(lines <= file.Size, "a member hands out more lines than it has bytes");
        file.FGets(line, sizeof line);
    }
    // A mod's description is an ini file at "data/mods/<name>.txt" inside it.
    IniLoader description;
    description.LoadSection("config", path);
}

void Walk(const std::string& folder, int depth)
{
    GFileList files;
    files.AddFiles(folder + "/*.*");
    for (size_t i = 0; i < files.Files.size() && i < kEntriesRead; ++i)
        ReadMember(folder + "/" + files.Files[i]);
    if (depth == 0) return;
    GFileList folders;
    folders.AddDirectories(folder + "/*");
    for (size_t i = 0; i < folders.Files.size() && i < kEntriesRead; ++i)
        Walk(folder + "/" + folders.Files[i], depth - 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::WriteInput(kArchive, data, size);
    Walk(kArchive, kDepth);
    // The mod scan's own patterns, with the full path in front as it stores them.
    GFileList mods;
    mods.BFullPath = true;
    mods.AddFiles(std::string(kArchive) + "/data/mods/*.txt");
    mods.AddDirectories(std::string(kArchive) + "/data/mods/*");
    return 0;
}
