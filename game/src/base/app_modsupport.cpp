// The mod registry: scanning folder and archive mods, "mod_status.ini" and dropped archives.
#include "app_modsupport.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GUtils.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_ThreadManager.h"
#include "APP_Environment.h"

#include <zzip/zzip.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Where a description lies inside an archive, and what it is called.
constexpr char kDescriptionFolder[] = "data/mods/";
constexpr char kDescriptionExtension[] = ".txt";
constexpr char kWhiteSpace[] = " \t\n\v\f\r";
constexpr size_t kCopyBlockSize = 8192;
constexpr int kPatternBufferSize = 2048;
constexpr int kBoxTextSize = 512;

// Why the archive's members cannot all be read: the first whose declared size is above its
// kind's bound, or all of them together above an archive's (the reader never takes more than a
// member declares). No problem when neither. The archive's directory is read, nothing is inflated.
APP_ModSupport::Refusal OversizedArchive(const std::string& archive)
{
    ZZIP_DIR* dir = PlatformUtils::OpenArchive(archive);
    if (!dir) return {};
    APP_ModSupport::Refusal refusal;
    int64_t total = 0;
    ZZIP_DIRENT entry;
    while (refusal.Problem.empty() && zzip_dir_read(dir, &entry))
    {
        const std::string name = entry.d_name ? entry.d_name : "";
        if (name.empty() || name.back() == '/') continue;
        const std::string path = archive + "/" + name;
        const int64_t size = static_cast<uint32_t>(entry.st_size); // zip sizes are unsigned 32-bit
        total += size;
        if (size > GFile::SizeBound(path))
            refusal = {path, "is larger than " + std::to_string(GFile::SizeBound(path)) + " bytes"};
    }
    zzip_dir_close(dir);
    if (refusal.Problem.empty() && total > GFile::kMaxArchiveBytes)
        refusal = {archive,
                   "inflates to more than " + std::to_string(GFile::kMaxArchiveBytes) + " bytes in all"};
    return refusal;
}

std::string RealPath(const std::string& path)
{
    char* real = realpath(PlatformUtils::CorrectFileName(path).c_str(), nullptr);
    if (!real) return "";
    std::string resolved(real);
    free(real);
    return resolved;
}

// The folders every mod file must resolve into, links followed: the installation's "data/mods"
// (by the working folder and by the resource folder) and the user's mods folder.
std::vector<std::string> ModRoots()
{
    std::vector<std::string> roots;
    for (const std::string& folder :
         {std::string("data/mods"), PlatformUtils::GetResourceDirectory() + "/data/mods",
          APP_GetEnvironment()->ModFolder})
        if (std::string real = RealPath(folder); !real.empty()) roots.push_back(std::move(real));
    return roots;
}

bool IsInside(const std::string& real, const std::vector<std::string>& roots)
{
    return std::any_of(roots.begin(), roots.end(),
                       [&real](const std::string& root)
                       {
                           return real == root || root == "/" ||
                                  (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                                   real[root.size()] == '/');
                       });
}

// What the loaders would meet at the path, links followed as they follow them: a link that
// leads out of the mods folders, anything but a regular file or a folder, or (when `bounded`)
// a file past its kind's bound. "" for a file or folder they may read, or for nothing there.
std::string ProblemOf(const std::string& path, const std::vector<std::string>& roots, bool bounded)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return "";
    if (S_ISLNK(info.st_mode))
    {
        const std::string real = RealPath(path);
        if (real.empty()) return ""; // a broken link: nothing there for the loaders either
        if (!IsInside(real, roots)) return "leads out of the mods folders, to " + real;
        if (stat(path.c_str(), &info) != 0) return "";
    }
    if (S_ISDIR(info.st_mode)) return "";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    const int64_t bound = GFile::SizeBound(path);
    if (bounded && info.st_size > bound) return "is larger than " + std::to_string(bound) + " bytes";
    return "";
}

using FolderId = std::pair<dev_t, ino_t>;

