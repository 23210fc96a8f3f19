/*
 * Turns udev's record of a block device into a map, cutting the text into lines and splitting each
 * property line at its first equals sign.
 */
#include "platform/linux/storage/udev_properties_linux.h"

#include "platform/linux/support/files_linux.h"

namespace korvane {

std::map<std::string, std::string> ParseUdevProperties(std::string_view text) {
  std::map<std::string, std::string> properties;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.starts_with("E:")) continue;
    // The line begins with "E:", so the sign is at index 2 or later and the subtraction below
    // cannot wrap. "E:A=b=c" gives A the value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // emplace keeps the first value when a name repeats.
    properties.emplace(std::string(line.substr(2, equals - 2)), std::string(line.substr(equals + 1)));
  }
  return properties;
}

std::map<std::string, std::string> ReadUdevProperties(const std::string& data_folder, const std::string& block_dev) {
  const std::optional<std::string> text = ReadWholeFile(data_folder + "/b" + block_dev);
  return text ? ParseUdevProperties(*text) : std::map<std::string, std::string>();
}

}  // namespace korvane
