#pragma once
// Whole small system files (/proc, /etc, /run) read into memory.

#include <optional>
#include <string>

namespace korvane {

// The file's content; nullopt when it cannot be opened or read.
std::optional<std::string> ReadProcFile(const std::string& path);

}  // namespace korvane
