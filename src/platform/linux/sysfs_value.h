#pragma once
// Small readers of one-value files such as those under /sys and /proc.

#include <optional>
#include <string>

namespace korvane {

// The file's first line without its line end; nullopt when it cannot be read.
std::optional<std::string> ReadFirstLine(const std::string& path);
// The file's first line as a whole number; nullopt when absent or not a number.
std::optional<long long> ReadNumberFile(const std::string& path);

}  // namespace korvane
