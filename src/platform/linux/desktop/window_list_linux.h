#pragma once

#include <memory>

#include "platform/window_list.h"

namespace korvane {

class XDisplaySession;

// The children of the X root window, through the X connection the process
// shares. Listing nothing is never an error here: without a reachable X
// server (none set, Wayland alone, a server that does not answer) the list
// is empty and its remark says why; under XWayland the remark says that
// native Wayland windows are missing.
class LinuxWindowListSource : public WindowListSource {
 public:
  // display empty: a connection of its own.
  explicit LinuxWindowListSource(std::shared_ptr<XDisplaySession> display = nullptr);
  WindowList TopLevelWindows() const override;
  void PrepareDisplay() const override;

 private:
  std::shared_ptr<XDisplaySession> display_;
};

}  // namespace korvane
