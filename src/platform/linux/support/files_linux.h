#pragma once
// Plain file-system reads shared by the Linux sources.

#include <dirent.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Calls `visit` for every entry of a folder except "." and "..", in the order
// the file system returns them, with the open folder's descriptor for
// *at() calls; false when the folder cannot be opened.
bool ForEachDirectoryEntry(const std::string& path, const std::function<void(int dir_fd, const dirent& entry)>& visit);

// The names in a folder in the order the file system returns them, without
// "." and ".."; empty when the folder cannot be read.
std::vector<std::string> DirectoryNames(const std::string& path);

// The user's home folder ($HOME, else the password database); empty when
// neither knows it.
std::string HomeFolder();

// A base folder of the XDG layout: the environment variable when it holds an
// absolute path, else the home folder and the fallback below it; empty when
// the home folder is unknown.
std::string XdgFolder(const char* variable, const char* fallback_below_home);

}  // namespace korvane
