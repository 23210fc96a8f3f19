#pragma once
// Runs korvane-report's command in-process and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "cli/report_command.h"

namespace korvane::testing {

struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

inline CommandResult RunCommand(const std::vector<std::string>& args, Platform& platform) {
  std::ostringstream out, err;
  const int status = RunReportCommand(args, platform, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace korvane::testing
