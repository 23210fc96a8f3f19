#pragma once
// The local package database of pacman: one folder per installed package,
// each with a "desc" file.

#include <string>
#include <string_view>
#include <vector>

#include "platform/software.h"

namespace korvane {

// Name and version from the text of a "desc" file; an empty name when the
// file has none.
InstalledApp ParsePacmanDesc(std::string_view text);

// The installed packages below `local_folder` (/var/lib/pacman/local), sorted
// by name as pacman lists them; empty when the folder is absent.
std::vector<InstalledApp> ReadPacmanPackages(const std::string& local_folder);

}  // namespace korvane
