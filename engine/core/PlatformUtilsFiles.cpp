// The plain and archive-aware file openers of PlatformUtils and their small path helpers.
#include "PlatformUtils.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The archive extensions the library tries when it resolves the folder part of a path as an
// archive. Debian's zziplib has no call to make this the default list, so every open passes it.
zzip_strings_t qvmod_zip_ext[] = {".zip", ".ZIP", ".qvmod", ".QVMOD", nullptr};

// The C modes of the callers ("rb", "wb", "r+b", ...) as open(2) flags, and "i" as the
// library's flag for matching member names without regard to case.
void ModeToFlags(const char* mode, int* flags, int* modes)
{
    int access = O_RDONLY;
    int extra = 0;
    bool update = false;
    for (const char* c = mode; c && *c; ++c)
    {
        switch (*c)
        {
        case 'r':
            access = O_RDONLY;
            break;
        case 'w':
            access = O_WRONLY;
            extra |= O_TRUNC;
            break;
        case 'a':
            access = O_WRONLY;
            extra |= O_APPEND;
            break;
        case '+':
            update = true;
            break;
        case 'i':
            *modes |= ZZIP_CASELESS;
            break;
        default: // "b" and "t" mean nothing here
            break;
        }
    }
    *flags = (update ? O_RDWR : access) | extra;
}
} // namespace

std::string PlatformUtils::CorrectFileName(const std::string& path)
{
    return ReplaceWith(path, "\\", "/");
}

FILE* PlatformUtils::OpenFile(const std::string& path, const char* mode)
{
    FILE* file = fopen(CorrectFileName(path).c_str(), mode ? mode : "rb");
    if (!file)
    {
        const int error = errno;
        GetDebug()->Debug("Failed to open file: %s : %d", path.c_str(), error);
    }
    return file;
}

ZZIP_FILE* PlatformUtils::OpenFileZIP(const std::string& path, const char* mode)
{
    const std::string corrected = CorrectFileName(path);
    int flags = 0;
    int modes = 0;
    ModeToFlags(mode, &flags, &modes);

    // "m.qvmod/data/x.ini" is asked for as "m/data/x.ini": the library resolves "m" as an
    // archive by trying each registered extension, so the archive may carry any of them.
    std::string request = corrected;
    size_t length = 0;
    const size_t at = GFile::FindArchiveExtension(corrected, &length);
    if (at != std::string::npos)
    {
        request = corrected.substr(0, at) + corrected.substr(at + length);
        modes |= ZZIP_CASELESS;
    }

    ZZIP_FILE* file = zzip_open_ext_io(request.c_str(), flags, modes, qvmod_zip_ext, nullptr);
    if (!file)
    {
        const int error = errno;
        GetDebug()->Debug("Failed to open file: %s : %d", path.c_str(), error);
    }
    return file;
}

std::string PlatformUtils::ZipSplit(const std::string& path, std::string& archive)
{
    size_t length = 0;
    const size_t at = GFile::FindArchiveExtension(path, &length);
    if (at == std::string::npos) return path;
    const std::string corrected = CorrectFileName(path);
    const size_t end = at + length;
    archive = corrected.substr(0, end);
    // The member starts after the "/" that follows the extension.
    return end + 1 < corrected.size() ? corrected.substr(end + 1) : std::string();
}

int PlatformUtils::zzip_fwrite(const void* data, unsigned long size, unsigned long /*count*/, ZZIP_FILE* file)
{
    if (!file || !data || !zzip_file_real(file)) return 0;
    return static_cast<int>(write(zzip_realfd(file), data, size));
}

int PlatformUtils::RemoveFile(const std::string& path)
{
    return unlink(path.c_str());
}

int PlatformUtils::SetWorkingDir(const std::string& path)
{
    return chdir(path.c_str());
}
