// The mod packer: turns a mod folder into one ".pak" file and such a file back into files.
#include "APP_WorkshopPacker.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GUtils.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "app_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr int64_t kMaxFileSize = INT32_MAX; // a size is stored as a signed 32-bit integer
constexpr int kLengthBytes = 4;
constexpr int kErrorTextSize = 2048;

// The format must hold exactly one "%s", which takes the path; a text longer than the buffer is
// cut to 2047 characters.
void Report(const char* format, const std::string& path)
{
    char text[kErrorTextSize];
    snprintf(text, sizeof(text), format, path.c_str());
    G_ERROR(text);
}

// Stores the value low byte first whatever the machine's own byte order: 300 (0x12C) becomes the
// bytes 2C 01 00 00. ReadInt is the exact inverse.
bool WriteInt(FILE* file, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const unsigned char bytes[kLengthBytes] = {
        static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return fwrite(bytes, 1, kLengthBytes, file) == kLengthBytes;
}

bool ReadInt(FILE* file, int32_t* value)
{
    // Each byte is widened to unsigned before its shift, since a top byte of 128 or more shifted
    // by 24 would not fit a signed int. A short read leaves *value untouched.
    unsigned char bytes[kLengthBytes];
    if (fread(bytes, 1, kLengthBytes, file) != kLengthBytes) return false;
    *value =
        static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

// True when some folder between `base` and the entry `name` below it is a symlink, so a
// write there could land elsewhere.
bool SymlinkOnTheWay(const std::string& base, const std::string& name)
{
    std::string path = base;
    const std::vector<std::string> parts = APP_WorkshopPacker::PathParts(name);
    // The parts include the last one, so an entry whose own name already exists as a symlink is
    // reported too. The base itself is not examined, only what lies below it.
    for (const std::string& part : parts)
    {
        path = path.empty() ? part : path + "/" + part;
        struct stat info = {};
        if (lstat(path.c_str(), &info) != 0) return false; // nothing further exists yet
        if (S_ISLNK(info.st_mode)) return true;
    }
    return false;
}

// True for a name strictly inside "data/mods" ("/" separated, already checked safe); with
// `description` it must be a file directly there ending in ".txt".
bool IsModsFolderEntry(const std::string& name, bool description)
{
    // "data/mods/a.txt" gives three parts and passes both forms; "data/mods/a/b.txt" gives four
    // and passes only without `description`. The size test refuses a file named just ".txt".
    const std::vector<std::string> parts = APP_WorkshopPacker::PathParts(name);
    if (parts.size() < 3 || parts[0] != "data" || parts[1] != "mods") return false;
    if (!description) return true;
    const std::string& file = parts[2];
    return parts.size() == 3 && file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0;
}

// The "path" value of a description given as bytes, read through the ini reader.
std::string DescriptionPath(const std::string& bytes)
{
    // IniLoader reads from a file name, so the bytes pass through a temporary file that is removed
    // again before returning. A failure gives "", which IsSafeEntryName refuses, so the caller
    // ends up with no mod folder.
    char name[] = "/tmp/qv-description-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return "";
    const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    std::string path;
    if (written)
    {
        IniLoader config;
        config.LoadSection("config", name);
        path = config.GetValue("path");
    }
    unlink(name);
    return path;
}

// Writes the bytes to `path` through a temporary file beside it, renamed into place.
bool WriteThroughTemporary(const std::string& path, const char* data, size_t size)
{
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // Until the rename an existing target keeps its old content, so a failed write never leaves a
    // half-written file under the final name.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string temporary = folder + "/.unpack-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    fchmod(fd, 0644); // an ordinary data file, not a private one
    FILE* out = fdopen(fd, "wb");
    bool ok = out && fwrite(data, 1, size, out) == size;
    if (out)
        ok = fclose(out) == 0 && ok;
    else
        close(fd);
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) unlink(temporary.c_str());
    return ok;
}
} // namespace

APP_WorkshopPacker::~APP_WorkshopPacker()
{
    Finish();
}

