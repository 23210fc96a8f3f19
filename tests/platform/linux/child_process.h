#pragma once
// Running commands and forked children for the tests that need a namespace
// of their own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane::testing {

// Runs the program (searched in PATH) and waits; its exit status, or -1 when
// it could not be started or did not exit normally. Its output is dropped.
int RunCommand(const std::vector<std::string>& argv);

// Runs the program with more environment entries ("NAME=value", in place
// of the same names of this process) and gives back its standard output;
// nullopt when it could not be started or did not exit with 0.
std::optional<std::string> CommandOutput(const std::vector<std::string>& argv,
                                         const std::vector<std::string>& env = {});

struct ChildResult {
  bool succeeded = false;  // the body returned without throwing
  std::string output;      // what the body returned, or the error's text
};

// Runs the body in a forked child, so that it may change namespaces or
// privileges without touching this process, and hands back its answer
// through a pipe.
ChildResult RunInChild(const std::function<std::string()>& body);

}  // namespace korvane::testing
