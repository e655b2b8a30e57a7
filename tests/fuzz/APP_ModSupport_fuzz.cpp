// Fuzzes what a dropped or installed mod archive goes through: the import, the mod scan with its
// description, and the data loaders reading the mod's tables and ini files through the mod paths.
#include "CSV.h"
#include "FuzzSupport.h"
#include "GEngine.h"
#include "GFile.h"
#include "IniLoader.h"
#include "app_game.h"
#include "app_modsupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
constexpr size_t kFilesRead = 8; // files of each pattern read; more only repeat the work
// Patterns the data loaders list through the mod paths.
constexpr const char* kTablePattern = "data/simulation/*.csv";
constexpr const char* kIniPattern = "data/missions/*.ini";

void ReadModData(APP_ModSupport& mods)
{
    GFileList tables;
    tables.BFullPath = true;
    mods.AddFiles(&tables, const_cast<char*>(kTablePattern));
    for (size_t i = 0; i < tables.Files.size() && i < kFilesRead; ++i)
    {
        CSpreadsheet table(tables.Files[i].c_str());
        for (const std::string& line : table.Lines)
        {
            CSV row;
            row.Initialise(line.c_str(), ',');
            while (!row.Finished())
                row.GetNextString();
        }
    }
    GFileList inis;
    inis.BFullPath = true;
    mods.AddFiles(&inis, const_cast<char*>(kIniPattern));
    mods.AddDirectories(&inis, const_cast<char*>("data/missions/*"));
    for (size_t i = 0; i < inis.Files.size() && i < kFilesRead; ++i)
    {
        IniLoader ini;
        ini.LoadAllSectionNames(inis.Files[i].c_str());
        ini.LoadSection("config", inis.Files[i]);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    // The installed mods are looked for below the resource folder: the scratch folder, not the build tree.
    setenv("QV_RESOURCE_DIR", qvfuzz::Folder().c_str(), 1);
    GetGame()->SetUserFolder(qvfuzz::Folder() + "/user");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::error_code ignored;
    const std::string modFolder = GetGame()->ModFolder;
    std::filesystem::remove_all(modFolder, ignored);
    std::filesystem::create_directories(modFolder, ignored);

    // An archive in the user's mods folder, found by the scan...
    qvfuzz::WriteInput("user/mods/installed.zip", data, size);
    {
        APP_ModSupport mods;
        ReadModData(mods);
        // ...and the same bytes dropped on the window, imported next to it and scanned again.
        const std::string dropped = qvfuzz::WriteInput("dropped.qvmod", data, size);
        if (mods.HotAddMod(dropped)) ReadModData(mods);
        // The status file takes the name from the description back and forth.
        if (!mods.ModConfigFiles.empty())
        {
            IniLoader description;
            description.LoadSection("config", mods.ModConfigFiles.front());
            const std::string name = description.GetValue("name");
            mods.DisableMod(name);
            mods.EnableMod(name);
        }
    }
    // The texture folders only ever grow in a game; here each input starts without the last one's.
    GEngine::GetEngine()->TextureFolders.clear();
    return 0;
}