// Returns the packer to idle and may be called repeatedly. PackFolder and UnPackFile call it
// first, so entries of an earlier job cannot mix with the new ones, and again on their way out.
// Folder and PackSize keep their last values.
void APP_WorkshopPacker::Finish()
{
    if (PFile) fclose(PFile);
    PFile = nullptr;
    Files.clear();
    Contents.clear();
}

std::vector<std::string> APP_WorkshopPacker::PathParts(const std::string& path)
{
    // Starts with one part, so the result is never empty: "" gives one empty part, "a//b" gives
    // "a", "" and "b", and a trailing separator adds an empty part. IsSafeEntryName relies on
    // these empty parts.
    std::vector<std::string> parts(1);
    for (char c : path)
    {
        if (c == '/' || c == '\\')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool APP_WorkshopPacker::IsSafeEntryName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    if (name.size() > 1 && name[1] == ':') return false; // a drive letter
    // An absolute path such as "/a" starts with an empty part and is refused by the same test as
    // "a//b" and "a/".
    for (const std::string& part : APP_WorkshopPacker::PathParts(name))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

std::string APP_WorkshopPacker::PackFolder(std::string path, std::string name, std::string description,
                                           std::string author)
{
    // Checks the whole folder, adds a generated description as the last entry, writes the pack to
    // a temporary file and renames it to its final name. Returns the pack's path, or "" after a
    // report. The path must be relative, since its files are stored under the names they are
    // opened with.
    Finish();
    Folder = path;
    const std::string lastPart = BaseName(path);
    const std::string tempFolder = GetGame()->UserFolder + "/_temp";
    const std::string packPath = tempFolder + "/" + lastPart + ".pak";
    if (!IsSafeEntryName(path) || !GFile::IsDirectory(path))
    {
        Report("failed to pack files into %s", packPath);
        return "";
    }

    BuildFileList();
    // Every file must be there, readable and small enough before anything is written.
    for (const std::string& file : Files)
    {
        // stat follows links, so this tests and measures the target; the lstat below looks at the
        // entry itself.
        struct stat info = {};
        if (stat(file.c_str(), &info) != 0 || access(file.c_str(), R_OK) != 0)
        {
            Report("Missing file during packing: %s", file);
            Finish();
            return "";
        }
        // A symlink would pack whatever it points at, perhaps far outside the mod.
        struct stat link = {};
        if (lstat(file.c_str(), &link) != 0 || S_ISLNK(link.st_mode))
        {
            Report("Linked file not packed: %s", file);
            Finish();
            return "";
        }
        if (info.st_size > kMaxFileSize)
        {
            Report("File too large to pack: %s", file);
            Finish();
            return "";
        }
    }

    EnsureDirectoryExists(tempFolder.c_str());
    std::string temporary = tempFolder + "/.pack-XXXXXX";
    const int fd = mkstemp(temporary.data());
    // mkstemp creates the file readable by its owner alone; this gives the finished pack ordinary
    // permissions.
    if (fd >= 0) fchmod(fd, 0644);
    PFile = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!PFile)
    {
        if (fd >= 0)
        {
            close(fd);
            unlink(temporary.c_str());
        }
        Report("failed to pack files into %s", packPath);
        Finish();
        return "";
    }

    const std::string descriptionFile = "data/mods/" + lastPart + ".txt";
    IniLoader config;
    config.SectionName = "config";
    config.AddEntry("name", name);
    config.AddEntry("path", path);
    config.AddEntry("guiname", name);
    config.AddEntry("author", author);
    config.AddEntry("description", description);
    config.SaveAsFile(descriptionFile);
    // The description must stay the last entry: UnpackFiles takes the last one as the description
    // when it unpacks into the installation. It lies beside the mod's folder, not in it, so it is
    // added by hand.
    Files.push_back(descriptionFile);

    bool ok = WriteFileList() && WriteFileData();
    // The file is closed before the rename, so a failed flush still counts as a failed pack. PFile
    // is cleared because Finish would otherwise close it a second time.
    ok = fclose(PFile) == 0 && ok;
    PFile = nullptr;
    if (ok && rename(temporary.c_str(), packPath.c_str()) != 0) ok = false;
    if (!ok)
    {
        unlink(temporary.c_str());
        Report("failed to pack files into %s", packPath);
        Finish();
        return "";
    }
    Finish();
    return packPath;
}

void APP_WorkshopPacker::BuildFileList()
{
    AddFilesInFolder(Folder);
}

void APP_WorkshopPacker::AddFilesInFolder(std::string folder)
{
    GFileList files;
    files.AddFiles(folder + "/*.*");
    // The list gives names relative to the folder, so the path is put in front again. Packed names
    // therefore keep the whole "data/mods/..." prefix that UnpackFiles later compares with the
    // mod's folder.
    for (const std::string& file : files.Files)
        Files.push_back(folder + "/" + file);
    GFileList folders;
    folders.AddDirectories(folder + "/*.*");
    for (const std::string& sub : folders.Files)
        AddFilesInFolder(folder + "/" + sub);
}

bool APP_WorkshopPacker::WriteFileList()
{
    // The pack begins with the number of files, then a length and the bytes of each name without a
    // terminator: "data/mods/a.txt" is stored as 15 and its 15 characters. ReadInFileList refuses
    // longer names than kMaxNameLength, so they are not written either.
    if (!WriteInt(PFile, static_cast<int32_t>(Files.size()))) return false;
    for (const std::string& name : Files)
    {
        if (name.size() > static_cast<size_t>(kMaxNameLength)) return false;
        if (!WriteInt(PFile, static_cast<int32_t>(name.size()))) return false;
        if (fwrite(name.data(), 1, name.size(), PFile) != name.size()) return false;
    }
    return true;
}

bool APP_WorkshopPacker::WriteFileData()
{
    // Goes through Files in the same order as WriteFileList; the pack holds no other link between
    // a name and its content. Each content is its size followed by its bytes, and an empty file is
    // just a size of 0.
    for (const std::string& name : Files)
    {
        FILE* in = fopen(name.c_str(), "rb");
        if (!in)
        {
            Report("Missing file during packing: %s", name);
            return false;
        }
        std::vector<char> bytes;
        char block[8192];
        size_t count;
        while ((count = fread(block, 1, sizeof(block), in)) > 0)
            bytes.insert(bytes.end(), block, block + count);
        const bool readOk = !ferror(in);
        fclose(in);
        // The size is taken from what was read, so a file that changed meanwhile still
        // gives a consistent pack.
        if (!readOk || bytes.size() > static_cast<size_t>(kMaxFileSize)) return false;
        if (!WriteInt(PFile, static_cast<int32_t>(bytes.size()))) return false;
        if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), PFile) != bytes.size()) return false;
    }
    return true;
}

