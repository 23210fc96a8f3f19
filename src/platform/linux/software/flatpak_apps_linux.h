#pragma once
// Applications of a Flatpak installation (system-wide or the user's own).

#include <string>
#include <vector>

#include "platform/software.h"

namespace korvane {

// Every application of the installation at `installation` (for example
// /var/lib/flatpak): its id, and the version of the newest release its
// metainfo file names (empty when it names none); in folder order.
std::vector<InstalledApp> ReadFlatpakApps(const std::string& installation);

}  // namespace korvane
