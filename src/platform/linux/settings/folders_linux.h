#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/folders.h"

namespace korvane {

// The folders of the XDG base and user directories, read from the
// environment and ~/.config/user-dirs.dirs each time they are asked for.
class LinuxFolderSource : public FolderSource {
 public:
  std::string FolderPath(SystemFolder folder) const override;
};

// The entries of a user-dirs.dirs file (XDG_DOCUMENTS_DIR="$HOME/Documents"),
// keyed by name, with "$HOME" expanded; relative entries are left out.
std::map<std::string, std::string> ParseUserDirs(std::string_view text, const std::string& home);

}  // namespace korvane
