// korvane-report: writes a report of this computer from the command line.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/console_output.h"
#include "cli/program_arguments.h"
#include "cli/report_command.h"
#include "platform/platform.h"
#include "report/report_environment.h"

int main(int argc, char** argv) {
  korvane::InitReportEnvironment();
  korvane::UseConsoleTextOutput();
  const std::vector<std::string> args = korvane::ProgramArguments(argc, argv);
  auto platform = korvane::MakeNativePlatform();
  const int status = korvane::RunReportCommand(args, *platform, std::cout, std::cerr);
  // A closed or full standard output shows only when its buffer goes out.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (status == 0) std::cerr << "korvane-report: cannot write to standard output\n";
    return 1;
  }
  return status;
}
