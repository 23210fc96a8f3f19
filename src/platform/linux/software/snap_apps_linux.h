#pragma once
// Installed snaps: each mounted below /snap with its current revision.

#include <string>
#include <string_view>
#include <vector>

#include "platform/software.h"

namespace korvane {

// Name and version from the text of a snap's meta/snap.yaml (top-level
// "name:" and "version:" keys, quotes removed).
InstalledApp ParseSnapYaml(std::string_view text);

// Every snap below `snap_root` (/snap) that has a current revision, in
// folder order.
std::vector<InstalledApp> ReadSnaps(const std::string& snap_root);

}  // namespace korvane
