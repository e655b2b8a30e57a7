// File tests, deletion, wildcard listings of folders and archives, and the buffered line reader.
#include "GFile.h"

#include "GDataLocation.h"
#include "GDebugEngine.h"
#include "GUtils.h"
#include "PlatformUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The largest file the buffered reader takes whole into memory.
constexpr long long kMaxBufferedFileSize = 1073741824LL; // 1 GiB

size_t FindNoCase(const std::string& text, const char* what)
{
    const size_t n = strlen(what);
    for (size_t i = 0; i + n <= text.size(); ++i)
        if (strncasecmp(text.c_str() + i, what, n) == 0) return i;
    return std::string::npos;
}

// Looks a member up in an archive, names compared without regard to case. An archive that
// cannot be opened holds nothing.
bool StatArchiveMember(const std::string& archive, const std::string& member, int* size)
{
    zzip_error_t error = ZZIP_NO_ERROR;
    ZZIP_DIR* dir = zzip_dir_open(archive.c_str(), &error);
    if (!dir) return false;
    ZZIP_STAT stat{};
    const bool found =
        !member.empty() && zzip_dir_stat(dir, member.c_str(), &stat, ZZIP_CASEINSENSITIVE) == 0;
    zzip_dir_close(dir);
    if (found && size) *size = stat.st_size;
    return found;
}

bool MatchesMask(const std::string& mask, const std::string& name)
{
    return fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

bool IsFolderEntry(const std::string& folder, const dirent* entry)
{
    if (entry->d_type == DT_DIR) return true;
    return entry->d_type == DT_UNKNOWN && GFile::IsDirectory(folder + entry->d_name);
}
} // namespace

// ---- GFile ----

size_t GFile::FindArchiveExtension(const std::string& path, size_t* length)
{
    size_t at = FindNoCase(path, ".zip");
    size_t n = 4;
    if (at == std::string::npos)
    {
        at = FindNoCase(path, ".qvmod");
        n = 6;
    }
    if (length) *length = at == std::string::npos ? 0 : n;
    return at;
}

bool GFile::FileExists(const std::string& path)
{
    std::string archive;
    const std::string member = PlatformUtils::ZipSplit(path, archive);
    if (!archive.empty())
    {
        if (StatArchiveMember(archive, member, nullptr)) return true;
        GetDebug()->Debug("Could not find file %s", path.c_str());
        return false;
    }
    struct stat info;
    return stat(PlatformUtils::CorrectFileName(path).c_str(), &info) == 0;
}

int GFile::GetFileLength(const std::string& path)
{
    std::string archive;
    const std::string member = PlatformUtils::ZipSplit(path, archive);
    if (!archive.empty())
    {
        int size = 0;
        return StatArchiveMember(archive, member, &size) ? size : 0;
    }
    struct stat info;
    if (stat(PlatformUtils::CorrectFileName(path).c_str(), &info) != 0) return -1;
    return static_cast<int>(static_cast<uint32_t>(info.st_size)); // the low 32 bits
}

