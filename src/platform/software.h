#pragma once
// Installed software, the environment and auto-start entries.

namespace korvane {

class SoftwareSource {
 public:
  virtual ~SoftwareSource() = default;
};

}  // namespace korvane
