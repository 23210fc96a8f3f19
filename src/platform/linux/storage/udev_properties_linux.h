#pragma once
// The properties udev recorded for a device (/run/udev/data/b<major>:<minor>):
// its "E:NAME=value" lines.

#include <map>
#include <string>
#include <string_view>

namespace korvane {

std::map<std::string, std::string> ParseUdevProperties(std::string_view text);
// Empty when udev has no record (no udev, a container).
std::map<std::string, std::string> ReadUdevProperties(const std::string& data_folder, const std::string& block_dev);

}  // namespace korvane
