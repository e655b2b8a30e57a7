// The one road to a data file and its mods' copies.
#include "APP_DataFiles.h"

#include "GFile.h"
#include "app_modsupport.h"

#include <algorithm>

std::vector<std::string> APP_GetModCopies(const std::string& path)
{
    std::vector<std::string> copies;
    for (const std::string& mod : APP_GetModSupport()->ModPaths)
        copies.push_back(mod + "/" + path);
    return copies;
}

std::vector<std::string> APP_GetDataFiles(const std::string& path)
{
    std::vector<std::string> files{path};
    for (std::string& copy : APP_GetModCopies(path))
        if (GFile::FileExists(copy)) files.push_back(std::move(copy));
    return files;
}

std::vector<std::string> APP_FindFiles(const std::string& pattern, bool folders)
{
    GFileList list;
    list.BFullPath = true;
    if (folders)
        list.AddDirectories(pattern);
    else
        list.AddFiles(pattern);
    // Every match carries the same folder in front, so this is the order of the names.
    std::sort(list.Files.begin(), list.Files.end());
    return std::move(list.Files);
}

std::vector<std::string> APP_FindDataFiles(const std::string& pattern, bool folders)
{
    std::vector<std::string> files = APP_FindFiles(pattern, folders);
    for (const std::string& copy : APP_GetModCopies(pattern))
    {
        std::vector<std::string> more = APP_FindFiles(copy, folders);
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}
