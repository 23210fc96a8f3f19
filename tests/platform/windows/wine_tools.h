#pragma once
// What the Windows back-end tests compare with: the system's own tools and
// the files of the Wine installation they run in.

#include <optional>
#include <string>
#include <vector>

namespace korvane::testing {

// Runs a command line and gives back its standard output; nullopt when it
// cannot be started.
std::optional<std::string> CaptureOutput(const std::string& command_line);

// The data of one registry value as `reg query` prints it ("0xa" for a
// number); nullopt when reg.exe does not list the value. `view` is "",
// "/reg:32" or "/reg:64" (the registry view of 32-bit or 64-bit programs).
std::optional<std::string> RegQuery(const std::string& key, const std::string& value, const std::string& view = "");

// The Unix folder of the Wine prefix as a Windows path through drive Z:
// ("Z:/work/.../wine-prefix"); nullopt when not running under Wine.
std::optional<std::string> WinePrefixFolder();

// The lines of a text file; empty when it cannot be read.
std::vector<std::string> TextFileLines(const std::string& path);

}  // namespace korvane::testing
