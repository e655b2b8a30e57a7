// A resource folder of a case's own that links in the build's resources, so a case may
// change a few of its files (mods, links.ini) without touching the build tree.
#pragma once

#include <string>
#include <vector>

namespace qvtest
{
// Fills `root` with a symlink to every entry of the build's resource folder (QV_BINARY_DIR
// "/res") and of its "data" folder, except the names in `ownInData`: those stay absent from
// root/data, for the case to create as real files or folders. "data" itself is a real folder.
void MirrorResources(const std::string& root, const std::vector<std::string>& ownInData);
} // namespace qvtest