// Walks the folder as the loaders see it, into linked folders too, each real folder once (a
// link back up the tree ends there). Stores the first refused file and its problem; adds the
// sizes of the files to `total`.
bool FindRefusedBelow(const std::string& folder, const std::vector<std::string>& roots,
                      std::set<FolderId>& seen, APP_ModSupport::Refusal& refusal, int64_t& total)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    std::vector<std::string> entries;
    while (const dirent* entry = readdir(dir))
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            entries.push_back(folder + "/" + entry->d_name);
    closedir(dir);
    for (const std::string& path : entries)
    {
        if (std::string problem = ProblemOf(path, roots, true); !problem.empty())
        {
            refusal = {path, std::move(problem)};
            return true;
        }
        struct stat info;
        if (stat(path.c_str(), &info) != 0) continue;
        if (S_ISREG(info.st_mode)) total += info.st_size;
        if (S_ISDIR(info.st_mode) && seen.insert({info.st_dev, info.st_ino}).second &&
            FindRefusedBelow(path, roots, seen, refusal, total))
            return true;
    }
    return false;
}

// A folder mod's content folder: it must resolve into the mods folders, and nothing the
// loaders may read below it may lead out of them, be other than a regular file or pass its bound.
APP_ModSupport::Refusal RefusedContent(const std::string& folder, const std::vector<std::string>& roots)
{
    const std::string corrected = PlatformUtils::CorrectFileName(folder);
    const std::string real = RealPath(corrected);
    if (real.empty()) return {}; // no such folder: the loaders find nothing there
    if (!IsInside(real, roots)) return {folder, "lies outside the mods folders, at " + real};
    struct stat info;
    if (stat(corrected.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {folder, ProblemOf(corrected, roots, true)};
    std::set<FolderId> seen{{info.st_dev, info.st_ino}};
    APP_ModSupport::Refusal refusal;
    int64_t total = 0;
    // Sparse files cost the disk nothing; all of them together have an archive's bound.
    if (!FindRefusedBelow(corrected, roots, seen, refusal, total) && total > GFile::kMaxArchiveBytes)
        refusal = {folder, "holds more than " + std::to_string(GFile::kMaxArchiveBytes) + " bytes in all"};
    return refusal;
}

// True when a folder in the path is "..": inside an archive it would climb out of the archive.
bool ClimbsUp(const std::string& path)
{
    const std::string corrected = PlatformUtils::CorrectFileName(path);
    size_t start = 0;
    while (start <= corrected.size())
    {
        const size_t slash = std::min(corrected.find('/', start), corrected.size());
        if (corrected.compare(start, slash - start, "..") == 0 && slash - start == 2) return true;
        start = slash + 1;
    }
    return false;
}
std::string StatusFile()
{
    return APP_GetEnvironment()->UserFolder + "/mod_status.ini";
}

// True when the archive member is a description: below "data/mods/" (any case) and ending in
// ".txt" (exact case).
bool IsDescriptionEntry(const char* name)
{
    const size_t folderLength = sizeof(kDescriptionFolder) - 1;
    const size_t extensionLength = sizeof(kDescriptionExtension) - 1;
    const size_t length = strlen(name);
    return length >= folderLength && length >= extensionLength &&
           strncasecmp(name, kDescriptionFolder, folderLength) == 0 &&
           strcmp(name + length - extensionLength, kDescriptionExtension) == 0;
}

// True when both paths name one existing file (same device and inode), so that copying one
// onto the other would empty it.
bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat sa = {};
    struct stat sb = {};
    if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Copies source to destination through a temporary file in the destination's folder, renamed
// into place only when the whole copy succeeded. The temporary name begins with "." and has no
// archive extension, so a rescan meanwhile never lists a half-written archive.
bool CopyThroughTemporary(const std::string& source, const std::string& destination,
                          const std::string& folder)
{
    FILE* in = PlatformUtils::OpenFile(source, "rb");
    if (!in) return false;

    std::string temporary = folder + "/.import-XXXXXX";
    const int fd = mkstemp(temporary.data());
    FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out)
    {
        GetDebug()->Debug("Cannot create a file in %s : %d", folder.c_str(), errno);
        if (fd >= 0)
        {
            close(fd);
            unlink(temporary.c_str());
        }
        fclose(in);
        return false;
    }
    // mkstemp makes the file private; an imported mod is an ordinary file of the user's.
    fchmod(fd, 0644);

    bool ok = true;
    char block[kCopyBlockSize];
    size_t count;
    while ((count = fread(block, 1, sizeof(block), in)) > 0)
    {
        if (fwrite(block, 1, count, out) != count)
        {
            ok = false;
            break;
        }
    }
    if (ferror(in)) ok = false;
    fclose(in);
    if (fclose(out) != 0) ok = false;

    if (ok && rename(temporary.c_str(), destination.c_str()) != 0) ok = false;
    if (!ok)
    {
        GetDebug()->Debug("Copying %s to %s failed : %d", source.c_str(), destination.c_str(), errno);
        unlink(temporary.c_str());
    }
    return ok;
}
} // namespace

