#pragma once
// What the command line needs of the file system and the process, by the
// system's own calls. One implementation per system (native_paths_posix.cpp,
// native_paths_windows.cpp).

#include <string>
#include <vector>

namespace korvane {

// The full path of a file of that name in the current folder. Throws when
// the current folder cannot be read.
std::string PathInCurrentFolder(const std::string& file_name);

// The program's arguments after its own name, as UTF-8 texts on Windows and
// as given on other systems.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output passes bytes unchanged from now on (Windows would turn
// each LF of a report's CR LF into another CR LF).
void UseBinaryStandardOutput();

}  // namespace korvane
