// korvane-report: writes a report of this computer from the command line.

#include <iostream>
#include <string>
#include <vector>

#include "cli/report_command.h"
#include "platform/platform.h"
#include "report/report_environment.h"

int main(int argc, char** argv) {
  korvane::InitReportEnvironment();
  std::vector<std::string> args(argv + 1, argv + argc);
  auto platform = korvane::MakeNativePlatform();
  return korvane::RunReportCommand(args, *platform, std::cout, std::cerr);
}
