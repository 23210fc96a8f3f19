#pragma once
// The user's and the system's well-known folders.

namespace korvane {

class FolderSource {
 public:
  virtual ~FolderSource() = default;
};

}  // namespace korvane
