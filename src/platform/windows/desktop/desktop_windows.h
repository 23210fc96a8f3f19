#pragma once
// Keyboard, screen, mouse and desktop settings from the keyboard state,
// SystemParametersInfo, the system metrics, the display settings and the
// registry.

#include "platform/desktop.h"

namespace korvane {

class WindowsDesktopSource : public DesktopSource {
 public:
  KeyboardState Keyboard() const override;
  ScreenInfo Screen() const override;
  MouseInfo Mouse() const override;
  DesktopMiscInfo Misc() const override;
};

}  // namespace korvane