bool GFile::IsDirectory(const std::string& path)
{
    struct stat info;
    return stat(PlatformUtils::CorrectFileName(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool GFile::Delete(const std::string& path)
{
    const std::string corrected = PlatformUtils::CorrectFileName(path);
    if (access(corrected.c_str(), W_OK) != 0)
    {
        GetDebug()->DebugOut("GFile::Delete read only");
        return false;
    }
    if (unlink(corrected.c_str()) != 0)
    {
        const int error = errno;
        GetDebug()->Debug("Error deleting file [%s] -> (%d)%s", corrected.c_str(), error, strerror(error));
    }
    return false;
}

bool GFile::DeleteDirectory(const std::string& path)
{
    const std::string corrected = PlatformUtils::CorrectFileName(path);
    std::vector<std::string> files;
    std::vector<std::string> folders;
    if (DIR* dir = opendir(corrected.c_str()))
    {
        const std::string prefix = corrected + "/";
        while (const dirent* entry = readdir(dir))
        {
            if (entry->d_name[0] == '.') continue;
            (IsFolderEntry(prefix, entry) ? folders : files).push_back(prefix + entry->d_name);
        }
        closedir(dir);
    }

    for (const std::string& file : files)
    {
        if (unlink(file.c_str()) != 0)
        {
            GetDebug()->Debug("Error deleting %s", file.c_str());
            return false;
        }
    }
    for (const std::string& folder : folders)
        DeleteDirectory(folder);
    if (rmdir(corrected.c_str()) != 0) GetDebug()->Debug("Error removing %s", path.c_str());
    return true;
}

void GFile::EmptyThisDirectory(const std::string& folder)
{
    GFileList list;
    list.BFullPath = true;
    list.AddFiles(PlatformUtils::CorrectFileName(folder) + "*.*");
    for (const std::string& file : list.Files)
        if (!file.empty() && file.back() != '.') unlink(file.c_str());
}

// ---- GFileList ----

void GFileList::AddFiles(const std::string& pattern)
{
    AddMatches(pattern, false);
}

void GFileList::AddDirectories(const std::string& pattern)
{
    AddMatches(pattern, true);
}

void GFileList::Clear()
{
    Files.clear();
}

std::string GFileList::GetRandom()
{
    if (Files.empty()) return "";
    return Files[static_cast<size_t>(rand()) % Files.size()];
}

void GFileList::AddMatches(const std::string& pattern, bool directories)
{
    const size_t star = pattern.find('*');
    if (BFullPath) Folder = pattern.substr(0, star);
    if (star == std::string::npos) return;

    std::string folder = pattern.substr(0, star);
    std::string mask = pattern.substr(star);
    if (mask == "*.*") mask = "*";
    if (folder.empty()) folder = "./";

    const std::string prefix = BFullPath ? Folder : std::string();
    const std::string corrected = PlatformUtils::CorrectFileName(folder);
    if (DIR* dir = opendir(corrected.c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            if (entry->d_name[0] == '.') continue;
            if (IsFolderEntry(corrected, entry) != directories) continue;
            if (MatchesMask(mask, entry->d_name)) Files.push_back(prefix + entry->d_name);
        }
        closedir(dir);
    }

    AddFromArchive(pattern, directories);
}

void GFileList::AddFromArchive(const std::string& pattern, bool directories)
{
    size_t length = 0;
    const size_t at = GFile::FindArchiveExtension(pattern, &length);
    // No archive, or a pattern such as "data/mods/*.qvmod" that lists the archives themselves.
    if (at == std::string::npos || (at > 0 && pattern[at - 1] == '*')) return;

    const size_t end = at + length;
    const std::string archive = pattern.substr(0, end);
    const size_t lastSlash = pattern.rfind('/');
    if (lastSlash == std::string::npos || lastSlash < end) return; // no member part after the archive
    const size_t innerStart = end + 1;
    std::string inner = lastSlash > innerStart ? pattern.substr(innerStart, lastSlash - innerStart) : "";
    inner = ReplaceWith(inner, "//", "/");
    std::string mask = pattern.substr(lastSlash + 1);
    if (mask == "*.*") mask = "*";

    zzip_error_t error = ZZIP_NO_ERROR;
    ZZIP_DIR* dir = zzip_dir_open(archive.c_str(), &error);
    if (!dir) return;
    const std::string prefix = BFullPath ? Folder : std::string();
    ZZIP_DIRENT entry;
    while (zzip_dir_read(dir, &entry))
    {
        std::string name = entry.d_name ? entry.d_name : "";
        const bool isFolder = !name.empty() && name.back() == '/';
        if (isFolder != directories) continue;
        if (isFolder) name.pop_back();
        // An entry at the archive's root has no folder part.
        const std::string folder = name.find('/') == std::string::npos ? std::string() : DirName(name);
        const std::string base = BaseName(name);
        if (strcasecmp(folder.c_str(), inner.c_str()) != 0 || !MatchesMask(mask, base)) continue;
        GetDebug()->Debug(directories ? "Adding for [dir] %s/%s -- %s" : "Adding for [file] %s/%s -- %s",
                          inner.c_str(), mask.c_str(), base.c_str());
        Files.push_back(prefix + base);
    }
    zzip_dir_close(dir);
}

// ---- GBufferedFile ----

GBufferedFile::~GBufferedFile()
{
    free(PData);
}

void GBufferedFile::Reset()
{
    free(PData);
    PData = nullptr;
    PCurrent = nullptr;
    Position = 0;
    Size = 0;
    BEOF = true;
}

bool GBufferedFile::Load(const char* path)
{
    Reset();
    if (!path)
    {
        GetDebug()->ErrorOut("GBufferedFile invalid file path");
        return false;
    }
    // The buffer stays empty and BEOF set on every failure below (Reset above).
    const auto failedToOpen = [path]()
    {
        char message[2048];
        snprintf(message, sizeof message, "GBufferedFile failed to open file [%s]", path);
        GetDebug()->DebugOut(message);
        return false;
    };
    ZZIP_FILE* file = PlatformUtils::OpenFileZIP(path, "rb");
    if (!file) return failedToOpen();

    const zzip_off_t end = zzip_seek(file, 0, SEEK_END);
    const zzip_off_t size = end < 0 ? -1 : zzip_tell(file);
    zzip_seek(file, 0, SEEK_SET);
    if (size < 0)
    {
        zzip_fclose(file);
        return failedToOpen();
    }
    if (static_cast<long long>(size) > kMaxBufferedFileSize)
    {
        GetDebug()->ErrorOut("GBufferedFile File size > 1 gig");
        zzip_fclose(file);
        return false;
    }

    // One spare byte, so that an empty file still has a buffer of its own.
    char* data = static_cast<char*>(malloc(static_cast<size_t>(size) + 1));
    if (!data)
    {
        GetDebug()->ErrorOut("Failed to allocate GBufferedFile data");
        zzip_fclose(file);
        return false;
    }
    const zzip_size_t read = size > 0 ? zzip_fread(data, 1, static_cast<zzip_size_t>(size), file) : 0;
    zzip_fclose(file);
    if (read != static_cast<zzip_size_t>(size)) // a folder, or a damaged archive member
    {
        free(data);
        return failedToOpen();
    }

    PData = data;
    PCurrent = PData;
    Position = 0;
    Size = static_cast<int32_t>(size);
    BEOF = false;
    return true;
}

void GBufferedFile::FGets(char* buffer, int length)
{
    if (Size < 1 || BEOF || !PCurrent)
    {
        BEOF = true;
        return;
    }

    const int capacity = buffer && length > 0 ? length - 1 : 0; // room left for the zero byte
    int copied = 0;
    bool cut = false;
    while (Position < Size)
    {
        const char c = *PCurrent;
        if (c == '\n')
        {
            ++PCurrent;
            ++Position;
            break;
        }
        if (c == '\r' && Position + 1 < Size && PCurrent[1] == '\n')
        {
            PCurrent += 2;
            Position += 2;
            break;
        }
        if (copied < capacity)
            buffer[copied++] = c;
        else
            cut = true;
        ++PCurrent;
        ++Position;
    }
    if (buffer && length > 0) buffer[copied] = '\0';
    if (Position >= Size) BEOF = true;
    if (cut)
        GetDebug()->Debug("GBufferedFile line longer than %d characters cut at byte %d%s", capacity, Position,
                          GDataLocation::Describe().c_str());
}
