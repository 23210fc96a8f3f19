#pragma once
// The program's arguments, standard output and standard error by the system's
// own calls. One implementation per system (program_arguments_posix.cpp,
// program_arguments_windows.cpp).

#include <ostream>
#include <string>
#include <vector>

namespace korvane {

// The program's arguments after its own name, as UTF-8 texts on Windows and
// as given on other systems.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output passes bytes unchanged from now on (Windows would turn
// each LF of a report's CR LF into another CR LF).
void UseBinaryStandardOutput();

// Where the program's own messages go: standard error as it was when first
// asked for (call it at start-up). On POSIX systems that is a descriptor of
// its own, so that the messages arrive while a library's chatter on
// descriptor 2 is sent away.
std::ostream& OwnStandardError();

}  // namespace korvane
