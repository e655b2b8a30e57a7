// A resource folder of a case's own for the front-end loop tests: the build's installed data
// with a few files replaced, added or left out (add-on packs, links, party names, missions).
#pragma once

/*
 * Every entry of the build's resource folder is linked, not copied; only the folders on the
 * way to a changed file are real folders. Point QV_RESOURCE_DIR at Path() before start-up
 * (the case sets BStartInSetUp = false and calls StartApp itself).
 */

#include "QVTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace qvtest
{
class ResourceFolder
{
public:
    // Each change: a relative path and its new contents, or nothing to leave the file (or a
    // whole folder) out; a path ending in "/" becomes an empty folder.
    explicit ResourceFolder(const std::map<std::string, std::optional<std::string>>& changes)
    {
        Mirror(QV_BINARY_DIR "/res", Folder.Path(), "", changes);
        for (const auto& [relative, contents] : changes)
        {
            const std::filesystem::path target = std::filesystem::path(Folder.Path()) / relative;
            if (!relative.empty() && relative.back() == '/')
                std::filesystem::create_directories(target);
            else if (contents)
            {
                std::filesystem::create_directories(target.parent_path());
                std::ofstream(target, std::ios::binary) << *contents;
            }
        }
    }
    const std::string& Path() const { return Folder.Path(); }

private:
    static bool OnTheWay(const std::string& relative,
                         const std::map<std::string, std::optional<std::string>>& changes)
    {
        for (const auto& change : changes)
            if (change.first == relative || change.first.rfind(relative + "/", 0) == 0) return true;
        return false;
    }
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::string& prefix,
                       const std::map<std::string, std::optional<std::string>>& changes)
    {
        for (const auto& entry : std::filesystem::directory_iterator(from))
        {
            const std::string relative = prefix + entry.path().filename().string();
            if (!OnTheWay(relative, changes) && !OnTheWay(relative + "/", changes))
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
            else if (entry.is_directory() && changes.count(relative) == 0 &&
                     changes.count(relative + "/") == 0)
            {
                std::filesystem::create_directory(to / entry.path().filename());
                Mirror(entry.path(), to / entry.path().filename(), relative + "/", changes);
            }
        }
    }
    TempDir Folder;
};
} // namespace qvtest
