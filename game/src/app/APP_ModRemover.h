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
 * symlink) deletes nothing. The result says whether everything went; a refusal and a file that
 * could not be removed both come back false, and the screen tells the player.
 *
 * Paths of the installation's folder mods are relative to the working folder, the installed
 * resource folder.
 * Main thread only; the caller rescans the registry afterwards.
 */

#include <string>

// Removes the mod of the description (an entry of APP_ModSupport::ModConfigFiles). False when
// the mod was refused or not wholly removed; `shown` then names what was not deleted.
bool APP_UninstallMod(const std::string& description, std::string* shown);
