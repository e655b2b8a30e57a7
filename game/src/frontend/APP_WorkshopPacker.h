// The mod packer: turns a mod folder into one ".pak" file and such a file back into files.
#pragma once

/*
 * A pack is a plain byte stream without header or checksum; every integer is 32-bit
 * little-endian:
 *   count N, then N times (name length L, L name bytes), then N times (size S, S bytes).
 * Names are paths relative to the working folder (the installed resource folder) with "/"
 * between parts; the last one is the mod description written while packing,
 * "data/mods/<folder>.txt".
 *
 * Packing walks the folder (its own files first, then each subfolder, depth first), writes a
 * fresh description and stores every file; it fails, leaving no pack, when a listed file is
 * missing, unreadable, a symlink or larger than a 32-bit size can say. The pack goes to the user
 * folder's "_temp" folder under a temporary name and is renamed into place when complete.
 *
 * Unpacking trusts nothing in the pack: the whole stream is checked (count, name lengths
 * 1..2047, sizes within the file, nothing left over) before anything is written, and a
 * damaged pack writes nothing. Entries whose names could lead out of the destination
 * (absolute, an empty, "." or ".." part with "/" or "\" as separators, a NUL, a symlink on
 * the way) are dropped; with an empty destination (the installation itself) so is every entry
 * outside the description's "path", which must lie strictly inside "data/mods", and the
 * description must be a "data/mods/<name>.txt".
 * Each file is written under a temporary name and renamed, so a reader never sees half a file.
 *
 * Nothing in the game calls the packer yet: it is kept ready for sharing mods.
 * Threading: main thread; one object per run, no shared state.
 */

#include <cstdio>
#include <list>
#include <string>
#include <vector>

class APP_WorkshopPacker
{
public:
    APP_WorkshopPacker() = default;
    ~APP_WorkshopPacker();
    APP_WorkshopPacker(const APP_WorkshopPacker&) = delete;
    APP_WorkshopPacker& operator=(const APP_WorkshopPacker&) = delete;

    // Packs the folder `path` (relative to the working folder, no ".." part; it may hold "/",
    // and the pack and description are named after its last part). Returns the pack's full
    // path, or "" on failure (reported with GError).
    std::string PackFolder(std::string path, std::string name, std::string description, std::string author);
    // Unpacks below `destination` ("" is the working folder). False when the pack cannot be
    // opened or is damaged (nothing written) or a file could not be written.
    bool UnPackFile(std::string pack, std::string destination);

    // The steps of a run.
    void BuildFileList();
    void AddFilesInFolder(std::string folder);
    bool WriteFileList();
    bool WriteFileData();
    bool ReadInFileList();
    bool UnpackFiles();

    // True when a pack entry's name may be written below a destination: relative, no empty,
    // "." or ".." part ("/" and "\" both separate), no NUL.
    static bool IsSafeEntryName(const std::string& name);
    // The parts of a path split at "/" and "\", empty parts kept.
    static std::vector<std::string> PathParts(const std::string& path);

    static constexpr int kMaxNameLength = 2047; // both sides' name buffer is 2048 bytes

    std::list<std::string> Files; // relative paths to pack, or the names read from a pack
    FILE* PFile = nullptr;        // the open pack; null between runs
    std::string Folder;           // the folder packed, or the destination of an unpacking

private:
    struct Entry
    {
        long Offset; // where the contents begin in the pack
        int Size;
    };
    std::list<Entry> Contents; // filled by ReadInFileList, in name order
    long PackSize = 0;
    void Finish();
};
