// korvane-report: writes a report of this computer from the command line.

#include <iostream>
#include <string>
#include <vector>

#include "cli/program_arguments.h"
#include "cli/report_command.h"
#include "platform/platform.h"
#include "report/report_environment.h"

int main(int argc, char** argv) {
  korvane::InitReportEnvironment();
  const std::vector<std::string> args = korvane::ProgramArguments(argc, argv);
  auto platform = korvane::MakeNativePlatform();
  return korvane::RunReportCommand(args, *platform, std::cout, std::cerr);
}
