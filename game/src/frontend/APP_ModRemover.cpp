// Uninstalling a mod: deletes its files, but only inside a mods folder.
#include "APP_ModRemover.h"

#include "APP_WorkshopPacker.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "app_game.h"
#include "app_modsupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr char kModsFolder[] = "data/mods";

// The canonical form of an existing path; empty when it cannot be resolved.
fs::path Canonical(const fs::path& path)
{
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    return error ? fs::path() : canonical;
}

APP_UNINSTALL_RESULT RemoveArchive(const std::string& archive, std::string* shown)
{
    *shown = archive;
    const fs::path canonical = Canonical(archive);
    const fs::path installed = Canonical(PlatformUtils::GetResourceDirectory() + "/" + kModsFolder);
    const fs::path user = Canonical(GetGame()->ModFolder);
    struct stat info = {};
    const bool inModsFolder = !canonical.empty() && lstat(archive.c_str(), &info) == 0 &&
                              S_ISREG(info.st_mode) &&
                              ((!installed.empty() && canonical.parent_path() == installed) ||
                               (!user.empty() && canonical.parent_path() == user));
    if (!inModsFolder)
    {
        GetDebug()->Debug("Uninstall refused, not in a mods folder: %s", archive.c_str());
        return APP_UNINSTALL_KEPT;
    }
    if (PlatformUtils::RemoveFile(canonical.string()) != 0)
    {
        GetDebug()->Debug("Could not remove %s", canonical.c_str());
        return APP_UNINSTALL_KEPT;
    }
    return APP_UNINSTALL_REMOVED;
}

bool Exists(const std::string& path)
{
    struct stat info = {};
    return lstat(path.c_str(), &info) == 0;
}

// A hidden name beside the folder that nothing else uses: the scan and the loaders never see it.
std::string AsideName(const std::string& folder)
{
    const fs::path path(folder);
    const std::string stem =
        (path.parent_path() / ("." + path.filename().string() + ".uninstalling")).string();
    std::string aside = stem;
    for (int n = 1; Exists(aside); ++n)
        aside = stem + std::to_string(n);
    return aside;
}

// The folder a folder mod's description and "path" are relative to: "" (the working folder,
// the installation) for a description listed directly in "data/mods", the user's mods folder for
// one directly in its "data/mods" (a pack unpacked there); false for any other description.
bool FolderModBase(const std::string& description, std::string* base)
{
    std::string relative = description;
    base->clear();
    const std::string user = GetGame()->ModFolder + "/";
    if (description.rfind(user, 0) == 0)
    {
        *base = GetGame()->ModFolder;
        relative = description.substr(user.size());
    }
    const std::vector<std::string> parts = APP_WorkshopPacker::PathParts(relative);
    return parts.size() == 3 && parts[0] == "data" && parts[1] == "mods";
}

// The content folder of a folder mod when it may be deleted: strictly inside the base's
// "data/mods", reached through no symlink. `exists` tells whether it is there.
bool MayDeleteFolder(const std::string& base, const std::string& path, bool* exists)
{
    if (!APP_WorkshopPacker::IsSafeEntryName(path)) return false;
    const std::vector<std::string> parts = APP_WorkshopPacker::PathParts(path);
    if (parts.size() < 3 || parts[0] != "data" || parts[1] != "mods") return false;
    *exists = true;
    std::string walked = base;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        walked = walked.empty() ? parts[i] : walked + "/" + parts[i];
        struct stat info = {};
        if (lstat(walked.c_str(), &info) != 0)
        {
            // Nothing left to delete below here; the description still goes.
            *exists = false;
            return i >= 2;
        }
        if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode)) return false;
    }
    return true;
}

APP_UNINSTALL_RESULT RemoveFolderMod(const std::string& description, std::string* shown)
{
    IniLoader config;
    config.LoadSection("config", description.c_str());
    const std::string path = config.GetValue("path");
    *shown = path.empty() ? description : path;

    // The description must be one the scan lists directly in a "data/mods".
    std::string base;
    bool exists = false;
    if (!FolderModBase(description, &base) || !MayDeleteFolder(base, path, &exists))
    {
        GetDebug()->Debug("Uninstall refused for %s: path \"%s\"", description.c_str(), path.c_str());
        return APP_UNINSTALL_KEPT;
    }
    const std::string folder = base.empty() ? path : base + "/" + path;
    std::string blocker;
    if (!GFile::CanDelete(description))
        blocker = description;
    else if (exists && !GFile::CanDeleteDirectory(folder, &blocker) && blocker.empty())
        blocker = folder;
    if (!blocker.empty())
    {
        GetDebug()->Debug("Uninstall of %s left it whole: %s cannot be deleted", description.c_str(),
                          blocker.c_str());
        *shown = blocker;
        return APP_UNINSTALL_KEPT;
    }

    // The content goes aside first, so the mod is whole until the description has gone too.
    const std::string aside = exists ? AsideName(folder) : std::string();
    if (exists && std::rename(folder.c_str(), aside.c_str()) != 0)
    {
        GetDebug()->Debug("Could not move %s aside", folder.c_str());
        *shown = folder;
        return APP_UNINSTALL_KEPT;
    }
    if (PlatformUtils::RemoveFile(description) != 0)
    {
        GetDebug()->Debug("Could not remove %s", description.c_str());
        if (exists && std::rename(aside.c_str(), folder.c_str()) != 0)
        {
            *shown = aside;
            return APP_UNINSTALL_PARTLY;
        }
        *shown = description;
        return APP_UNINSTALL_KEPT;
    }
    if (exists)
    {
        GFile::DeleteDirectory(aside);
        if (Exists(aside))
        {
            GetDebug()->Debug("Could not remove all of %s", aside.c_str());
            *shown = aside;
            return APP_UNINSTALL_PARTLY;
        }
    }
    return APP_UNINSTALL_REMOVED;
}
} // namespace

APP_UNINSTALL_RESULT APP_UninstallMod(const std::string& description, std::string* shown)
{
    APP_ModSupport* mods = APP_GetModSupport();
    const auto at = std::find(mods->ModConfigFiles.begin(), mods->ModConfigFiles.end(), description);
    *shown = description;
    if (description.empty() || at == mods->ModConfigFiles.end()) return APP_UNINSTALL_KEPT;
    const std::string& archive = mods->ModArchives[static_cast<size_t>(at - mods->ModConfigFiles.begin())];
    return archive.empty() ? RemoveFolderMod(description, shown) : RemoveArchive(archive, shown);
}
