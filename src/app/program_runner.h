#pragma once
// Starts other programs with an argument list, never through a shell.

#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {

// The program could not be started at all (not installed, not executable).
class ProgramStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Starts the program and returns without waiting; false when it could not
  // be started.
  virtual bool StartDetached(const std::string& program, const std::vector<std::string>& args) = 0;
  // Runs the program to its end and returns its exit status; throws
  // ProgramStartError when it cannot be started or does not end normally.
  virtual int Run(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace korvane
