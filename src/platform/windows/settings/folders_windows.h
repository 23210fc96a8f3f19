#pragma once

#include "platform/folders.h"

namespace korvane {

// SHGetFolderPath by CSIDL; the current folder by GetCurrentDirectory.
class WindowsFolderSource : public FolderSource {
 public:
  std::string FolderPath(SystemFolder folder) const override;
};

}  // namespace korvane
