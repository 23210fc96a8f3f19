#include "cli/program_arguments.h"

namespace korvane {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseBinaryStandardOutput() {}

}  // namespace korvane
