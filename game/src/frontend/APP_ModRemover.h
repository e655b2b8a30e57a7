// Uninstalling a mod: deletes its files, but only inside a mods folder.
#pragma once

/*
 * The mods screen's uninstall removes what the registry's last scan found for a description:
 *   - an archive mod: the archive file, when its canonical path lies directly in the
 *     installation's "data/mods" or the user's mods folder. The archive is the one the scan
 *     opened (APP_ModSupport::ModArchives), never one found by splitting the path again.
 *   - a folder mod: its content folder, when the description's "path" is relative, not empty,
 *     without an empty, "." or ".." part ("/" and "\" both separate) and names a folder
 *     strictly inside the installation's "data/mods" with no symlink on the way; then the
 *     description file itself. A folder mod unpacked into the user's mods folder is removed the
 *     same way with both paths below that folder: its "data/mods/<name>.txt" and "path".
 * Anything else ("", "data", an absolute path, a folder elsewhere in the installation, a
 * symlink) deletes nothing.
 *
 * A folder mod goes whole or stays whole. Its tree is checked first (GFile::CanDeleteDirectory:
 * dot-files count, links are removed, never followed); then the content folder is renamed aside
 * to a hidden name, the description is removed (a failure there renames the folder back), and
 * only then is the hidden folder deleted. Should that last step still leave files, the mod is
 * already gone from the game and the result names what remains.
 *
 * Paths of the installation's folder mods are relative to the working folder, the installed
 * resource folder.
 * Main thread only; the caller rescans the registry afterwards.
 */

#include <string>

enum APP_UNINSTALL_RESULT
{
    APP_UNINSTALL_REMOVED, // every file of the mod is gone
    APP_UNINSTALL_KEPT,    // refused, or a file could not go: nothing was deleted
    APP_UNINSTALL_PARTLY,  // the mod is gone from the game, but files were left behind
};

// Removes the mod of the description (an entry of APP_ModSupport::ModConfigFiles). Unless the
// mod was removed, `shown` names what remains (the path that was refused or that stayed).
APP_UNINSTALL_RESULT APP_UninstallMod(const std::string& description, std::string* shown);
