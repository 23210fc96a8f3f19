#pragma once
// Paths in the current folder, by the system's own calls. One implementation
// per system (current_folder_posix.cpp, current_folder_windows.cpp).

#include <string>

namespace korvane {

struct Platform;

// The full path of a file of that name in the current folder. Throws when
// the current folder cannot be read.
std::string PathInCurrentFolder(const std::string& file_name);

// The report path of the command line without -o and of the window's
// auto-save: the current folder, the computer name and ".txt".
std::string DefaultReportPath(const Platform& platform);

}  // namespace korvane
