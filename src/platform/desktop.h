#pragma once
// Keyboard, screen, mouse and desktop settings.

namespace korvane {

class DesktopSource {
 public:
  virtual ~DesktopSource() = default;
};

}  // namespace korvane
