// The mod registry: installed folder and archive mods, which ones are enabled, and imports.
#pragma once

/*
 * A mod is extra game data laid out like the base "data/" folder below a content folder of its
 * own, described by a small ini file whose "config" section gives name, guiname, author,
 * description and path. It is either
 *   - a folder mod: a description "data/mods/<file>.txt" in the working folder (the installed
 *     resource folder), its content where "path" points, relative to the working folder; or
 *   - a user folder mod: the same below the user's "mods" folder, as a mod pack unpacked there
 *     leaves it (APP_WorkshopPacker): "<mods>/data/mods/<file>.txt", "path" relative to <mods>;
 *   - an archive mod: a ".zip" or ".qvmod" in the installation's "data/mods" or in the user's
 *     "mods" folder; its description is the archive's first "data/mods/....txt" entry and its
 *     content lies at "path" inside the archive.
 *
 * ModPaths lists the content folder of every enabled mod: the installation's folder mods, the
 * user's, then the installation's archives, then the user's. Every data loader reads its base file first and
 * then the same subpath below each entry, in that order; a path into an archive runs through the archive file
 * and the engine's archive-aware opener reads it. The scan also adds each enabled mod's
 * "/data/bitmaps" to the drawing device's texture folders (which only ever grow).
 * "mod_status.ini" in the user folder lists the disabled names; every mod is enabled by default.
 * The scan sees a mod's files as the loaders will, links followed, and refuses a mod the loaders
 * could not read safely, before anything is read: it is in no list, and one error report names
 * the mod and the file (once a run), so the game starts without it. Refused are a mod holding a
 * file larger than its kind's bound (GFile::SizeBound: the description, tables, ini files,
 * textures, sounds; from the sizes on the disk or in the archive's directory), an archive whose
 * members together declare more than GFile::kMaxArchiveBytes (each member may pass its own bound
 * while thousands of them inflate to gigabytes on every load of the game's data), or anything but
 * regular files and folders (a FIFO would block its reader); a folder mod whose description,
 * content folder or any link in it resolves (realpath) outside the mods folders (the
 * installation's "data/mods" and the user's mods folder), such as a "path" of "../../.."; and
 * an archive mod whose "path" climbs out of the archive with "..".
 *
 * Users: the data loaders (policies, sim values, situations, sliders, dilemmas, events,
 * missions, overrides, sounds), the mods screen (enable, disable, uninstall) and the event loop
 * (a file dropped on the window is imported as an archive mod).
 *
 * Threading: the registry has no lock. It is changed on the main thread only and read by the
 * data loaders on the worker during a "New Game" job. So that a job never sees the list change
 * under it, a file dropped while a job runs (SIM_ThreadManager::IsThreadRunning) is queued and
 * imported by ProcessPendingImports on the first frame with no job. The main thread never waits
 * for the job: only the main thread can end it. Enable and disable come from the mods screen,
 * which no job runs behind.
 * Ownership: plain values; built on first use by APP_GetModSupport and kept to the end.
 */

#include <deque>
#include <list>
#include <set>
#include <string>
#include <vector>

class GFileList;

class APP_ModSupport
{
public:
    // What the layers above learn of the registry, installed by the application at start-up;
    // null tells nobody (the headless runner draws nothing and lists no missions twice).
    static inline void (*PAddBitmapFolder)(const std::string& folder) = nullptr; // a mod's texture folder
    static inline void (*PModImported)() = nullptr; // an archive joined: the mission list is stale

    // Scans at once.
    APP_ModSupport();

    // A full rescan of the disk: status file, folder mods, archive mods.
    void LoadSubFolders();
    void Refresh();

    // True unless the name is disabled (exact comparison).
    bool IsEnabled(std::string name);
    // Each changes the disabled list only when it must, then writes "mod_status.ini" and rescans.
    void DisableMod(std::string name);
    void EnableMod(std::string name);
    void SaveModStatus();

    // The path of the archive's description (archive + "/" + entry), or "" when the archive
    // cannot be opened or holds none.
    std::string CheckZIPMod(const std::string& archive);
    // Registers one archive mod; an archive without a description is logged and skipped.
    void AddZIPMod(const std::string& archive);

    // Imports a file dropped on the window as an archive mod in the user's mods folder. While a
    // worker job runs the file is queued (true) and imported later by ProcessPendingImports.
    // False when the file is no mod archive or could not be copied: the caller then shows
    // ShowImportFailedBox. The copy is written to a hidden temporary file and renamed into
    // place; a file already in the mods folder is not copied onto itself, and an archive
    // name registered already makes a rescan, so no mod is listed twice.
    bool HotAddMod(const std::string& file);
    // Called by the main loop once per frame (which also builds the registry on the main
    // thread): imports the queued files once no job runs, and shows the failure box for each
    // that fails.
    void ProcessPendingImports();
    // The warning box "Importing mod failed" naming the file's base name.
    static void ShowImportFailedBox(const std::string& file);

    // For every mod folder in order, lists "<folder>/<pattern>" into the list.
    void AddFiles(GFileList* list, char* pattern);
    void AddDirectories(GFileList* list, char* pattern);

    std::vector<std::string> ModPaths;       // content folders of the enabled mods, in load order
    std::list<std::string> DisabledMods;     // "mod_status.ini" order, then later disables
    std::vector<std::string> ModConfigFiles; // every description found, enabled or not, in scan order
    std::vector<std::string> ModArchives;   // beside ModConfigFiles: the archive scanned, "" for a folder mod
    std::deque<std::string> PendingImports; // dropped while a job ran; imported when it has ended
    std::set<std::string> ReportedOversized; // files of refused mods already reported in this run

    // The file for which the scan refuses a mod, and what is wrong with it ("is larger than N
    // bytes", "is not a regular file", ...); no problem, no refusal.
    struct Refusal
    {
        std::string File;
        std::string Problem;
    };

private:
    bool ImportNow(const std::string& file);
    // A folder mod's description, its "path" relative to `base` ("" or the user's mods folder + "/").
    void AddFolderMod(const std::string& description, const std::string& base);
    // True when the refusal names a problem: the mod is refused, and reported the first time.
    bool IsRefused(const std::string& mod, const Refusal& refusal);
    // When the name is enabled, adds the content folder to ModPaths and its bitmaps to the
    // texture folders; the description is listed either way.
    void RegisterMod(const std::string& description, const std::string& name, const std::string& folder,
                     const std::string& archive);
};

// The process-wide registry, built (and scanned) on first use.
APP_ModSupport* APP_GetModSupport();
