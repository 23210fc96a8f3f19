#pragma once
// The entries of a folder with the kind of each.

#include <string>
#include <vector>

#include "platform/software.h"

namespace korvane {

// Every entry of `folder` in the order the file system returns them: an
// ordinary file is a regular file or a link to one; a hidden entry's name
// begins with a dot. Empty when the path is empty or cannot be read.
std::vector<FolderEntry> ReadFolderEntries(const std::string& folder);

}  // namespace korvane
