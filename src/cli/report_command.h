#pragma once
// The work of korvane-report, apart from process start-up.

#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvane {

// Runs the command with its arguments (without the program name); returns
// the exit status: 0 on success, 1 on an error (printed to err).
int RunReportCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out, std::ostream& err);

}  // namespace korvane
