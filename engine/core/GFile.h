// Files, folders and zip archives for every data loader: file tests, deletion, wildcard
// listings of folders (also inside archives) and the buffered line reader.
//
// A path of game data may run through an archive as if it were a folder: the first ".zip" in
// the path (else the first ".qvmod"), in any letter case, marks the archive, and member names
// inside it match without regard to case. The openers themselves are PlatformUtils::OpenFile
// (plain files, everything the program writes) and PlatformUtils::OpenFileZIP (data); both,
// and every archive opened here, open only regular files (PlatformUtils::OpenRegular).
//
// Threads: no shared state but the debug log; the main thread and the worker each use objects
// of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GFile
{
public:
    // The largest file of each kind that the game reads, each far above any real one. The
    // buffered reader never takes more than its file's bound into memory, and the mod
    // registry refuses a mod that holds a larger file (SizeBound names the kind by the path).
    static constexpr int64_t kMaxDescriptionBytes = 64 * 1024;  // a mod description: a few lines
    static constexpr int64_t kMaxIniBytes = 4 * 1024 * 1024;    // ".ini": options, strings, overrides
    static constexpr int64_t kMaxTableBytes = 16 * 1024 * 1024; // ".csv" tables, ".txt" scripts and missions
    static constexpr int64_t kMaxTextureBytes = 64 * 1024 * 1024; // images (".dds", ".png", ".jpg", ...)
    static constexpr int64_t kMaxSoundBytes = 64 * 1024 * 1024;   // ".ogg" and ".wav"
    static constexpr int64_t kMaxAnyFileBytes = 1073741824LL; // anything else, such as a saved game: 1 GiB
    // All the members of one archive (a mod) together, each counted once at its declared size
    // however often it is read: our whole data, art and sounds included, is under 60 MB.
    static constexpr int64_t kMaxArchiveBytes = 256LL * 1024 * 1024;

    // The bound of the file's kind: a ".txt" directly in a "data/mods" folder is a mod
    // description; otherwise the extension (any letter case) decides.
    static int64_t SizeBound(const std::string& path);

    // A path into an archive: true when the archive holds the member (case ignored), else
    // logs "Could not find file %s". A plain path: true when the file or folder exists.
    static bool FileExists(const std::string& path);
    // A member's uncompressed size (0 when missing); a plain file's size (-1 when missing).
    static int GetFileLength(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Unlinks a writable plain file. Always false: no caller reads the result.
    static bool Delete(const std::string& path);
    // Deletes a folder with everything in it, dot-files too. Links are never followed: a link
    // in the tree, or the path itself when it is one, is removed as a link. Stops (false) at
    // the first file directly in the folder that cannot be unlinked; otherwise true, even
    // when the folder itself stays.
    static bool DeleteDirectory(const std::string& path);
    // Whether DeleteDirectory would remove the whole tree: every folder in it can be read and
    // have its entries removed, no entry is immutable or append-only, and the folder's own
    // parent lets it go. False names in `blocker` the first path that would stay.
    static bool CanDeleteDirectory(const std::string& path, std::string* blocker);
    // Whether the plain file (or link) could be unlinked: its folder lets it go and it is
    // neither immutable nor append-only.
    static bool CanDelete(const std::string& path);
    // Unlinks the files directly in the folder (which ends with "/"), keeping its subfolders.
    static void EmptyThisDirectory(const std::string& folder);

    // Where the archive extension that marks the archive in `path` begins: the first ".zip",
    // or when there is none the first ".qvmod", compared without regard to case. Stores the
    // extension's length in `length`; npos when the path names no archive.
    static size_t FindArchiveExtension(const std::string& path, size_t* length);
};

// Names of files or subfolders found by wildcard patterns such as "data/missions/*.ini" or
// "data/mods/m.qvmod/data/simulation/events/*.*", in the order the system or the archive
// returns them; nothing is sorted and nothing is removed.
class GFileList
{
public:
    std::vector<std::string> Files; // the names found
    std::string Folder;             // pattern up to its first "*", stored while BFullPath is set
    bool BFullPath = false;         // store each name with its folder in front

    void AddFiles(const std::string& pattern);
    // Inside an archive only folders recorded as entries of their own are found.
    void AddDirectories(const std::string& pattern);
    void Clear();
    // "" when empty, else the entry at rand() modulo the count.
    std::string GetRandom();

private:
    void AddMatches(const std::string& pattern, bool directories);
    void AddFromArchive(const std::string& pattern, bool directories);
};

// A whole file read into memory (also from inside an archive) and handed out line by line.
// Readers loop `while (!file.BEOF) file.FGets(buffer, sizeof buffer);`.
class GBufferedFile
{
public:
    GBufferedFile() = default;
    virtual ~GBufferedFile();
    GBufferedFile(const GBufferedFile&) = delete;
    GBufferedFile& operator=(const GBufferedFile&) = delete;

    // Reads the whole file through PlatformUtils::OpenFileZIP, in blocks, taking at most the
    // file's GFile::SizeBound: a larger file is refused from its size (an archive member's
    // declared one) before anything is read, and a read that runs past the bound (a size
    // that lied) stops there. The members of one archive read over the run share
    // GFile::kMaxArchiveBytes, each counted once: a member that would take the archive past
    // it is refused unread, and the first refusal of each archive is reported, naming it.
    // On any failure the file is closed, the buffer is empty and BEOF is set, so a read loop
    // ends at once; BTooLarge tells a refusal by size.
    bool Load(const char* path);
    // Copies the next line, without its LF or CR LF ending, into `buffer` and zero-terminates
    // it. A line longer than length - 1 bytes is cut: the rest of it is dropped (and the cut
    // logged), never returned as the next line. BEOF is set once the last line has been
    // handed out; a call after that (or on an empty file) leaves the buffer as it was.
    void FGets(char* buffer, int length);

    char* PData = nullptr;    // the file's bytes, owned (malloc/free); not zero-terminated
    char* PCurrent = nullptr; // read position inside PData
    int32_t Position = 0;     // bytes consumed so far
    int32_t Size = 0;         // file size in bytes
    bool BEOF = false;        // every byte consumed, or loading failed
    bool BTooLarge = false;   // the last Load refused the file for its size

private:
    void Reset();
};
