#pragma once

#include "platform/window_list.h"

namespace korvane {

// EnumWindows with each window's class, title and owning process.
class WindowsWindowListSource : public WindowListSource {
 public:
  WindowList TopLevelWindows() const override;
};

}  // namespace korvane