APP_ModSupport::APP_ModSupport()
{
    // The archive extensions ".zip", ".ZIP", ".qvmod" and ".QVMOD" are handed to zziplib by the
    // engine's opener with every call; this zziplib has no process-wide default list to set.
    LoadSubFolders();
}

void APP_ModSupport::LoadSubFolders()
{
    DisabledMods.clear();
    ModPaths.clear();
    ModConfigFiles.clear();
    ModArchives.clear();

    // The status file's keys are the disabled names. A bare key keeps its trailing white space
    // in the reader, so it is trimmed here.
    IniLoader status;
    status.LoadSection("config", StatusFile());
    std::string name;
    while (status.GetNextKey(name))
        DisabledMods.push_back(name.substr(0, name.find_last_not_of(kWhiteSpace) + 1));

    GFileList folderMods;
    folderMods.BFullPath = true;
    folderMods.AddFiles("data/mods/*.txt");
    for (const std::string& description : folderMods.Files)
        AddFolderMod(description, "");

    // A mod pack unpacked into the user's mods folder lays out its description and content as
    // the installation does, below that folder (the installed game may be read-only).
    const std::string& user = APP_GetEnvironment()->ModFolder;
    GFileList userFolderMods;
    userFolderMods.BFullPath = true;
    userFolderMods.AddFiles(user + "/data/mods/*.txt");
    for (const std::string& description : userFolderMods.Files)
        AddFolderMod(description, user + "/");

    const std::string installed = PlatformUtils::GetResourceDirectory() + "/data/mods";
    GFileList archives;
    archives.BFullPath = true;
    archives.AddFiles(installed + "/*.zip");
    archives.AddFiles(installed + "/*.qvmod");
    archives.AddFiles(user + "/*.zip");
    archives.AddFiles(user + "/*.qvmod");
    for (const std::string& archive : archives.Files)
        AddZIPMod(archive);
}

void APP_ModSupport::Refresh()
{
    LoadSubFolders();
}

bool APP_ModSupport::IsEnabled(std::string name)
{
    return std::find(DisabledMods.begin(), DisabledMods.end(), name) == DisabledMods.end();
}

void APP_ModSupport::DisableMod(std::string name)
{
    if (!IsEnabled(name)) return;
    DisabledMods.push_back(std::move(name));
    SaveModStatus();
    LoadSubFolders();
}

void APP_ModSupport::EnableMod(std::string name)
{
    if (IsEnabled(name)) return;
    DisabledMods.remove(name);
    SaveModStatus();
    LoadSubFolders();
}

void APP_ModSupport::SaveModStatus()
{
    IniLoader status;
    status.SectionName = "config";
    for (const std::string& name : DisabledMods)
        status.AddEntry(name.c_str());
    status.SaveAsFile(StatusFile());
}

void APP_ModSupport::AddFolderMod(const std::string& description, const std::string& base)
{
    const std::vector<std::string> roots = ModRoots();
    if (IsRefused(description, {description, ProblemOf(description, roots, true)})) return;
    IniLoader config;
    config.LoadSection("config", description.c_str());
    const std::string path = config.GetValue("path");
    const std::string folder = base + path;
    if (!path.empty() && IsRefused(description, RefusedContent(folder, roots))) return;
    RegisterMod(description, config.GetValue("name"), folder, "");
}

bool APP_ModSupport::IsRefused(const std::string& mod, const Refusal& refusal)
{
    if (refusal.Problem.empty()) return false;
    // One report a file and run: every rescan refuses the mod again, silently.
    if (ReportedOversized.insert(refusal.File).second)
    {
        char text[kBoxTextSize];
        snprintf(text, sizeof(text), "Mod %s not loaded: %s %s", BaseName(mod).c_str(), refusal.File.c_str(),
                 refusal.Problem.c_str());
        GError(text, __FILE__, __LINE__);
    }
    return true;
}

void APP_ModSupport::RegisterMod(const std::string& description, const std::string& name,
                                 const std::string& folder, const std::string& archive)
{
    if (IsEnabled(name))
    {
        ModPaths.push_back(folder);
        if (PAddBitmapFolder) PAddBitmapFolder(folder + "/data/bitmaps");
    }
    ModConfigFiles.push_back(description);
    ModArchives.push_back(archive);
}

