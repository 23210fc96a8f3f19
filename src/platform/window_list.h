#pragma once
// The top-level windows of the desktop.

namespace korvane {

class WindowListSource {
 public:
  virtual ~WindowListSource() = default;
};

}  // namespace korvane
