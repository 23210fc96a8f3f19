#pragma once
// Command-line options of korvane-report.

#include <optional>
#include <string>
#include <vector>

namespace korvane {

struct CliOptions {
  bool help = false;
  bool version = false;
  bool html = false;
  std::optional<std::string> output;  // -o FILE
};

// Throws std::invalid_argument with a message for the user on bad input.
CliOptions ParseCliOptions(const std::vector<std::string>& args);

const char* CliUsage();

}  // namespace korvane