std::string APP_ModSupport::CheckZIPMod(const std::string& archive)
{
    ZZIP_DIR* dir = PlatformUtils::OpenArchive(archive);
    if (!dir) return "";
    std::string description;
    ZZIP_DIRENT entry;
    while (zzip_dir_read(dir, &entry))
    {
        if (IsDescriptionEntry(entry.d_name))
        {
            description = archive + "/" + entry.d_name;
            break;
        }
    }
    zzip_dir_close(dir);
    return description;
}

void APP_ModSupport::AddZIPMod(const std::string& archive)
{
    // An archive is read member by member, never whole: no bound of its own.
    if (IsRefused(archive, {archive, ProblemOf(archive, ModRoots(), false)})) return;
    const std::string description = CheckZIPMod(archive);
    if (description.empty())
    {
        GetDebug()->Debug("No mod config text file found in %s/data/mods", archive.c_str());
        return;
    }
    if (IsRefused(archive, OversizedArchive(archive))) return;
    IniLoader config;
    config.LoadSection("config", description.c_str());
    const std::string folder = archive + "/" + config.GetValue("path");
    if (ClimbsUp(config.GetValue("path")))
    {
        IsRefused(archive, {folder, "leads out of its archive"});
        return;
    }
    RegisterMod(description, config.GetValue("name"), folder, archive);
}

bool APP_ModSupport::HotAddMod(const std::string& file)
{
    if (SIM_GetThreadManager()->IsThreadRunning())
    {
        // The job's loaders read ModPaths; the import waits for the first frame without a job.
        GetDebug()->Debug("Import of %s waits for the running job", file.c_str());
        PendingImports.push_back(file);
        return true;
    }
    return ImportNow(file);
}

void APP_ModSupport::ProcessPendingImports()
{
    while (!PendingImports.empty() && !SIM_GetThreadManager()->IsThreadRunning())
    {
        const std::string file = PendingImports.front();
        PendingImports.pop_front();
        if (!ImportNow(file)) ShowImportFailedBox(file);
    }
}

bool APP_ModSupport::ImportNow(const std::string& file)
{
    if (CheckZIPMod(file).empty())
    {
        GetDebug()->Debug("not a proper mod zip: %s", file.c_str());
        return false;
    }
    // Refused before it is copied; the caller's box says the import failed.
    if (const Refusal oversized = OversizedArchive(file); !oversized.Problem.empty())
    {
        GetDebug()->Debug("not imported: %s %s", oversized.File.c_str(), oversized.Problem.c_str());
        return false;
    }

    const std::string& folder = APP_GetEnvironment()->ModFolder;
    const std::string destination = folder + "/" + BaseName(file);
    if (IsSameFile(file, destination))
        GetDebug()->Debug("%s already lies in the mods folder", file.c_str());
    else if (!CopyThroughTemporary(file, destination, folder))
        return false;

    // When an archive of that name was registered already, appending would list it twice, or
    // keep the folder of the archive it replaced: rebuild the lists from the disk instead.
    const std::string inside = destination + "/";
    const bool registered =
        std::any_of(ModConfigFiles.begin(), ModConfigFiles.end(),
                    [&](const std::string& listed) { return listed.rfind(inside, 0) == 0; });
    if (registered)
        LoadSubFolders();
    else
        AddZIPMod(destination);
    if (PModImported) PModImported(); // its missions join the list at the browser's next opening
    return true;
}

void APP_ModSupport::ShowImportFailedBox(const std::string& file)
{
    char text[kBoxTextSize];
    snprintf(text, sizeof(text), "Importing qvmod %s failed", BaseName(file).c_str());
    PlatformUtils::MessageBox(PlatformUtils::ICON_WARNING, "Importing mod failed", text, "OK", "");
}

void APP_ModSupport::AddFiles(GFileList* list, char* pattern)
{
    GAssert(list != nullptr, __FILE__, __LINE__, "plist");
    if (!list) return;
    char path[kPatternBufferSize];
    for (const std::string& folder : ModPaths)
    {
        snprintf(path, sizeof(path), "%s/%s", folder.c_str(), pattern);
        list->AddFiles(path);
    }
}

void APP_ModSupport::AddDirectories(GFileList* list, char* pattern)
{
    GAssert(list != nullptr, __FILE__, __LINE__, "plist");
    if (!list) return;
    char path[kPatternBufferSize];
    for (const std::string& folder : ModPaths)
    {
        snprintf(path, sizeof(path), "%s/%s", folder.c_str(), pattern);
        list->AddDirectories(path);
    }
}

APP_ModSupport* APP_GetModSupport()
{
    static APP_ModSupport registry;
    return &registry;
}
