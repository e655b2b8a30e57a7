// The plain and archive-aware file openers of PlatformUtils and their small path helpers.
#include "PlatformUtils.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GUtils.h"

#include <zzip/plugin.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The archive extensions the library tries when it resolves the folder part of a path as an
// archive. Debian's zziplib has no call to make this the default list, so every open passes it.
zzip_strings_t qvmod_zip_ext[] = {".zip", ".ZIP", ".qvmod", ".QVMOD", nullptr};

// One report a path and run: a loader that meets the same file again stays quiet. The main
// thread and the worker both open files, so the set is under its own lock.
void ReportNotRegular(const char* path)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!reported.insert(path).second) return;
    }
    GetDebug()->Error("%s is not a regular file: not opened", path);
}

// The archive library's open for every plain file and every archive it reads (see OpenRegular).
int OpenRegularForArchives(zzip_char_t* name, int flags, ...)
{
    mode_t mode = 0;
    if (flags & O_CREAT)
    {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return PlatformUtils::OpenRegular(name, flags, mode);
}

// The library's own calls but for the open, built once.
zzip_plugin_io_t RegularFilesIO()
{
    static zzip_plugin_io_handlers io = []
    {
        zzip_plugin_io_handlers handlers;
        zzip_init_io(&handlers, 0);
        handlers.fd.open = OpenRegularForArchives;
        return handlers;
    }();
    return &io;
}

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

// The open(2) flags of a C library mode: "w" and "a" create the file, as fopen does.
int FopenFlags(const char* mode)
{
    int flags = 0;
    int unused = 0;
    ModeToFlags(mode, &flags, &unused);
    return (flags & (O_WRONLY | O_RDWR)) && (flags & (O_TRUNC | O_APPEND)) ? flags | O_CREAT : flags;
}
} // namespace

int PlatformUtils::OpenRegular(const char* path, int flags, mode_t mode)
{
    // Non-blocking, so that a FIFO without a writer (or a device) cannot hold the caller in
    // open(); whatever opened is then refused unless it is a regular file.
    const int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0)
    {
        // A FIFO opened for writing with no reader fails at once instead.
        const int error = errno;
        if (error == ENXIO) ReportNotRegular(path);
        errno = error; // the caller's report names the open's reason, not the log's
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        ReportNotRegular(path);
        errno = EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string PlatformUtils::CorrectFileName(const std::string& path)
{
    return ReplaceWith(path, "\\", "/");
}

FILE* PlatformUtils::OpenFile(const std::string& path, const char* mode)
{
    if (!mode) mode = "rb";
    const int fd = OpenRegular(CorrectFileName(path).c_str(), FopenFlags(mode), 0666);
    FILE* file = fd >= 0 ? fdopen(fd, mode) : nullptr;
    if (!file && fd >= 0) close(fd);
    if (!file)
    {
        const int error = errno;
        GetDebug()->Debug("Failed to open file: %s : %d", path.c_str(), error);
        errno = error; // as the open left it, for the caller's report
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

    ZZIP_FILE* file = zzip_open_ext_io(request.c_str(), flags, modes, qvmod_zip_ext, RegularFilesIO());
    if (!file)
    {
        const int error = errno;
        GetDebug()->Debug("Failed to open file: %s : %d", path.c_str(), error);
    }
    return file;
}

ZZIP_DIR* PlatformUtils::OpenArchive(const std::string& path)
{
    zzip_error_t error = ZZIP_NO_ERROR;
    return zzip_dir_open_ext_io(CorrectFileName(path).c_str(), &error, qvmod_zip_ext, RegularFilesIO());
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
