#pragma once

#include <map>
#include <string>

#include "platform/folders.h"

namespace korvane::testing {

// Folders not set are absent (empty path).
struct FakeFolderSource : FolderSource {
  std::map<SystemFolder, std::string> paths;
  std::string FolderPath(SystemFolder folder) const override {
    auto it = paths.find(folder);
    return it == paths.end() ? std::string() : it->second;
  }
};

}  // namespace korvane::testing
