#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace korvane {

class XDisplaySession;

struct LinuxDesktopPaths {
  std::string display_name;  // empty: DISPLAY of the environment
  std::string input_devices = "/proc/bus/input/devices";
  std::string leds_root = "/sys/class/leds";
};

// Desktop values from the X display (when one is reachable; the connection
// is opened once and kept), the kernel's input devices, GNOME's settings
// (when the user has any), fontconfig and EGL.
class LinuxDesktopSource : public DesktopSource {
 public:
  // display empty: a connection of its own to paths.display_name.
  explicit LinuxDesktopSource(LinuxDesktopPaths paths = {}, std::shared_ptr<XDisplaySession> display = nullptr);
  ~LinuxDesktopSource() override;

  KeyboardState Keyboard() const override;
  ScreenInfo Screen() const override;
  MouseInfo Mouse() const override;
  DesktopMiscInfo Misc() const override;
  void PrepareMisc() const override;
  void PrepareDisplay() const override;

 private:
  LinuxDesktopPaths paths_;
  std::shared_ptr<XDisplaySession> display_;
};

// Whether text in the language of this two- or three-letter code runs right to left.
bool IsRightToLeftLanguage(std::string_view code);

}  // namespace korvane
