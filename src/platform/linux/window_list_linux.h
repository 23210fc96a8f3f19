#pragma once

#include "platform/window_list.h"

namespace korvane {

// The children of the X root window. With no X display configured (neither
// DISPLAY nor WAYLAND_DISPLAY set) the list is empty; a display that is set
// but cannot be reached, or a Wayland session without X, is a failure.
class LinuxWindowListSource : public WindowListSource {
 public:
  WindowList TopLevelWindows() const override;
};

}  // namespace korvane
