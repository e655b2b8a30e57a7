// The one road to a data file and its mods' copies: every loader of game data asks here which
// files to read and in what order.
#pragma once

/*
 * A data path is relative to the installed resource folder ("data/simulation/policies.csv").
 * Each enabled mod may hold its own copy at the same path below its content folder
 * (APP_ModSupport::ModPaths, which may lie inside an archive). Loaders read the base copy first
 * and then each mod's copy in the mods' load order, so a later copy adds to or replaces what
 * came before. Where a pattern lists a folder, the folder's matches come in file-name order
 * (byte order of the names), the same on every file system.
 *
 * Threading: reads the mod registry, which changes on the main thread only while no worker
 * job runs (see APP_ModSupport); so loaders may call these on the worker during a job.
 */

#include <string>
#include <vector>

// Each enabled mod's copy of the path (its content folder + "/" + path), in load order,
// whether or not it exists; for patterns, and loaders that read each mod's folder on its own.
std::vector<std::string> APP_GetModCopies(const std::string& path);
// The base file, then each enabled mod's copy that exists, in load order. The base is listed
// even when it is missing, so that its loader reports the missing file.
std::vector<std::string> APP_GetDataFiles(const std::string& path);
// The files (or, with `folders`, the folders) one pattern such as "overrides/*.ini" matches,
// with the pattern's folder in front, in file-name order.
std::vector<std::string> APP_FindFiles(const std::string& pattern, bool folders = false);
// APP_FindFiles of the base pattern, then of each enabled mod's copy of it, in load order.
std::vector<std::string> APP_FindDataFiles(const std::string& pattern, bool folders = false);
