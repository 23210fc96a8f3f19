#pragma once
// A small sysfs-like tree in a temporary folder, for the device sources:
// files with their parents made, and symbolic links.

#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/test_support.h"

namespace korvane::testing {

class SysfsTree {
 public:
  const std::string& root() const { return dir_.path(); }
  std::string Path(const std::string& relative) const { return dir_.File(relative); }

  // Writes the file, making its folders.
  void Write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path path(Path(relative));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // Makes a folder and its parents.
  void Folder(const std::string& relative) const { std::filesystem::create_directories(Path(relative)); }
  // A link at `relative` to `target` (absolute inside the tree, or as given
  // when it starts with "../").
  void Link(const std::string& relative, const std::string& target) const {
    const std::filesystem::path path(Path(relative));
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_directory_symlink(target.starts_with("../") ? target : Path(target), path);
  }

 private:
  TempDir dir_;
};

}  // namespace korvane::testing
