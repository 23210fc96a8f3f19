#pragma once
// Small readers for the text files of /etc, /proc and /sys.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/support/files_linux.h"  // ReadWholeFile, which the readers below build on

namespace korvane {

// The first line of the file without its line end and trailing blanks;
// nullopt when the file cannot be read.
std::optional<std::string> ReadFileFirstLine(const std::string& path);
// The same, empty when the file cannot be read.
std::string ReadFirstLine(const std::string& path);
// The first line as a whole number; nullopt when absent or not a number.
std::optional<long long> ReadNumberFile(const std::string& path);

// KEY=VALUE lines as in os-release and machine-info: values may be quoted
// with "" or '' and use backslash escapes inside double quotes; comments and
// malformed lines are skipped.
std::map<std::string, std::string> ParseKeyValueText(std::string_view text);

// The text without blanks, tabs and line ends at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace korvane
