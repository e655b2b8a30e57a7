// File tests, deletion, wildcard listings of folders and archives, and the buffered line reader.
#include "GFile.h"

#include "GDataLocation.h"
#include "GDebugEngine.h"
#include "GUtils.h"
#include "PlatformUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

namespace
{
// The buffered reader grows its buffer by blocks of this size when a file's size is unknown
// or lied, so that a read past the bound never asks for the bound's memory at once.
constexpr size_t kReadBlockBytes = 64 * 1024;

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
    ZZIP_DIR* dir = PlatformUtils::OpenArchive(archive);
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

bool IsDotOrDotDot(const char* name)
{
    return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// The entries of a folder but "." and "..", dot-files included, as full paths.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> entries;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
            if (!IsDotOrDotDot(entry->d_name)) entries.push_back(folder + "/" + entry->d_name);
        closedir(dir);
    }
    return entries;
}

// A real folder, never a link to one.
bool IsRealFolder(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Immutable or append-only: not even root may remove it (or, for a folder, its entries).
bool IsLocked(const std::string& path)
{
#ifdef __linux__
    // Only files and folders carry the flags; opening anything else could set it going.
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool locked =
        ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    close(fd);
    return locked;
#else
    (void)path;
    return false;
#endif
}

std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool FolderLetsEntriesGo(const std::string& folder)
{
    return access(folder.c_str(), R_OK | W_OK | X_OK) == 0 && !IsLocked(folder);
}

// The first path below the real folder that DeleteDirectory could not remove.
bool CanEmptyFolder(const std::string& folder, std::string* blocker)
{
    if (!FolderLetsEntriesGo(folder))
    {
        *blocker = folder;
        return false;
    }
    for (const std::string& entry : FolderEntries(folder))
    {
        if (IsRealFolder(entry))
        {
            if (!CanEmptyFolder(entry, blocker)) return false; // it checks its own lock
        }
        else if (IsLocked(entry))
        {
            *blocker = entry;
            return false;
        }
    }
    return true;
}

// The declared size of an open file: a plain file's own, an archive member's uncompressed size
// from the archive's directory (which may lie); -1 when unknown.
long long DeclaredSize(ZZIP_FILE* file)
{
    if (zzip_file_real(file))
    {
        struct stat info;
        if (fstat(zzip_realfd(file), &info) != 0) return -1;
        return S_ISREG(info.st_mode) ? static_cast<long long>(info.st_size) : -1;
    }
    ZZIP_STAT stat{};
    if (zzip_file_stat(file, &stat) != 0) return -1;
    return static_cast<long long>(static_cast<uint32_t>(stat.st_size)); // zip sizes are unsigned 32-bit
}

// What the members of each archive read in this run inflate to, each member counted once at
// its declared size (zziplib never hands out more than that), so that reading a mod's tables
// again for every game costs nothing more. Data loads on the worker while the screens read
// textures on the main thread: under a lock.
class ArchiveBudget
{
public:
    // True when the member may be read: read before, or within the archive's bound with it.
    // The first member of an archive that is refused reports the archive.
    bool Take(const std::string& archive, const std::string& member, long long size)
    {
        std::lock_guard<std::mutex> lock(Lock);
        Archive& read = Archives[archive];
        std::string key = member;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto known = read.Members.find(key);
        const long long counted = known == read.Members.end() ? 0 : known->second;
        if (size <= counted) return true;
        if (read.Total - counted + size > GFile::kMaxArchiveBytes)
        {
            if (!read.BReported)
            {
                read.BReported = true;
                char text[2048];
                snprintf(text, sizeof text,
                         "%s inflates to more than %lld bytes in all; %s and what follows are not read",
                         archive.c_str(), static_cast<long long>(GFile::kMaxArchiveBytes), member.c_str());
                GError(text, __FILE__, __LINE__);
            }
            return false;
        }
        read.Total += size - counted;
        read.Members[key] = size;
        return true;
    }

private:
    struct Archive
    {
        long long Total = 0;                      // the members' sizes, each once
        std::map<std::string, long long> Members; // member (lower case) -> the size counted
        bool BReported = false;
    };
    std::mutex Lock;
    std::map<std::string, Archive> Archives; // by the archive's path as the readers name it
};

ArchiveBudget& Budget()
{
    static ArchiveBudget budget;
    return budget;
}

bool EndsWithNoCase(const std::string& text, const char* end)
{
    const size_t n = strlen(end);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, end) == 0;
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

int64_t GFile::SizeBound(const std::string& path)
{
    const std::string corrected = PlatformUtils::CorrectFileName(path);
    const std::string extension = FileExtension(BaseName(corrected));
    const auto is = [&extension](const char* what) { return strcasecmp(extension.c_str(), what) == 0; };
    if (is(".txt") && EndsWithNoCase(ParentFolder(corrected), "data/mods")) return kMaxDescriptionBytes;
    if (is(".ini")) return kMaxIniBytes;
    if (is(".csv") || is(".txt")) return kMaxTableBytes;
    for (const char* image : {".dds", ".png", ".jpg", ".jpeg", ".bmp", ".tga"})
        if (is(image)) return kMaxTextureBytes;
    if (is(".ogg") || is(".wav")) return kMaxSoundBytes;
    return kMaxAnyFileBytes;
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
    struct stat info;
    // A link is removed itself, never followed into the folder it points at.
    if (lstat(corrected.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
    {
        if (unlink(corrected.c_str()) == 0) return true;
        GetDebug()->Debug("Error deleting %s", corrected.c_str());
        return false;
    }

    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (std::string& entry : FolderEntries(corrected))
        (IsRealFolder(entry) ? folders : files).push_back(std::move(entry));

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

bool GFile::CanDelete(const std::string& path)
{
    const std::string corrected = PlatformUtils::CorrectFileName(path);
    const std::string parent = ParentFolder(corrected);
    return access(parent.c_str(), W_OK | X_OK) == 0 && !IsLocked(parent) && !IsLocked(corrected);
}

bool GFile::CanDeleteDirectory(const std::string& path, std::string* blocker)
{
    std::string unused;
    if (!blocker) blocker = &unused;
    const std::string corrected = PlatformUtils::CorrectFileName(path);
    struct stat info;
    if (lstat(corrected.c_str(), &info) != 0) return true; // nothing there to stay
    if (!CanDelete(corrected))
    {
        *blocker = corrected;
        return false;
    }
    return !S_ISDIR(info.st_mode) || CanEmptyFolder(corrected, blocker);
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

    ZZIP_DIR* dir = PlatformUtils::OpenArchive(archive);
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
    BTooLarge = false;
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
    const int64_t bound = GFile::SizeBound(path);
    const auto tooLarge = [this, path, bound]()
    {
        BTooLarge = true;
        if (bound == GFile::kMaxAnyFileBytes)
            GetDebug()->ErrorOut("GBufferedFile File size > 1 gig");
        else
            GetDebug()->Error("GBufferedFile %s is larger than %lld bytes", path,
                              static_cast<long long>(bound));
        return false;
    };
    ZZIP_FILE* file = PlatformUtils::OpenFileZIP(path, "rb");
    if (!file) return failedToOpen();

    // Never seek to the end to learn the size: in a deflated member that inflates it all.
    const long long declared = DeclaredSize(file);
    if (declared > bound)
    {
        zzip_fclose(file);
        return tooLarge();
    }
    // An archive's member is counted before it is read; one whose size is unknown, once read.
    std::string archive;
    std::string member;
    if (!zzip_file_real(file)) member = PlatformUtils::ZipSplit(path, archive);
    if (!archive.empty() && !Budget().Take(archive, member, std::max(declared, 0LL)))
    {
        zzip_fclose(file);
        BTooLarge = true; // the archive's report names it
        return false;
    }

    // One spare byte, so that an empty file still has a buffer of its own. The buffer grows
    // by blocks when more comes than was declared, to the bound and one byte at most.
    size_t capacity = declared >= 0 ? static_cast<size_t>(declared) + 1 : kReadBlockBytes;
    char* data = static_cast<char*>(malloc(capacity));
    size_t used = 0;
    bool readError = false;
    bool noMemory = data == nullptr;
    while (!noMemory)
    {
        if (used == capacity)
        {
            if (used > static_cast<size_t>(bound)) break; // the size lied: stop at the bound
            const size_t grown = std::min(capacity + kReadBlockBytes, static_cast<size_t>(bound) + 1);
            char* larger = static_cast<char*>(realloc(data, grown));
            if (!larger)
            {
                noMemory = true;
                break;
            }
            data = larger;
            capacity = grown;
        }
        const zzip_ssize_t got = zzip_read(file, data + used, static_cast<zzip_size_t>(capacity - used));
        if (got < 0) readError = true;
        if (got <= 0) break;
        used += static_cast<size_t>(got);
    }
    zzip_fclose(file);
    if (noMemory)
    {
        free(data);
        GetDebug()->ErrorOut("Failed to allocate GBufferedFile data");
        return false;
    }
    if (used > static_cast<size_t>(bound))
    {
        free(data);
        return tooLarge();
    }
    if (!archive.empty() && declared < 0 && !Budget().Take(archive, member, static_cast<long long>(used)))
    {
        free(data);
        BTooLarge = true;
        return false;
    }
    // A folder, or a damaged archive member that holds less than it declares.
    if (readError || (declared >= 0 && used != static_cast<size_t>(declared)))
    {
        free(data);
        return failedToOpen();
    }

    PData = data;
    PCurrent = PData;
    Position = 0;
    Size = static_cast<int32_t>(used);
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
