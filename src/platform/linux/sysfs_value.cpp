/*
 * Reads the first line of a file through a stream and, for ReadNumberFile, converts it to a
 * decimal number.
 */
#include "platform/linux/sysfs_value.h"

#include <charconv>
#include <fstream>

namespace korvane {

std::optional<std::string> ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  // An empty file fails in getline and gives nullopt, while a blank first line gives an empty
  // string.
  if (!in || !std::getline(in, line)) return std::nullopt;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::optional<long long> ReadNumberFile(const std::string& path) {
  const std::optional<std::string> line = ReadFirstLine(path);
  if (!line) return std::nullopt;
  long long value = 0;
  const char* end = line->data() + line->size();
  auto [ptr, ec] = std::from_chars(line->data(), end, value);
  // The number must reach the line's end, so "42 kB" is refused.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace korvane
