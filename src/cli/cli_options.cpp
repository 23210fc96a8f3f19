#include "cli/cli_options.h"

#include <stdexcept>

namespace korvane {

const char* CliUsage() {
  return "Usage: korvane-report [-o FILE] [--html]\n"
         "Writes a report of this computer. Without -o the report goes into the\n"
         "current folder, named after the computer, and its path is printed.\n"
         "\n"
         "  -o, --output FILE  write the report to FILE\n"
         "      --html         also write the HTML copy beside the report\n"
         "  -h, --help         show this help and exit\n"
         "      --version      show the version and exit\n";
}

CliOptions ParseCliOptions(const std::vector<std::string>& args) {
  CliOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const std::string& name) -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument("option " + name + " needs a value");
      return args[++i];
    };
    if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--html") {
      options.html = true;
    } else if (arg == "-o" || arg == "--output") {
      options.output = value(arg);
    } else if (arg.rfind("--output=", 0) == 0) {
      options.output = arg.substr(9);
    } else {
      throw std::invalid_argument("unknown option '" + arg + "' (see --help)");
    }
  }
  if (options.output && options.output->empty()) throw std::invalid_argument("the report path is empty");
  return options;
}

}  // namespace korvane