bool APP_WorkshopPacker::UnPackFile(std::string pack, std::string destination)
{
    Finish();
    Folder = destination;
    PFile = fopen(pack.c_str(), "rb");
    struct stat info = {};
    // The opened file itself is examined, not the path again, so the type and size belong to what
    // is read. The regular-file test matters because fopen can succeed on a folder.
    if (!PFile || fstat(fileno(PFile), &info) != 0 || !S_ISREG(info.st_mode))
    {
        Report("Failed to unpack %s", pack);
        Finish();
        return false;
    }
    PackSize = static_cast<long>(info.st_size);
    // The whole structure is checked before UnpackFiles writes anything, so a damaged pack leaves
    // no files behind.
    if (!ReadInFileList())
    {
        GetDebug()->Debug("Damaged mod pack, nothing unpacked: %s", pack.c_str());
        Report("Failed to unpack %s", pack);
        Finish();
        return false;
    }
    const bool ok = UnpackFiles();
    Finish();
    return ok;
}

bool APP_WorkshopPacker::ReadInFileList()
{
    int32_t count = 0;
    if (!ReadInt(PFile, &count) || count < 0) return false;
    // Each entry takes at least a name length, one name byte and a size.
    if (static_cast<int64_t>(count) * (2 * kLengthBytes + 1) > PackSize - kLengthBytes) return false;
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t length = 0;
        if (!ReadInt(PFile, &length) || length < 1 || length > kMaxNameLength) return false;
        char name[kMaxNameLength + 1] = {};
        if (fread(name, 1, static_cast<size_t>(length), PFile) != static_cast<size_t>(length)) return false;
        Files.emplace_back(name, static_cast<size_t>(length));
    }
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t size = 0;
        if (!ReadInt(PFile, &size) || size < 0) return false;
        const long offset = ftell(PFile);
        // fseek may move past the end without an error, so the size is compared with the bytes
        // left. Subtracting avoids a sum that could overflow.
        if (offset < 0 || size > PackSize - offset) return false;
        // Only position and size are kept, not the bytes. Entry i belongs to Files[i], and both
        // lists have `count` elements when this method succeeds.
        Contents.push_back(Entry{offset, size});
        if (fseek(PFile, size, SEEK_CUR) != 0) return false;
    }
    return ftell(PFile) == PackSize; // nothing may follow the last file
}

