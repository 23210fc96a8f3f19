#pragma once
// The package database of dpkg: the stanzas of its status file.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/support/stamped_cache_linux.h"

namespace korvane {

struct DpkgPackage {
  std::string name;
  std::string version;
  std::string architecture;
};

// The installed packages (status "installed") of a status file's text, in
// the file's order.
std::vector<DpkgPackage> ParseDpkgStatus(std::string_view text);

// The installed packages of a status file, read in pieces of whole stanzas:
// the file (about 1 MB on a desktop) is never held whole, which spares
// touching that much fresh memory. Nothing when the file cannot be read.
std::optional<std::vector<DpkgPackage>> ReadDpkgStatusFile(const std::string& path);

// The system's own architecture: that of the package "dpkg" itself; empty
// when the list does not hold it.
std::string DpkgNativeArchitecture(const std::vector<DpkgPackage>& packages);

// The installed packages of a status file, parsed once while the file is the
// same one: dpkg replaces the file on every change, and several lists of a
// report (all packages, the 32-bit ones) come from it. Safe to call from
// several threads.
class DpkgStatusReader {
 public:
  explicit DpkgStatusReader(std::string path) : path_(std::move(path)) {}
  // Empty when the file cannot be read.
  std::shared_ptr<const std::vector<DpkgPackage>> Packages();

 private:
  std::string path_;
  std::mutex mutex_;
  FileStamp stamp_;
  std::shared_ptr<const std::vector<DpkgPackage>> packages_;
};

}  // namespace korvane
