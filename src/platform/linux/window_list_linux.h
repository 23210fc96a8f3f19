#pragma once

#include "platform/window_list.h"

namespace korvane {

class LinuxWindowListSource : public WindowListSource {
 public:
};

}  // namespace korvane