bool APP_WorkshopPacker::UnpackFiles()
{
    // Seeks to the absolute offset on each call, so the description can be read ahead of the other
    // entries.
    const auto read = [this](const Entry& entry, std::vector<char>& bytes)
    {
        bytes.resize(static_cast<size_t>(entry.Size));
        return fseek(PFile, entry.Offset, SEEK_SET) == 0 &&
               (entry.Size == 0 || fread(bytes.data(), 1, bytes.size(), PFile) == bytes.size());
    };

    // Into the installation itself only a mod's own folder, strictly inside "data/mods", and
    // its description "data/mods/<name>.txt" may be written: the description says where the
    // folder is, and a pack whose description is anything else writes nothing there.
    std::string modFolder;
    const bool intoInstallation = Folder.empty();
    if (intoInstallation && !Files.empty() && IsModsFolderEntry(Files.back(), true))
    {
        std::vector<char> bytes;
        if (!read(Contents.back(), bytes)) return false;
        modFolder = DescriptionPath(std::string(bytes.begin(), bytes.end()));
        // "data/mods" alone has only two parts and is refused, so a description cannot claim the
        // folder of all mods. With modFolder empty, the loop below drops every entry.
        if (!IsSafeEntryName(modFolder) || !IsModsFolderEntry(modFolder, false)) modFolder.clear();
    }

    bool ok = true;
    auto entry = Contents.begin();
    size_t index = 0;
    for (const std::string& name : Files)
    {
        // Index and iterator advance before any `continue`, so a dropped entry does not shift the
        // contents of the names after it.
        const bool last = ++index == Files.size();
        const Entry& contents = *entry++;
        bool keep = IsSafeEntryName(name);
        if (keep && intoInstallation)
        {
            if (last)
                keep = !modFolder.empty();
            else
                keep = !modFolder.empty() && name.rfind(modFolder + "/", 0) == 0;
        }
        if (keep && SymlinkOnTheWay(Folder, name)) keep = false;
        // A dropped entry is logged and leaves the result as it is; only a failed read or write
        // turns it false.
        if (!keep)
        {
            GetDebug()->Debug("Mod pack entry dropped: %s", name.c_str());
            continue;
        }

        // With an empty Folder the output is relative to the working folder.
        const std::string output =
            PlatformUtils::CorrectFileName(Folder.empty() ? name : Folder + "/" + name);
        const size_t slash = output.rfind('/');
        if (slash != std::string::npos) EnsureDirectoryExists(output.substr(0, slash).c_str());
        std::vector<char> bytes;
        if (!read(contents, bytes) || !WriteThroughTemporary(output, bytes.data(), bytes.size()))
        {
            GetDebug()->Debug("Could not unpack %s : %d", output.c_str(), errno);
            // The remaining entries are still unpacked after a failure, and files already written
            // stay.
            ok = false;
        }
    }
    return ok;
}
