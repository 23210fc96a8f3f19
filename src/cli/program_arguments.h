#pragma once
// The program's arguments and standard output by the system's own calls. One
// implementation per system (program_arguments_posix.cpp,
// program_arguments_windows.cpp).

#include <string>
#include <vector>

namespace korvane {

// The program's arguments after its own name, as UTF-8 texts on Windows and
// as given on other systems.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output passes bytes unchanged from now on (Windows would turn
// each LF of a report's CR LF into another CR LF).
void UseBinaryStandardOutput();

}  // namespace korvane
