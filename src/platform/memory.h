#pragma once
// Physical, page-file and address-space memory figures.

namespace korvane {

class MemorySource {
 public:
  virtual ~MemorySource() = default;
};

}  // namespace korvane
