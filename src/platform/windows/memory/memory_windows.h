#pragma once

#include "platform/memory.h"

namespace korvane {

// GlobalMemoryStatusEx and the application address range of GetSystemInfo.
class WindowsMemorySource : public MemorySource {
 public:
  MemoryStatus Status() const override;
};

}  // namespace korvane
