#pragma once
// Paths in the current folder, by the system's own calls. One implementation
// per system (current_folder_posix.cpp, current_folder_windows.cpp).

#include <string>

namespace korvane {

struct Platform;

// The full path of a file of that name in the current folder. Throws when
// the current folder cannot be read.
std::string PathInCurrentFolder(const std::string& file_name);

// What decides the folder of the default report.
struct ReportFolderFacts {
  std::string current;    // the current folder
  std::string documents;  // the user's Documents folder; empty where there is none
  bool current_writable = true;
  bool current_is_installation = false;  // the program's own folder
};

// The current folder, unless a new file cannot be made there or it is the
// folder the program is installed in (a Start-menu shortcut starts it there):
// then the user's Documents folder, when there is one.
std::string ChooseReportFolder(const ReportFolderFacts& facts);

// The full path of a file of that name in the default report's folder: on
// Windows by ChooseReportFolder, elsewhere the current folder.
std::string PathInReportFolder(const std::string& file_name);

// The report path of the command line without -o and of the window's
// auto-save: the report folder, the computer name and ".txt". A path given
// with -o or chosen in the save dialog is taken as it is.
std::string DefaultReportPath(const Platform& platform);

}  // namespace korvane
