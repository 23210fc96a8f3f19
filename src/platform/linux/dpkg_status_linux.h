#pragma once
// The package database of dpkg: the stanzas of its status file.

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct DpkgPackage {
  std::string name;
  std::string version;
  std::string architecture;
};

// The installed packages (status "installed") of a status file's text, in
// the file's order.
std::vector<DpkgPackage> ParseDpkgStatus(std::string_view text);

// The system's own architecture: that of the package "dpkg" itself; empty
// when the list does not hold it.
std::string DpkgNativeArchitecture(const std::vector<DpkgPackage>& packages);

}  // namespace korvane
